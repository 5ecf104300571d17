#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lunvik {

class ISettings;

// Which dictations a job downloads; the numbers are those of the automaticDownloadMode setting.
enum class DownloadMode : std::int32_t { AllFiles = 0, FinishedOnly = 1, Keyword1Match = 2 };

// The mode a setting's number names; none for a number that names no mode.
std::optional<DownloadMode> downloadModeOf(std::int32_t number);

// Everything a job is to do, taken once as it starts and carried by the job, so that a setting changed while it
// runs never splits it.
struct DownloadOptions {
  DownloadMode mode = DownloadMode::FinishedOnly;
  // The Keyword1 a Keyword1Match job downloads.
  std::string keyword1;
  bool deleteOriginals = false;
  // Each copy is read back and compared before its original goes.
  bool verifyCopies = true;
  // The header keyword (0 to 3: Keyword1 to Keyword4) each copy's subfolder is named after; none: no subfolders.
  std::optional<std::int32_t> subfolderKeyword;
  std::string destination;
  // Decide every file and tell the listener, but write nothing anywhere.
  bool dryRun = false;
  // Dictations the download history knows as copied before are not copied again.
  bool downloadOnce = false;

  // The options the settings name (mode, keyword, deletion, subfolders, download folder, once-only); none when the
  // stored mode names no mode.
  static std::optional<DownloadOptions> fromSettings(const ISettings& settings);
};

}  // namespace lunvik
