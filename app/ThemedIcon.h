#pragma once

#include <QIcon>

namespace lunvik {

// An icon the desktop's theme may replace: it always carries its theme name, which status hosts are given, and
// draws the theme's icon of that name where there is one, else the program's own from the file given.
QIcon themedIcon(const char* themeName, const char* ownFile);

}  // namespace lunvik
