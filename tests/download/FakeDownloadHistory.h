/*
 * Stands in for the download history by appending recorded rows to a vector and searching that
 * vector on lookup. Both calls take the mutex, so jobs may use it from several threads; the public
 * fields are read without it, so tests should look at them once no job is still calling.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/IDownloadHistory.h"

namespace lunvik::testing {

// The history in memory: the rows of every batch, and how many batches there were.
class FakeDownloadHistory final : public IDownloadHistory {
 public:
  std::optional<PreviousDownload> previousDownload(const RecorderIdentity& recorder, const std::string& dictationPath,
                                                   std::int64_t size, std::int64_t modifiedNs) override {
    std::lock_guard lock(mutex_);
    ++lookups;
    std::optional<PreviousDownload> found;
    for (const auto& row : rows) {
      // Rows with other outcomes never count as a previous download.
      const bool copied = row.outcome == HistoryOutcome::Copied || row.outcome == HistoryOutcome::Renamed;
      if (copied && row.recorder.usbSerial == recorder.usbSerial && row.recorder.name == recorder.name &&
          row.dictationPath == dictationPath && row.size == size && row.modifiedNs == modifiedNs) {
        // The search goes on after a match, so the row recorded last wins.
        found = PreviousDownload{row.atUnix, row.copyPath};
      }
    }
    return found;
  }
  void record(const std::vector<HistoryRecord>& batch) override {
    std::lock_guard lock(mutex_);
    // An empty batch is counted too.
    ++batches;
    largestBatch = std::max(largestBatch, batch.size());
    rows.insert(rows.end(), batch.begin(), batch.end());
  }

  std::vector<HistoryRecord> rows;
  int batches = 0;
  std::size_t largestBatch = 0;
  int lookups = 0;

 private:
  std::mutex mutex_;
};

}  // namespace lunvik::testing
