#pragma once

#include <QFont>
#include <QString>

namespace lunvik {

// The text with a line break put in where wrapping it at the given width in the given font would leave one word
// alone on its last line: a list ("3 new, 1 already there, ...") breaks after one of its commas, so that its items
// stay whole, other text before the last word of the line above. Text that wraps well comes back as it was.
QString withoutLoneLastWord(const QString& text, const QFont& font, int width);

}  // namespace lunvik
