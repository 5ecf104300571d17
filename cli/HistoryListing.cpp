/*
 * Turns history records into text for two readers: a table in aligned columns for people, and one
 * JSON object per record for scripts. The table is built in two passes, since a column's width is
 * known only when each cell has been made; widths count the columns shown, not bytes. Text that
 * comes from outside goes through forTerminal() before it is measured, so the padding fits what is
 * printed. Both forms work on the records alone and keep the order given.
 */
#include "cli/HistoryListing.h"

#include <algorithm>

#include <fmt/format.h>

#include "cli/DictationListing.h"
#include "common/ILocalizer.h"
#include "common/OutsideText.h"

namespace lunvik {

using cli_text::jsonString;
using cli_text::shownWidth;
using cli_text::timeText;

std::string HistoryListing::outcomeText(HistoryOutcome outcome, const ILocalizer& localizer) {
  switch (outcome) {
    case HistoryOutcome::Copied:
      return localizer.text("HISTORY_OUTCOME_COPIED");
    case HistoryOutcome::Renamed:
      return localizer.text("HISTORY_OUTCOME_RENAMED");
    case HistoryOutcome::Duplicate:
      return localizer.text("HISTORY_OUTCOME_DUPLICATE");
    case HistoryOutcome::Skipped:
      return localizer.text("HISTORY_OUTCOME_SKIPPED");
    case HistoryOutcome::Failed:
      // Leaves the switch for the return below it, which also gives a value outside the enum a
      // text.
      break;
  }
  return localizer.text("HISTORY_OUTCOME_FAILED");
}

std::string HistoryListing::table(const std::vector<HistoryRecord>& rows, const ILocalizer& localizer) {
  std::vector<std::vector<std::string>> lines;
  lines.emplace_back();
  for (const char* key :
       {"HISTORY_HEADING_WHEN", "HISTORY_HEADING_RECORDER", "HISTORY_HEADING_OUTCOME", "LIST_HEADING_SIZE"}) {
    lines.back().push_back(localizer.text(key));
  }
  // The table shows the first keyword only, hence the 1; jsonLine() gives them all.
  lines.back().push_back(fillPlaceholders(localizer.text("LIST_HEADING_KEYWORD_@d"), {"1"}));
  lines.back().push_back(localizer.text("HISTORY_HEADING_DICTATION"));
  lines.back().push_back(localizer.text("HISTORY_HEADING_WHERE"));
  // An empty cell becomes a dash, so that a gap is not taken for a shifted column.
  const auto shown = [](const std::string& text) { return text.empty() ? std::string("-") : forTerminal(text); };
  for (const HistoryRecord& row : rows) {
    lines.push_back({timeText(row.atUnix, false), shown(row.recorder.name), outcomeText(row.outcome, localizer),
                     std::to_string(row.size), shown(row.keywords[0]), forTerminal(row.dictationPath),
                     // A failed file went nowhere: why is told instead.
                     row.outcome == HistoryOutcome::Failed ? shown(row.cause) : shown(row.copyPath)});
  }
  // Sized by the heading line, so a row must not have more cells than there are headings.
  std::vector<std::size_t> widths(lines.front().size(), 0);
  for (const auto& line : lines) {
    for (std::size_t i = 0; i < line.size(); ++i) widths[i] = std::max(widths[i], shownWidth(line[i]));
  }
  std::string text;
  for (const auto& line : lines) {
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const std::string padding(widths[i] - shownWidth(line[i]), ' ');
      if (i > 0) out += "  ";
      if (i + 1 == line.size()) {
        // The last column gets no padding, which keeps spaces off the line's end.
        out += line[i];
      } else {
        // Column 3 is the size, aligned right so digits line up: 42 in a column five wide gets
        // three spaces before it.
        out += i == 3 ? padding + line[i] : line[i] + padding;
      }
    }
    text += out + "\n";
  }
  return text;
}

std::string HistoryListing::jsonLine(const HistoryRecord& row) {
  std::string keywords;
  for (std::size_t i = 0; i < row.keywords.size(); ++i) {
    if (i > 0) keywords += ',';
    keywords += jsonString(row.keywords[i]);
  }
  // Doubled braces print as one. Placeholders without quotes around them take numbers, booleans or
  // jsonString() values, which bring their own quotes; a missing hash is a bare null.
  return fmt::format(
      "{{\"id\":{},\"at\":\"{}\",\"recorderKind\":{},\"recorderName\":{},\"recorderSerial\":{},\"recorderMount\":{},"
      "\"dictation\":{},\"size\":{},\"modified\":\"{}\",\"modifiedNs\":{},\"kind\":{},\"norvane\":{},\"licenseId\":{},"
      "\"eol\":{},\"keywords\":[{}],\"outcome\":\"{}\",\"cause\":{},\"copy\":{},\"originalDeleted\":{},\"hash\":{}}}",
      row.id, timeText(row.atUnix, true), jsonString(row.recorder.kind), jsonString(row.recorder.name),
      jsonString(row.recorder.usbSerial), jsonString(row.recorder.mountPath), jsonString(row.dictationPath), row.size,
      timeText(row.modifiedNs / 1000000000, true), row.modifiedNs, jsonString(row.headerKind), row.norvane,
      row.licenseId, row.eol, keywords, historyOutcomeName(row.outcome), jsonString(row.cause),
      jsonString(row.copyPath), row.originalDeleted, row.copyHash ? jsonString(*row.copyHash) : std::string("null"));
}

}  // namespace lunvik
