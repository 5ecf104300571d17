#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "common/PlatformError.h"
#include "common/UniqueFd.h"
#include "files/WorkerThreads.h"

namespace lunvik {

// A copy whose bytes, final bytes and dates are in but which has no name yet, flushed to stable storage by a
// CopyFlusher meanwhile. It is named only once its flush succeeded; let go unnamed, it leaves nothing behind.
class UnnamedCopy {
 public:
  UnnamedCopy(UniqueFd fd, bool lateWriteErrors, bool linkByDescriptor);
  UnnamedCopy(const UnnamedCopy&) = delete;
  UnnamedCopy& operator=(const UnnamedCopy&) = delete;

  // Waits for the flush: zero once the copy is on stable storage, else the flush's errno.
  int waitFlushed();
  // Gives the flushed copy the name, never replacing an entry (EEXIST then, and it may be named again). Zero, or
  // the errno.
  int name(const std::string& destinationPath);

 private:
  friend class CopyFlusher;
  void finish(int error);

  UniqueFd fd_;
  bool lateWriteErrors_;
  bool linkByDescriptor_;
  std::mutex mutex_;
  std::condition_variable flushed_;
  bool done_ = false;
  int flushError_ = 0;
};

// Flushes copies on a few threads of its own, several at once, so that the file system commits them together
// instead of once a copy, while the job goes on with the next files. The threads start with the first copies and
// end with the flusher, which first flushes every copy handed to it.
class CopyFlusher {
 public:
  static constexpr std::size_t kThreads = 8;

  explicit CopyFlusher(std::size_t threads = kThreads) : workers_(threads) {}

  void flush(const std::shared_ptr<UnnamedCopy>& copy);

 private:
  WorkerThreads workers_;
};

}  // namespace lunvik
