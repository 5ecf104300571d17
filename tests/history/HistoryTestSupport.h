#pragma once

#include <cstdint>
#include <string>

#include "common/IDownloadHistory.h"

namespace lunvik::testing {

// A row as a job of the docked recorder "DS-9500" with serial S1 would write it.
inline HistoryRecord historyRow(const std::string& dictation, HistoryOutcome outcome, std::int64_t at,
                                std::int64_t size = 3072) {
  HistoryRecord row;
  row.atUnix = at;
  row.recorder = RecorderIdentity{"/media/u/REC", "docked", "DS-9500", "S1", "/media/u/REC"};
  row.dictationPath = dictation;
  row.size = size;
  row.modifiedNs = 1600000000LL * 1000000000LL;
  row.headerKind = "DSS";
  row.norvane = true;
  row.licenseId = 3;
  row.eol = true;
  row.keywords = {"Smith", "Letters", "", "", ""};
  row.outcome = outcome;
  if (outcome == HistoryOutcome::Copied || outcome == HistoryOutcome::Renamed)
    row.copyPath = "/home/u/Dict/" + dictation;
  if (outcome == HistoryOutcome::Failed) row.cause = "The disk is full.";
  return row;
}

}  // namespace lunvik::testing
