#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/PlatformError.h"
#include "common/UniqueFd.h"
#include "files/WorkerThreads.h"

namespace lunvik {

class CopyFlusher;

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
  // Where the copy is flushed with its file system: the flusher it waits in, and that file system.
  CopyFlusher* gatheredBy_ = nullptr;
  dev_t device_ = 0;
  bool gathered_ = false;  // still waiting for its flush to begin; the flusher's lock guards it
  std::mutex mutex_;
  std::condition_variable flushed_;
  bool done_ = false;
  int flushError_ = 0;
};

// Flushes copies while the job goes on with the next files, so that the file system commits many of them together
// instead of once a copy. On a local file system whose flush of the whole reports every write that failed (ext4, XFS,
// Btrfs, F2FS and tmpfs, on Linux 5.8 and later) copies are gathered and flushed with one flush of their file system,
// begun once enough are gathered or one of them is waited for; elsewhere each copy is flushed on its own, several at
// once. The threads start with the first copies. Ending, the flusher waits for the flushes begun; the copies still
// gathered are let go unnamed.
class CopyFlusher {
 public:
  static constexpr std::size_t kThreads = 8;
  // Each flush of the whole holds back the files being made meanwhile (on an ext4 without a journal each new file
  // waits for the flush's writes), so copies are gathered first.
  static constexpr std::size_t kGathered = 64;
  static constexpr std::uint64_t kGatheredBytes = 16ULL * 1024 * 1024;

  explicit CopyFlusher(std::size_t threads = kThreads) : workers_(threads) {}

  void flush(const std::shared_ptr<UnnamedCopy>& copy);

 private:
  friend class UnnamedCopy;
  using Copies = std::vector<std::shared_ptr<UnnamedCopy>>;
  // Under the lock: the copies gathered, to be flushed now, when no flush of the whole is under way; else none,
  // and the next flush begins as soon as that one ends.
  Copies takeGathered();
  // Flushes the copies taken, then the next ones wanted, on one of the threads. Not under the lock: where no
  // thread could be started, it runs here.
  void flushTaken(Copies taken);

  std::mutex mutex_;
  Copies gathered_;  // in the order they were handed over
  std::uint64_t gatheredBytes_ = 0;
  bool flushingWhole_ = false;
  bool wantedNext_ = false;
  // Last, so that its threads end before what they use.
  WorkerThreads workers_;
};

}  // namespace lunvik
