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

}  // namespace

QString withoutLoneLastWord(const QString& text, const QFont& font, int width) {
  if (text.contains(u'\n') || width <= 0) return text;
  const std::vector<Line> lines = wrap(text, font, width);
  if (lines.size() < 2) return text;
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
