#include "files/CopyFlusher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <system_error>
#include <utility>

namespace lunvik {

namespace {

int flushFile(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

int flushFileSystem(int fd) {
  while (::syncfs(fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

// Since Linux 5.8 a flush of the whole file system tells a write that failed on any of its files since the
// descriptor it is asked through was opened; before, it told nothing.
bool wholeFlushTellsFailedWrites() {
  static const bool tells = [] {
    utsname name{};
    int major = 0;
    int minor = 0;
    if (::uname(&name) != 0 || std::sscanf(name.release, "%d.%d", &major, &minor) != 2) return false;
    return major > 5 || (major == 5 && minor >= 8);
  }();
  return tells;
}

// Local file systems whose flush of the whole writes and waits for every file's bytes and its journal, as one flush
// of a file would. A network or FUSE one may flush nothing of the kind.
bool flushedWholeTogether(int fd) {
  struct statfs status {};
  if (::fstatfs(fd, &status) != 0) return false;
  switch (static_cast<unsigned long>(status.f_type)) {
    case 0xEF53UL:      // ext4 (and ext2, ext3)
    case 0x58465342UL:  // XFS
    case 0x9123683EUL:  // Btrfs
    case 0xF2F52010UL:  // F2FS
    case 0x01021994UL:  // tmpfs
      return true;
    default:
      return false;
  }
}

}  // namespace

UnnamedCopy::UnnamedCopy(UniqueFd fd, bool lateWriteErrors, bool linkByDescriptor)
    : fd_(std::move(fd)), lateWriteErrors_(lateWriteErrors), linkByDescriptor_(linkByDescriptor) {}

int UnnamedCopy::waitFlushed() {
  if (gatheredBy_ != nullptr) {
    CopyFlusher::Copies taken;
    {
      std::lock_guard lock(gatheredBy_->mutex_);
      if (gathered_) taken = gatheredBy_->takeGathered();
    }
    if (!taken.empty()) gatheredBy_->flushTaken(std::move(taken));
  }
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
  const int fd = copy->fd_.get();
  static_cast<void>(::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE));
  struct stat status {};
  if (wholeFlushTellsFailedWrites() && flushedWholeTogether(fd) && ::fstat(fd, &status) == 0) {
    copy->gatheredBy_ = this;
    copy->device_ = status.st_dev;
    Copies taken;
    {
      std::lock_guard lock(mutex_);
      copy->gathered_ = true;
      gathered_.push_back(copy);
      gatheredBytes_ += static_cast<std::uint64_t>(status.st_size);
      if (gathered_.size() >= kGathered || gatheredBytes_ >= kGatheredBytes) taken = takeGathered();
    }
    if (!taken.empty()) flushTaken(std::move(taken));
    return;
  }
  workers_.post([copy] { copy->finish(flushFile(copy->fd_.get())); });
}

CopyFlusher::Copies CopyFlusher::takeGathered() {
  if (gathered_.empty()) return {};
  if (flushingWhole_) {
    wantedNext_ = true;
    return {};
  }
  flushingWhole_ = true;
  wantedNext_ = false;
  Copies taken;
  std::swap(taken, gathered_);
  gatheredBytes_ = 0;
  for (const auto& copy : taken) copy->gathered_ = false;
  return taken;
}

void CopyFlusher::flushTaken(Copies taken) {
  // The next flush runs in the same task: a task that posted another could start a thread while the flusher ends.
  workers_.post([this, taken = std::move(taken)]() mutable {
    while (!taken.empty()) {
      std::map<dev_t, std::vector<UnnamedCopy*>> byFileSystem;
      for (const auto& copy : taken) byFileSystem[copy->device_].push_back(copy.get());
      for (const auto& [device, copies] : byFileSystem) {
        // Asked through the first copy's descriptor, the flush tells a failed write of any copy opened after it.
        const int error = flushFileSystem(copies.front()->fd_.get());
        // A failure may be another file's: each copy's own flush then tells whether it is one of them.
        for (UnnamedCopy* copy : copies) copy->finish(error == 0 ? 0 : flushFile(copy->fd_.get()));
      }
      taken.clear();
      std::lock_guard lock(mutex_);
      flushingWhole_ = false;
      if (wantedNext_ || gathered_.size() >= kGathered || gatheredBytes_ >= kGatheredBytes) taken = takeGathered();
    }
  });
}

}  // namespace lunvik
