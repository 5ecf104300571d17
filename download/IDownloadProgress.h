#pragma once

#include <cstdint>
#include <string>

namespace lunvik {

// Optional observer of a running job's progress; called on the job's copy thread.
class IDownloadProgress {
 public:
  virtual ~IDownloadProgress() = default;
  // Once per job, before its first file: the files it will look at and their size.
  virtual void onTotals(std::int64_t /*filesTotal*/, std::int64_t /*bytesTotal*/) {}
  // Files looked at so far, of the files found, and bytes copied so far.
  virtual void onProgress(std::int64_t filesDone, std::int64_t filesFound, std::int64_t bytesCopied,
                          const std::string& currentFile) = 0;
};

}  // namespace lunvik
