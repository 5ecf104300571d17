#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lunvik {

class ILocalizer;
class ISettings;

// What one run of the command-line downloader was asked to do. Options left out are read from the settings.
struct CliOptions {
  std::vector<std::string> sources;
  std::optional<std::string> downloadFolder;
  std::optional<std::int32_t> downloadMode;  // 0 all, 1 EOL only, 2 Keyword1 match
  std::optional<std::string> keyword;
  // Keyword index 0 to 3 as the subfolder name, or SpeechFileDownloader::kNoSubfolder for no keyword subfolders.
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

// Puts the options into the settings overlay of this run. Deletion is set either way: it happens only when asked
// for on the command line, whatever the stored setting says.
void applyOverrides(const CliOptions& options, ISettings& overlay);

}  // namespace lunvik
