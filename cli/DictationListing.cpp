/*
 * Lists the dictations found on the given sources, either as an aligned table or as JSON lines.
 * read opens each source, lets listFolder turn its dictation files into ListedDictation records,
 * and goes on to the recorder folders inside. Failures do not stop it: they are gathered as
 * problem lines beside the dictations. table and jsonLine then format the records without touching
 * the disk again, sharing the text helpers in cli_text.
 */
#include "cli/DictationListing.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>

#include <fmt/format.h>

#include "common/ILocalizer.h"
#include "common/OutsideText.h"
#include "common/PathText.h"
#include "common/RecorderLayout.h"
#include "common/Utf8.h"
#include "dictation/SpeechFile.h"
#include "download/FolderWalk.h"
#include "files/FileTime.h"
#include "files/RegularFile.h"
#include "files/SourceFolder.h"

namespace lunvik {

namespace {

// Listed as "?" where the kind is none of the four.
std::string kindName(std::int32_t kind) {
  const std::string name = SpeechFile::kindName(kind);
  return name.empty() ? "?" : name;
}

bool isNorvane(const ListedDictation& dictation) { return dictation.licenseId == SpeechFile::kNorvaneLicenseId; }

}  // namespace

namespace cli_text {

// Returns "?" when the year is too large for the calendar fields. The buffer of 32 is enough for
// any year those fields can hold.
std::string timeText(std::int64_t seconds, bool utc) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm parts{};
  if ((utc ? ::gmtime_r(&time, &parts) : ::localtime_r(&time, &parts)) == nullptr) return "?";
  char text[32];
  return std::string(text, std::strftime(text, sizeof text, utc ? "%Y-%m-%dT%H:%M:%SZ" : "%Y-%m-%d %H:%M", &parts));
}

// A JSON string is valid UTF-8 without raw controls: controls are escaped, and a byte that is not UTF-8 becomes
// U+FFFD, as a JSON reader would otherwise refuse the whole line.
std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const auto length = utf8::sequenceLength(text, at);
    // A bad byte is replaced alone and the scan moves on by one, so valid text right after it is
    // kept.
    if (!length) {
      out += "\\ufffd";
      ++at;
    } else if (byte == '"' || byte == '\\') {
      out += '\\';
      out += static_cast<char>(byte);
      ++at;
    } else if (byte < 0x20 || byte == 0x7f) {
      out += fmt::format("\\u{:04x}", byte);
      ++at;
    } else if (byte == 0xc2 && static_cast<unsigned char>(text[at + 1]) < 0xa0) {
      out += fmt::format("\\u{:04x}", static_cast<unsigned char>(text[at + 1]));
      at += 2;
    } else {
      out.append(text, at, *length);
      at += *length;
    }
  }
  return out + "\"";
}

// Columns are as wide as the characters shown; a byte that is not UTF-8 shows as one.
std::size_t shownWidth(std::string_view text) {
  // Counts sequences and not bytes: "Zoë" is 4 bytes but 3 wide.
  std::size_t width = 0;
  for (std::size_t at = 0; at < text.size(); ++width) at += utf8::sequenceLength(text, at).value_or(1);
  return width;
}

}  // namespace cli_text

namespace {

using cli_text::jsonString;
using cli_text::shownWidth;
using cli_text::timeText;

std::string problemText(const std::string& path, int error) { return path + ": " + std::strerror(error); }

void listFolder(const SourceFolder& folder, const ILocalizer& localizer, DictationListing::Result& result) {
  const SourceFolder::Listing listing = folder.list();
  // An error while listing is told, but the names read before it are still listed.
  if (listing.error != 0) result.problems.push_back(problemText(folder.path(), listing.error));
  SpeechFile speechFile;
  for (const std::string& name : listing.names) {
    if (!isDictationFileName(name)) continue;
    // Built before the status call, so that nothing comes between a failure there and the reading
    // of errno.
    const std::string path = joinPath(folder.path(), name);
    const auto entry = folder.entryStatus(name);
    if (!entry) {
      result.problems.push_back(problemText(path, errno));
      continue;
    }
    // As a job does, a link, folder or device is not opened at all.
    if (!S_ISREG(entry->st_mode)) {
      result.problems.push_back(fillPlaceholders(localizer.text("LIST_NOT_A_PLAIN_FILE_@"), {path}));
      continue;
    }
    speechFile.openFileAt(folder.fd(), name, path);
    // No source means the file could not be opened; the reason is kept in the speech file and not
    // taken from errno.
    if (speechFile.source() == nullptr) {
      result.problems.push_back(problemText(path, speechFile.openError()));
      continue;
    }
    // Size and time come from the file that was opened, not from the earlier look at its entry, so
    // they belong to the same file as the header.
    const struct stat& status = speechFile.source()->status();
    ListedDictation dictation;
    dictation.path = path;
    dictation.kind = speechFile.soundFileType();
    dictation.licenseId = speechFile.licenseID();
    dictation.eol = speechFile.EOL();
    for (std::size_t i = 0; i < dictation.keywords.size(); ++i) {
      dictation.keywords[i] = speechFile.keywordAtIndex(static_cast<std::int32_t>(i));
    }
    dictation.size = static_cast<std::int64_t>(status.st_size);
    dictation.modified = FileTime::modifiedOf(status).seconds;
    result.dictations.push_back(std::move(dictation));
  }
}

}  // namespace

DictationListing::Result DictationListing::read(const std::vector<std::string>& sources, const ILocalizer& localizer) {
  Result result;
  // Kept until all roots are listed. With sources A and B the order is A, B, the folders of A,
  // then the folders of B.
  std::vector<SourceFolder> subfolders;
  for (const std::string& source : sources) {
    const auto root = SourceFolder::open(source);
    if (!root) {
      result.problems.push_back(problemText(source, errno));
      continue;
    }
    listFolder(*root, localizer, result);
    // The walk is used only to learn which recorder folders exist, so the download folder is left
    // empty and only the source half of each pair is read.
    for (const FolderPair& pair : FolderWalk::recorderFolderPairs({source}, "", false)) {
      // Opened by its last name through the root already held open, not by the whole path again.
      auto subfolder = root->openSubfolder(std::filesystem::path(pair.sourceFolder).filename().string());
      // A file of a recorder folder's name holds no dictations, as for a job.
      if (subfolder) {
        subfolders.push_back(std::move(*subfolder));
      } else if (errno != ENOTDIR) {
        result.problems.push_back(problemText(pair.sourceFolder, errno));
      }
    }
  }
  for (const SourceFolder& subfolder : subfolders) listFolder(subfolder, localizer, result);
  return result;
}

// Builds every row as text first, since a column's width is known only when all cells are. The
// heading row sets the number of columns: six fields, five keywords and the name make 12, and each
// data row must have the same, because widths is sized by the heading.
std::string DictationListing::table(const std::vector<ListedDictation>& dictations, const ILocalizer& localizer) {
  std::vector<std::vector<std::string>> rows;
  rows.emplace_back();
  for (const char* key : {"LIST_HEADING_KIND", "LIST_HEADING_NORVANE", "LIST_HEADING_LICENCE", "LIST_HEADING_EOL",
                          "LIST_HEADING_SIZE", "LIST_HEADING_MODIFIED"}) {
    rows.back().push_back(localizer.text(key));
  }
  const std::string keywordHeading = localizer.text("LIST_HEADING_KEYWORD_@d");
  for (int i = 1; i <= 5; ++i) rows.back().push_back(fillPlaceholders(keywordHeading, {std::to_string(i)}));
  rows.back().push_back(localizer.text("LIST_HEADING_NAME"));
  const std::string yes = localizer.text("LIST_YES");
  const std::string no = localizer.text("LIST_NO");
  for (const ListedDictation& d : dictations) {
    std::vector<std::string> row{kindName(d.kind), isNorvane(d) ? yes : no, std::to_string(d.licenseId),
                                 d.eol ? yes : no, std::to_string(d.size),  timeText(d.modified, false)};
    // Text from the recorder is made fit for a terminal here, before the widths are measured, so
    // that they match what is printed.
    for (const std::string& keyword : d.keywords) row.push_back(keyword.empty() ? "-" : forTerminal(keyword));
    row.push_back(forTerminal(d.path));
    rows.push_back(std::move(row));
  }
  std::vector<std::size_t> widths(rows.front().size(), 0);
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], shownWidth(row[i]));
  }
  // Numbers align right; the name, last, is not padded.
  const auto rightAligned = [](std::size_t column) { return column == 2 || column == 4; };
  std::string text;
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      // No cell is wider than its column, so the subtraction cannot wrap below zero. A size of
      // "4096" in a column 7 wide gets 3 spaces in front.
      const std::string padding(widths[i] - shownWidth(row[i]), ' ');
      if (i > 0) line += "  ";
      if (i + 1 == row.size()) {
        line += row[i];
      } else {
        line += rightAligned(i) ? padding + row[i] : row[i] + padding;
      }
    }
    text += line + "\n";
  }
  return text;
}

std::string DictationListing::jsonLine(const ListedDictation& d) {
  // All five keywords are written, empty ones as "", so that a reader can rely on their positions.
  std::string keywords;
  for (std::size_t i = 0; i < d.keywords.size(); ++i) {
    if (i > 0) keywords += ',';
    keywords += jsonString(d.keywords[i]);
  }
  // Kind and time go between plain quotes without jsonString, so a kind name must not contain a
  // quote, a backslash or a control character. Doubled braces print as single ones, and fmt writes
  // a bool as true or false.
  return fmt::format(
      R"({{"path":{},"kind":"{}","norvane":{},"licenseId":{},"eol":{},"keywords":[{}],"size":{},"modified":"{}"}})",
      jsonString(d.path), kindName(d.kind), isNorvane(d), d.licenseId, d.eol, keywords, d.size,
      timeText(d.modified, true));
}

}  // namespace lunvik
