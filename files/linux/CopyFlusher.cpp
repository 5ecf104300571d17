#include "files/CopyFlusher.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace lunvik {

UnnamedCopy::UnnamedCopy(UniqueFd fd, bool lateWriteErrors, bool linkByDescriptor)
    : fd_(std::move(fd)), lateWriteErrors_(lateWriteErrors), linkByDescriptor_(linkByDescriptor) {}

int UnnamedCopy::waitFlushed() {
  if (!flushError_) {
    int error = 0;
    while (::fsync(fd_.get()) != 0) {
      if (errno != EINTR) {
        error = errno;
        break;
      }
    }
    flushError_ = error;
  }
  return *flushError_;
}

void CopyFlusher::flush(const std::shared_ptr<UnnamedCopy>& copy) {
  // What fails here is told by the copy's own flush.
  static_cast<void>(::sync_file_range(copy->fd_.get(), 0, 0, SYNC_FILE_RANGE_WRITE));
}

}  // namespace lunvik
