#include "notify/MessageLayout.h"

#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace lunvik {

namespace {

struct Line {
  int start;
  int length;
};

// The lines the panel's labels wrap the text into.
std::vector<Line> wrap(const QString& text, const QFont& font, int width) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  std::vector<Line> lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    lines.push_back({line.textStart(), line.textLength()});
  }
  layout.endLayout();
  return lines;
}

// Line breaks in a label's plain text start paragraphs, which wrap each on their own.
std::size_t lineCount(const QString& text, const QFont& font, int width) {
  std::size_t count = 0;
  for (const QString& paragraph : text.split(u'\n'))
    count += std::max<std::size_t>(1, wrap(paragraph, font, width).size());
  return count;
}

bool isOneWord(const QString& text) { return !text.trimmed().isEmpty() && !text.trimmed().contains(u' '); }

// A list ("12 neu, 3 schon vorhanden, ...") wrapped line by line at the last comma that fits, so that no count is
// parted from its word; an item longer than a line wraps where it must.
QString withListItemsWhole(const QString& text, const QFont& font, int width) {
  QString broken;
  QString rest = text;
  for (;;) {
    const std::vector<Line> lines = wrap(rest, font, width);
    if (lines.size() < 2) return broken + rest;
    const QString first = rest.left(lines[1].start);
    const int end = static_cast<int>(first.trimmed().size());
    const int comma = first.trimmed().endsWith(u',') ? end - 1 : first.lastIndexOf(QStringLiteral(", "));
    if (comma < 0) return broken + rest;
    broken += rest.left(comma + 1) + u'\n';
    rest = rest.mid(comma + 1).trimmed();
  }
}

}  // namespace

QString withoutLoneLastWord(const QString& text, const QFont& font, int width) {
  if (text.contains(u'\n') || width <= 0) return text;
  const std::vector<Line> lines = wrap(text, font, width);
  if (lines.size() < 2) return text;
  if (text.contains(QStringLiteral(", "))) {
    const QString listed = withListItemsWhole(text, font, width);
    if (lineCount(listed, font, width) == lines.size()) return listed;
  }
  const Line last = lines.back();
  const Line before = lines[lines.size() - 2];
  if (!isOneWord(text.mid(last.start, last.length))) return text;
  const QString above = text.mid(before.start, before.length).trimmed();
  if (!above.contains(u' ')) return text;

  int breakAt = above.lastIndexOf(QStringLiteral(", "));
  breakAt = breakAt >= 0 ? breakAt + 1 : above.lastIndexOf(u' ');
  // The break replaces the space after it, so that no line begins with one.
  QString broken = text;
  broken[before.start + breakAt] = u'\n';
  // Only if the words moved down fit beside the lone one without wrapping again.
  if (lineCount(broken, font, width) != lines.size()) return text;
  return broken;
}

}  // namespace lunvik
