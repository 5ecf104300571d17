#pragma once

#include <string>

#include <QString>

namespace lunvik {

// The engine's UTF-8 text as Qt's.
inline QString qText(const std::string& text) { return QString::fromStdString(text); }

}  // namespace lunvik
