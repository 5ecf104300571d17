#pragma once

#include <string>
#include <vector>

#include "common/IDownloadHistory.h"

namespace lunvik {

class ILocalizer;

// The rows of the download history as lunvik-download --history prints them.
class HistoryListing {
 public:
  // Aligned columns with a heading, newest first as given; outside text made safe for a terminal; local times.
  static std::string table(const std::vector<HistoryRecord>& rows, const ILocalizer& localizer);
  // One JSON object on one line; times in UTC.
  static std::string jsonLine(const HistoryRecord& row);
  // The outcome in the user's words.
  static std::string outcomeText(HistoryOutcome outcome, const ILocalizer& localizer);
};

}  // namespace lunvik
