#pragma once

#include <cstdint>

namespace lunvik {

// The counts of one download job, one per outcome of the downloader (0 to 4).
struct FileCopyResult {
  std::int64_t copiedCount = 0;
  std::int64_t duplicateCount = 0;
  std::int64_t errorCount = 0;
  std::int64_t renamedCount = 0;
  std::int64_t skippedCount = 0;
  bool reservedFlag = false;
};

}  // namespace lunvik
