#pragma once

#include <QFont>
#include <QString>

namespace lunvik {

// The text with line breaks put in where wrapping it at the given width in the given font would part a list's item
// ("3 new, 1 already there, ...": each line breaks after a comma, so that its items stay whole) or leave one word
// alone on its last line (other text: the last word of the line above goes down with it), as long as that takes no
// more lines. Text that wraps well comes back as it was.
QString withoutLoneLastWord(const QString& text, const QFont& font, int width);

}  // namespace lunvik
