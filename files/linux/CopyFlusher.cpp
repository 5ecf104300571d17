#include "files/CopyFlusher.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace lunvik {

namespace {

int flushFile(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

}  // namespace

UnnamedCopy::UnnamedCopy(UniqueFd fd, bool lateWriteErrors, bool linkByDescriptor)
    : fd_(std::move(fd)), lateWriteErrors_(lateWriteErrors), linkByDescriptor_(linkByDescriptor) {}

int UnnamedCopy::waitFlushed() {
  std::unique_lock lock(mutex_);
  flushed_.wait(lock, [this] { return done_; });
  return flushError_;
}

void UnnamedCopy::finish(int error) {
  {
    std::lock_guard lock(mutex_);
    done_ = true;
    flushError_ = error;
  }
  flushed_.notify_all();
}

void CopyFlusher::flush(const std::shared_ptr<UnnamedCopy>& copy) {
  // Writing the bytes out at once gives the copy its blocks before its flush comes, so that the flushes in flight
  // together share the journal's commits (5,000 x 4 KB into an ext4 with a journal: 1.2-1.3 s, against 5.9-11 s
  // without). Flushing the copies one after the other instead makes each wait for a commit of its own, its extents
  // being converted only as its bytes land (2.9-3.1 s). What fails here is told by the copy's own flush.
  static_cast<void>(::sync_file_range(copy->fd_.get(), 0, 0, SYNC_FILE_RANGE_WRITE));
  workers_.post([copy] { copy->finish(flushFile(copy->fd_.get())); });
}

}  // namespace lunvik
