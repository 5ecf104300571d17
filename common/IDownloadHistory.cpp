/*
 * Turns outcomes into words and back through one shared table.
 */
#include "IDownloadHistory.h"

namespace lunvik {

namespace {
// Indexed by the enum's value, so the order must match HistoryOutcome: Duplicate is 2 and gives
// "duplicate".
constexpr std::array<const char*, 5> kOutcomeNames = {"copied", "renamed", "duplicate", "skipped", "failed"};
}  // namespace

const char* historyOutcomeName(HistoryOutcome outcome) { return kOutcomeNames.at(static_cast<std::size_t>(outcome)); }

std::optional<HistoryOutcome> historyOutcomeFromName(const std::string& name) {
  for (std::size_t i = 0; i < kOutcomeNames.size(); ++i) {
    if (name == kOutcomeNames[i]) return static_cast<HistoryOutcome>(i);
  }
  return std::nullopt;
}

}  // namespace lunvik
