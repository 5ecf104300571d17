#pragma once

#include <cstdint>
#include <string>

#include "common/ISettings.h"
#include "download/DownloadOptions.h"

namespace lunvik::testing {

// The options a shell takes from the settings as a job starts, for a job of the mode into the destination.
inline DownloadOptions jobOptions(const ISettings& settings, const std::string& destination, bool deleteOriginals,
                                  std::int32_t mode = 0, const std::string& keyword1 = "", bool dryRun = false) {
  DownloadOptions options = DownloadOptions::fromSettings(settings).value_or(DownloadOptions{});
  options.mode = static_cast<DownloadMode>(mode);
  options.keyword1 = keyword1;
  options.destination = destination;
  options.deleteOriginals = deleteOriginals;
  options.dryRun = dryRun;
  return options;
}

}  // namespace lunvik::testing
