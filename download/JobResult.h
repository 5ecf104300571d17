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
  // The errno of a recorder's file system that could not be flushed after the job deleted on it, zero when every
  // flush succeeded: the deletions may not have reached the recorder, which is told in the summary's place.
  int recorderFlushError = 0;
};

}  // namespace lunvik
