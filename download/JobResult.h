#pragma once

#include <cstdint>

namespace lunvik {

// The counts of one download job, one per outcome of the downloader, and the source folders that could not be read
// to their end.
struct JobResult {
  std::int64_t copiedCount = 0;
  std::int64_t duplicateCount = 0;
  std::int64_t errorCount = 0;
  std::int64_t renamedCount = 0;
  std::int64_t skippedCount = 0;
  std::int64_t unreadableCount = 0;
};

}  // namespace lunvik
