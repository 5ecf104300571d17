#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "download/DownloadOptions.h"

namespace lunvik {

class ILocalizer;
class ISettings;

// What one run of the command-line downloader was asked to do. Options left out are read from the settings.
struct CliOptions {
  std::vector<std::string> sources;
  std::optional<std::string> downloadFolder;
  std::optional<std::int32_t> downloadMode;  // 0 all, 1 EOL only, 2 Keyword1 match
  std::optional<std::string> keyword;
  // Keyword index 0 to 3 as the subfolder name, or kNoSubfolders for no keyword subfolders.
  static constexpr std::int32_t kNoSubfolders = -1;
  std::optional<std::int32_t> subfolderMode;
  bool deleteOriginals = false;
  bool json = false;
  bool quiet = false;
  // Decide every file and tell what would happen, writing nothing.
  bool dryRun = false;
  // After the run, eject the disk of each source that is a recorder.
  bool eject = false;

  // Print each dictation's header instead of downloading.
  bool list = false;
  // Dictations the download history knows as copied are not copied again (setting downloadEachDictationOnce).
  bool once = false;
  // Originals are deleted without their copies read back and compared first (setting verifyCopiesBeforeDeleting).
  bool noVerify = false;
  // Print the rows of the download history instead of downloading: since a time (seconds since 1970), at most so
  // many, newest first.
  bool history = false;
  std::optional<std::int64_t> sinceUnix;
  std::optional<std::int64_t> limit;
};

struct ParsedArguments {
  enum class Action { Run, Help, Version, UsageError };
  Action action = Action::Run;
  CliOptions options;
  // For UsageError: one line saying what is wrong.
  std::string error;
};

// Parses the arguments that follow the program name; a usage error is told in the localizer's language.
ParsedArguments parseArguments(const std::vector<std::string>& args, const ILocalizer& localizer);

std::string usageText(const ILocalizer& localizer);

// A date as --since takes it, in the local time zone: YYYY-MM-DD, or with a time, YYYY-MM-DD HH:MM[:SS] or
// YYYY-MM-DDTHH:MM[:SS], in UTC with a final Z. Seconds since 1970, or none for anything else.
std::optional<std::int64_t> parseHistoryDate(const std::string& text);

// Puts the options that are settings into the settings overlay of this run. Deletion is set either way: it happens
// only when asked for on the command line, whatever the stored setting says.
void applyOverrides(const CliOptions& options, ISettings& overlay);
// The job's options: the settings of the overlay, with the options of the command line that are no settings
// (keyword subfolders, dry run); none when the mode names no mode.
std::optional<DownloadOptions> jobOptions(const CliOptions& options, const ISettings& overlay);

// The sources with each folder once, under the first name given for it: a folder named again by the same path or
// another (a link, "..", a bind mount) would be downloaded a second time, its files already moved by the first.
// Names that are no folder are kept, each once, for the run to tell.
std::vector<std::string> distinctSources(const std::vector<std::string>& sources);

}  // namespace lunvik
