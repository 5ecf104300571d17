#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/PlatformError.h"
#include "common/UniqueFd.h"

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

  explicit CopyFlusher(std::size_t threads = kThreads) : threads_(threads == 0 ? 1 : threads) {}
  ~CopyFlusher();
  CopyFlusher(const CopyFlusher&) = delete;
  CopyFlusher& operator=(const CopyFlusher&) = delete;

  void flush(const std::shared_ptr<UnnamedCopy>& copy);

 private:
  void run();

  std::size_t threads_;
  std::mutex mutex_;
  std::condition_variable queued_;
  std::deque<std::shared_ptr<UnnamedCopy>> queue_;
  std::size_t idle_ = 0;
  std::vector<std::thread> workers_;
  bool ending_ = false;
};

}  // namespace lunvik
