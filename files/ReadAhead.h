#pragma once

#include <condition_variable>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "files/RegularFile.h"

namespace lunvik {

// Reads files a job is about to copy to their end, on a thread of its own and through the very descriptors the job
// copies them from, so that a slow recorder goes on reading while the job flushes, checks, names and deletes. The
// bytes go to the system's cache, not to memory of this object's: the copy finds them there.
class ReadAhead {
 public:
  ReadAhead() = default;
  // Stops the reader, waiting for the read in flight: nothing of it outlives the object.
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // Queues a file to be read after those queued before it.
  void add(std::shared_ptr<const RegularFile> file);
  // Stops reading the file (waiting for a read of it in flight) and lets go of it: the errno of the read of it that
  // failed, else zero.
  int take(const RegularFile& file);
  // The bytes of the files queued and not taken yet.
  std::uint64_t bytesQueued() const;

 private:
  struct Queued {
    std::shared_ptr<const RegularFile> file;
    int error = 0;
    bool done = false;
  };
  void readQueued();

  mutable std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable readDone_;
  std::list<Queued> queue_;  // a list, so that the reader's place in it survives other files being taken
  const RegularFile* reading_ = nullptr;
  bool stopping_ = false;
  std::thread reader_;
};

}  // namespace lunvik
