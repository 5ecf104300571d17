#include "files/FileCopier.h"

#include "files/linux/FileCopyStrategy.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include <xxhash.h>

#include "common/Log.h"
#include "common/UniqueFd.h"
#include "common/Utf8.h"

namespace lunvik {

namespace {

constexpr std::size_t kKernelChunk = 8 * 1024 * 1024;
constexpr std::size_t kBufferSize = 1024 * 1024;
constexpr std::size_t kMaxNameBytes = 255;
constexpr int kTempNameAttempts = 16;
constexpr char kTemporaryMark[] = ".lunvik-";
constexpr std::size_t kTemporaryDigits = 16;

std::error_code errnoCode(int value) { return std::error_code(value, std::generic_category()); }

PlatformError copyError(int value, const std::string& path) { return PlatformError{errnoCode(value), "copy", path}; }

bool isUnsupported(int value) {
  return value == EXDEV || value == ENOSYS || value == EOPNOTSUPP || value == ENOTSUP || value == EINVAL;
}

// A hidden name beside the destination that nobody else would choose; kept within the name length limit and cut
// on a character boundary so that file systems checking UTF-8 accept it.
std::string temporaryName(const std::string& name) {
  thread_local std::mt19937_64 random{std::random_device{}()};
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, "%s%016llx", kTemporaryMark, static_cast<unsigned long long>(random()));
  const std::size_t room = kMaxNameBytes - 1 - std::char_traits<char>::length(suffix);
  const std::size_t keep = utf8::cutLength(name, room);
  std::string temporary;
  temporary.reserve(1 + keep + sizeof suffix);
  temporary.push_back('.');
  temporary.append(name, 0, keep);
  temporary.append(suffix);
  return temporary;
}

// Whether a name is one that temporaryName makes: a dot, the name, the mark and exactly 16 lowercase hex digits.
bool isTemporaryName(const std::string& name) {
  const std::size_t markLength = std::char_traits<char>::length(kTemporaryMark);
  if (name.size() < 1 + markLength + kTemporaryDigits || name.front() != '.') return false;
  const std::size_t mark = name.size() - kTemporaryDigits - markLength;
  if (name.compare(mark, markLength, kTemporaryMark) != 0) return false;
  return std::all_of(name.end() - kTemporaryDigits, name.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Flushes what was written through the descriptor by closing a second one: network and FUSE file systems report
// late write errors on close. Zero on success.
int flushByClose(int fd) {
  UniqueFd flushed(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
  if (!flushed.valid()) return errno;
  return flushed.close();
}

// The hidden temporary file, open for reading and writing and locked for as long as it lives, so that a job
// sweeping the folder tells it from one that a killed copy left behind. Its name is removed, before the lock goes,
// unless it has become the copy.
class TemporaryFile {
 public:
  TemporaryFile(int folder, std::string name, int fd) : folder_(folder), name_(std::move(name)), fd_(fd) {}
  ~TemporaryFile() {
    if (!armed_) return;
    // SMB refuses to remove a file that is open; it goes once closed.
    if (::unlinkat(folder_, name_.c_str(), 0) != 0 && errno == EBUSY && fd_.valid()) {
      fd_.close();
      ::unlinkat(folder_, name_.c_str(), 0);
    }
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const char* name() const { return name_.c_str(); }
  // -1 once closed.
  int fd() const { return fd_.valid() ? fd_.get() : -1; }
  // Zero, or the errno of the close, which reports a late write error as a flush does. The lock goes with it.
  int close() { return fd_.close(); }
  void disarm() { armed_ = false; }

 private:
  int folder_;
  std::string name_;
  UniqueFd fd_;
  bool armed_ = true;
};

// A new temporary file for the name, locked; null with errno set. A sweeping job may remove the name between the
// creation and the lock; the name is then made anew.
std::unique_ptr<TemporaryFile> createTemporary(int folder, const std::string& name, mode_t mode) {
  for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
    const std::string candidate = temporaryName(name);
    const int fd = ::openat(folder, candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return nullptr;
    }
    auto temporary = std::make_unique<TemporaryFile>(folder, candidate, fd);
    // A file system without locks has nothing a sweeper could take either.
    if (::flock(fd, LOCK_EX) != 0) return temporary;
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) == 0 && ::fstatat(folder, candidate.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        sameFile(opened, named)) {
      return temporary;
    }
    // The name is no longer this file's: it must not be removed on this file's behalf.
    temporary->disarm();
  }
  errno = EEXIST;
  return nullptr;
}

class ByteCounter {
 public:
  explicit ByteCounter(const std::function<void(std::int64_t)>& report) : report_(report) {}
  void add(std::int64_t bytes) {
    total_ += bytes;
    if (report_) report_(bytes);
  }
  std::int64_t total() const { return total_; }

 private:
  const std::function<void(std::int64_t)>& report_;
  std::int64_t total_ = 0;
};

enum class Step { kDone, kFallBack, kFailed };

// Which file a failed copy stopped at, where the call that failed tells it.
enum class FailedAt { kUnknown, kSource, kCopy };

// The hash of the bytes as they go into a copy, and the copy's first bytes as written, against which the bytes
// that finalBytes changes are found.
class CopyHasher {
 public:
  CopyHasher() : state_(XXH3_createState(), XXH3_freeState) {
    if (!state_) throw std::bad_alloc();
    XXH3_64bits_reset(state_.get());
  }
  void add(const char* bytes, std::size_t length, std::int64_t at) {
    XXH3_64bits_update(state_.get(), bytes, length);
    if (at < static_cast<std::int64_t>(FileCopier::kDigestHeadBytes)) {
      const std::size_t keep = std::min(length, FileCopier::kDigestHeadBytes - static_cast<std::size_t>(at));
      head_.insert(head_.end(), bytes, bytes + keep);
    }
  }
  std::uint64_t hash() const { return XXH3_64bits_digest(state_.get()); }
  const std::vector<char>& head() const { return head_; }

 private:
  std::unique_ptr<XXH3_state_t, XXH_errorcode (*)(XXH3_state_t*)> state_;
  std::vector<char> head_;
};

// The copy's first bytes as it now reads; false with errno set when they cannot be read.
bool readHead(int fd, std::size_t length, std::vector<char>& bytes) {
  bytes.assign(length, 0);
  for (std::size_t done = 0; done < length;) {
    const ssize_t n = ::pread(fd, bytes.data() + done, length - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      bytes.resize(done);
      return true;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Each path reads from the offset the bytes copied so far give, never from the file offset: a descriptor used
// for an earlier attempt at another name needs no seek back.
Step copyByCopyFileRange(int in, int out, std::int64_t expected, ByteCounter& counter, int& error) {
  for (;;) {
    off_t from = counter.total();
    const ssize_t n = ::copy_file_range(in, &from, out, nullptr, kKernelChunk, 0);
    if (n > 0) {
      counter.add(n);
      // The size is known, so a small file takes one call, not a second one to meet its end. A size of 0 says
      // nothing (files of /proc): such a file is read to its end.
      if (expected > 0 && counter.total() >= expected) return Step::kDone;
      continue;
    }
    if (n == 0) return counter.total() >= expected ? Step::kDone : Step::kFallBack;
    if (errno == EINTR) continue;
    if (isUnsupported(errno)) return Step::kFallBack;
    error = errno;
    return Step::kFailed;
  }
}

Step copyBySendfile(int in, int out, std::int64_t expected, ByteCounter& counter, int& error) {
  for (;;) {
    off_t from = counter.total();
    const ssize_t n = ::sendfile(out, in, &from, kKernelChunk);
    if (n > 0) {
      counter.add(n);
      if (expected > 0 && counter.total() >= expected) return Step::kDone;
      continue;
    }
    if (n == 0) return Step::kDone;
    if (errno == EINTR) continue;
    if (isUnsupported(errno)) return Step::kFallBack;
    error = errno;
    return Step::kFailed;
  }
}

Step copyByReadWrite(int in, int out, std::int64_t expected, ByteCounter& counter, CopyHasher* hasher, int& error,
                     FailedAt& failedAt) {
  const auto buffer = std::make_unique<char[]>(kBufferSize);
  for (;;) {
    const ssize_t n = ::pread(in, buffer.get(), kBufferSize, counter.total());
    if (n == 0) return Step::kDone;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      failedAt = FailedAt::kSource;
      return Step::kFailed;
    }
    for (ssize_t written = 0; written < n;) {
      const ssize_t w = ::write(out, buffer.get() + written, static_cast<std::size_t>(n - written));
      if (w < 0) {
        if (errno == EINTR) continue;
        error = errno;
        failedAt = FailedAt::kCopy;
        return Step::kFailed;
      }
      written += w;
    }
    if (hasher != nullptr) hasher->add(buffer.get(), static_cast<std::size_t>(n), counter.total());
    counter.add(n);
    if (expected > 0 && counter.total() >= expected) return Step::kDone;
  }
}

// Zero on success, else the errno of the failed step. Each path continues where the previous one stopped, so
// falling back half-way is safe. The copy holds the file as large as it was when opened: bytes that a
// writer appends meanwhile may or may not be in it, as with any copy of a file in use.
int copyData(int in, int out, std::int64_t expected, FileCopyStrategy::DataPath path, ByteCounter& counter,
             CopyHasher* hasher, FailedAt& failedAt) {
  int error = 0;
  Step step = Step::kFallBack;
  // Only bytes that pass through this process can be hashed as they are written.
  if (hasher != nullptr) path = FileCopyStrategy::DataPath::kReadWrite;
  if (path == FileCopyStrategy::DataPath::kAutomatic) step = copyByCopyFileRange(in, out, expected, counter, error);
  if (step == Step::kFallBack && path != FileCopyStrategy::DataPath::kReadWrite) {
    step = copyBySendfile(in, out, expected, counter, error);
  }
  if (step == Step::kFallBack) step = copyByReadWrite(in, out, expected, counter, hasher, error, failedAt);
  if (step == Step::kFailed) return error;
  // A source that ends before its size said was cut short while it was read (a recorder pulled out, a file being
  // rewritten): the copy would not be the dictation.
  if (counter.total() >= expected) return 0;
  failedAt = FailedAt::kSource;
  return EIO;
}

// Gives the finished temporary file the final name without replacing anything. Zero on success.
int placeCopy(int folder, TemporaryFile& temporary, const std::string& name, FileCopyStrategy::PlacePath path) {
  if (path == FileCopyStrategy::PlacePath::kAutomatic || path == FileCopyStrategy::PlacePath::kRename) {
    if (::renameat2(folder, temporary.name(), folder, name.c_str(), RENAME_NOREPLACE) == 0) {
      temporary.disarm();
      return 0;
    }
    if (!isUnsupported(errno)) return errno;
  }
  if (path != FileCopyStrategy::PlacePath::kPlaceholder) {
    // The temporary name is removed by its guard once the copy also stands under the final name.
    if (::linkat(folder, temporary.name(), folder, name.c_str(), 0) == 0) return 0;
    if (errno != EPERM && errno != EMLINK && !isUnsupported(errno)) return errno;
  }
  // File systems without hard links (FAT, most FUSE ones): reserve the name exclusively, then replace only the
  // placeholder that was just made.
  UniqueFd placeholder(::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!placeholder.valid()) return errno;
  struct stat reserved {};
  const bool known = ::fstat(placeholder.get(), &reserved) == 0;
  placeholder.close();
  int renamed = ::renameat(folder, temporary.name(), folder, name.c_str()) == 0 ? 0 : errno;
  if (renamed == EBUSY && temporary.fd() >= 0) {
    // SMB (smbnetfs) refuses to rename a file that is open. The bytes are in already: it is closed, which reports
    // a late write error as well, and renamed once more.
    renamed = temporary.close();
    if (renamed == 0) renamed = ::renameat(folder, temporary.name(), folder, name.c_str()) == 0 ? 0 : errno;
  }
  // A close reaches a FUSE daemon only after close() has returned, so its server may hold the placeholder or the
  // copy open a moment longer: the rename is asked again for about a second.
  for (int wait = 0; renamed == EBUSY && wait < 8; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10 << std::min(wait, 5)));
    renamed = ::renameat(folder, temporary.name(), folder, name.c_str()) == 0 ? 0 : errno;
  }
  if (renamed == 0) {
    temporary.disarm();
    return 0;
  }
  const int error = renamed;
  struct stat now {};
  if (known && ::fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == reserved.st_dev &&
      now.st_ino == reserved.st_ino) {
    ::unlinkat(folder, name.c_str(), 0);
  }
  return error;
}

// An unnamed file made in the destination folder gets its name by a link once complete: no temporary name is
// ever made or renamed, and a failed copy vanishes with its descriptor. The link goes through /proc, which
// needs no privilege.
bool unnamedFilesLinkable() {
  static const bool usable = ::access("/proc/self/fd", X_OK) == 0;
  return usable;
}

// File systems and kernels without unnamed files say so in these ways; the copy then takes a temporary name.
bool isUnnamedFileUnsupported(int value) { return value == EISDIR || isUnsupported(value); }

// Created with its permissions, as cp creates its copies: the umask has its say, and no second call sets them.
mode_t copyMode(const struct stat& sourceStat) { return sourceStat.st_mode & 0777; }

// The bytes, final bytes and times of the copy, into a file already open for reading and writing. Zero on
// success.
// copied tells how far the bytes got.
int fillCopy(int in, int out, const struct stat& sourceStat, const FileCopier::Options& options,
             FileCopyStrategy::DataPath dataPath, std::int64_t& copied, FailedAt& failedAt) {
  ByteCounter counter(options.onBytesCopied);
  std::optional<CopyHasher> hasher;
  if (options.digest != nullptr) {
    *options.digest = CopyDigest{};
    hasher.emplace();
  }
  const int copyError = copyData(in, out, sourceStat.st_size, dataPath, counter, hasher ? &*hasher : nullptr, failedAt);
  copied = counter.total();
  if (copyError != 0) return copyError;
  // Everything after the bytes is done on the copy.
  failedAt = FailedAt::kCopy;
  std::vector<char> before;
  if (hasher && !readHead(out, hasher->head().size(), before)) return errno;
  if (options.finalBytes) {
    if (const int error = options.finalBytes(out)) return error;
  }
  if (hasher) {
    CopyDigest& digest = *options.digest;
    digest.computed = true;
    digest.recordingHash = hasher->hash();
    const auto& head = hasher->head();
    // Read back at once, the copy's first bytes are what was written, or nothing can prove it later.
    digest.unprovable = before != head;
    std::vector<char> after;
    if (!readHead(out, head.size(), after)) return errno;
    for (std::size_t i = 0; i < std::min(head.size(), after.size()); ++i) {
      if (head[i] != after[i]) {
        digest.changes.push_back(
            CopyDigest::Change{i, static_cast<std::uint8_t>(head[i]), static_cast<std::uint8_t>(after[i])});
      }
    }
    if (after.size() != head.size()) digest.unprovable = true;
  }
  const struct timespec times[2] = {sourceStat.st_atim, sourceStat.st_mtim};
  if (::futimens(out, times) != 0) return errno;
  return 0;
}

// Whether a descriptor can be linked by itself (AT_EMPTY_PATH), which needs a capability that a user's process
// usually lacks; it saves the lookup through /proc. Learnt from the first copy of the process.
std::atomic<bool> linkByDescriptor{true};

// Zero when the unnamed file now stands under the name, else the errno. Where the file system reports late write
// errors, the file is flushed through a second descriptor first, so that such an error turns the copy away before
// it has a name.
int linkUnnamed(int out, const std::string& destinationPath, bool tryDescriptor, bool lateWriteErrors) {
  if (lateWriteErrors) {
    if (const int error = flushByClose(out)) return error;
  }
  if (tryDescriptor && linkByDescriptor.load(std::memory_order_relaxed)) {
    if (::linkat(out, "", AT_FDCWD, destinationPath.c_str(), AT_EMPTY_PATH) == 0) return 0;
    if (errno != ENOENT && errno != EPERM) return errno;
  }
  char link[32];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", out);
  if (::linkat(AT_FDCWD, link, AT_FDCWD, destinationPath.c_str(), AT_SYMLINK_FOLLOW) != 0) return errno;
  linkByDescriptor.store(false, std::memory_order_relaxed);
  return 0;
}

// The kernel's copy calls fail alike for a bad read and a bad write: the source is at fault when it can no longer
// be read where the copy stopped, as a recorder that was pulled out. A read that failed is the source's fault even
// when the next one succeeds (a dying recorder answers now and then).
const std::string& failedSide(FailedAt failedAt, int sourceFd, std::int64_t stoppedAt, const std::string& sourcePath,
                              const std::string& destinationPath) {
  if (failedAt != FailedAt::kUnknown) return failedAt == FailedAt::kSource ? sourcePath : destinationPath;
  char byte = 0;
  return ::pread(sourceFd, &byte, 1, stoppedAt) < 0 ? sourcePath : destinationPath;
}

std::optional<PlatformError> copyOpen(const FileCopyStrategy& strategy, int sourceFd, const struct stat& sourceStat,
                                      const std::string& sourcePath, const std::string& destinationPath,
                                      const FileCopier::Options& options) {
  using PlacePath = FileCopyStrategy::PlacePath;
  const auto slash = destinationPath.rfind('/');
  const std::string folderPath =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : destinationPath.substr(0, slash));
  const std::string name = slash == std::string::npos ? destinationPath : destinationPath.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return copyError(EINVAL, destinationPath);

  if (options.unnamed != nullptr) options.unnamed->reset();
  if (!S_ISREG(sourceStat.st_mode)) return copyError(S_ISDIR(sourceStat.st_mode) ? EISDIR : EINVAL, sourcePath);
  std::int64_t copied = 0;
  FailedAt failedAt = FailedAt::kUnknown;
  // No look at the destination first: the link or rename that names the copy never replaces, and says EEXIST.
  const bool unnamed =
      strategy.placePath == PlacePath::kAutomatic || strategy.placePath == PlacePath::kUnnamedThroughProc;
  if (unnamed && unnamedFilesLinkable()) {
    UniqueFd out(::open(folderPath.c_str(), O_RDWR | O_TMPFILE | O_CLOEXEC, copyMode(sourceStat)));
    if (out.valid()) {
      if (const int error = fillCopy(sourceFd, out.get(), sourceStat, options, strategy.dataPath, copied, failedAt)) {
        return copyError(error, failedSide(failedAt, sourceFd, copied, sourcePath, destinationPath));
      }
      const bool tryDescriptor = strategy.placePath == PlacePath::kAutomatic;
      if (options.syncCopy && options.flusher != nullptr && options.unnamed != nullptr) {
        *options.unnamed = std::make_shared<UnnamedCopy>(std::move(out), options.lateWriteErrors, tryDescriptor);
        options.flusher->flush(*options.unnamed);
        return std::nullopt;
      }
      if (options.syncCopy && ::fsync(out.get()) != 0) return copyError(errno, destinationPath);
      if (const int error = linkUnnamed(out.get(), destinationPath, tryDescriptor, options.lateWriteErrors)) {
        return copyError(error, destinationPath);
      }
      return std::nullopt;
    }
    if (!isUnnamedFileUnsupported(errno)) return copyError(errno, destinationPath);
  }

  UniqueFd folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) return copyError(errno, destinationPath);

  const auto temporary = createTemporary(folder.get(), name, copyMode(sourceStat));
  if (!temporary) return copyError(errno, destinationPath);
  if (const int error = fillCopy(sourceFd, temporary->fd(), sourceStat, options, strategy.dataPath, copied, failedAt)) {
    return copyError(error, failedSide(failedAt, sourceFd, copied, sourcePath, destinationPath));
  }
  if (options.lateWriteErrors) {
    if (const int error = flushByClose(temporary->fd())) return copyError(error, destinationPath);
  }
  if (options.syncCopy && ::fsync(temporary->fd()) != 0) return copyError(errno, destinationPath);

  if (const int error = placeCopy(folder.get(), *temporary, name, strategy.placePath)) {
    return copyError(error, destinationPath);
  }
  // Some file systems (fusefat) stamp a renamed entry with the current time; the date tells a later download that
  // the file is there already.
  const struct timespec times[2] = {sourceStat.st_atim, sourceStat.st_mtim};
  if (::utimensat(folder.get(), name.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
    LOG_WARN("Modification time not carried over to {}: {}", destinationPath, errnoCode(errno).message());
  } else if (options.syncCopy) {
    // The date put back must last too: a copy found after a crash with another date would be copied again.
    UniqueFd reopened;
    int copyFd = temporary->fd();
    if (copyFd < 0) {
      reopened = UniqueFd(::openat(folder.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
      if (!reopened.valid()) return copyError(errno, destinationPath);
      copyFd = reopened.get();
    }
    if (::fsync(copyFd) != 0) return copyError(errno, destinationPath);
    if (reopened.valid() && reopened.close() != 0) return copyError(errno, destinationPath);
  }
  return std::nullopt;
}

}  // namespace

int UnnamedCopy::name(const std::string& destinationPath) {
  return linkUnnamed(fd_.get(), destinationPath, linkByDescriptor_, lateWriteErrors_);
}

std::optional<PlatformError> copyFileUsing(const FileCopyStrategy& strategy, const std::string& sourcePath,
                                           const std::string& destinationPath, const FileCopier::Options& options) {
  // O_NOFOLLOW: a link on the recorder could point anywhere on this machine. O_NONBLOCK: a FIFO must not hang the
  // job before the type test turns it away.
  UniqueFd source(::open(sourcePath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!source.valid()) return copyError(errno, sourcePath);
  struct stat sourceStat {};
  if (::fstat(source.get(), &sourceStat) != 0) return copyError(errno, sourcePath);
  return copyOpen(strategy, source.get(), sourceStat, sourcePath, destinationPath, options);
}

std::optional<PlatformError> FileCopier::copyFile(const std::string& sourcePath, const std::string& destinationPath,
                                                  const Options& options) {
  return copyFileUsing(FileCopyStrategy{}, sourcePath, destinationPath, options);
}

std::optional<PlatformError> FileCopier::copyOpenFile(int sourceFd, const struct stat& sourceStatus,
                                                      const std::string& sourcePath, const std::string& destinationPath,
                                                      const Options& options) {
  return copyOpen(FileCopyStrategy{}, sourceFd, sourceStatus, sourcePath, destinationPath, options);
}

bool FileCopier::reportsLateWriteErrors(const std::string& folder) {
  struct statfs status {};
  // Unknown: flushed, as is safe.
  if (::statfs(folder.c_str(), &status) != 0) return true;
  switch (static_cast<unsigned long>(status.f_type)) {
    case 0x65735546UL:  // FUSE (fusefat, exfat-fuse, sshfs)
    case 0x6969UL:      // NFS
    case 0x517BUL:      // SMB
    case 0xFE534D42UL:  // SMB2
    case 0xFF534D42UL:  // CIFS
    case 0x00C36400UL:  // Ceph
    case 0x01021997UL:  // 9p
    case 0x5346414FUL:  // AFS
    case 0x73757245UL:  // Coda
    case 0x47504653UL:  // GPFS
    case 0x0BD00BD0UL:  // Lustre
      return true;
    default:
      return false;
  }
}

bool FileCopier::mayNameThroughPlaceholder(const std::string& folder) {
  struct statfs status {};
  return ::statfs(folder.c_str(), &status) == 0 && static_cast<unsigned long>(status.f_type) == 0x65735546UL;
}

UniqueFd FileCopier::lockFolder(const std::string& folder) {
  UniqueFd locked(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!locked.valid()) return locked;
  // FUSE file systems without locks of their own get the kernel's, which serve the processes of this machine.
  while (::flock(locked.get(), LOCK_EX) != 0) {
    if (errno != EINTR) return UniqueFd();
  }
  return locked;
}

namespace {

// A mount table field, whose spaces, tabs, newlines and backslashes are written in octal.
std::string unescapedField(const std::string& field) {
  std::string text;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      text += static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8));
      i += 3;
    } else {
      text += field[i];
    }
  }
  return text;
}

// The type of the mount that holds the path, found by the path alone: a share whose server is gone fails every
// look at the folder itself.
std::string mountTypeOf(const std::string& path) {
  std::error_code ec;
  std::filesystem::path where = std::filesystem::absolute(path, ec).lexically_normal();
  if (ec) return {};
  std::ifstream mountinfo("/proc/self/mountinfo");
  std::size_t longest = 0;
  std::string type;
  for (std::string line; std::getline(mountinfo, line);) {
    // ID PARENT MAJOR:MINOR ROOT POINT OPTIONS [OPTIONAL...] - TYPE SOURCE SUPER
    std::istringstream fields(line);
    std::string id, parent, device, root, point;
    if (!(fields >> id >> parent >> device >> root >> point)) continue;
    const std::filesystem::path mountPoint(unescapedField(point));
    const std::filesystem::path relative = where.lexically_relative(mountPoint);
    if (relative.empty() || *relative.begin() == "..") continue;
    const std::size_t separator = line.find(" - ");
    if (separator == std::string::npos || mountPoint.native().size() < longest) continue;
    longest = mountPoint.native().size();
    std::istringstream rest(line.substr(separator + 3));
    rest >> type;
  }
  return type;
}

}  // namespace

bool FileCopier::isOnNetworkShare(const std::string& folder) {
  struct statfs status {};
  if (::statfs(folder.c_str(), &status) == 0) {
    switch (static_cast<unsigned long>(status.f_type)) {
      case 0x6969UL:      // NFS
      case 0x517BUL:      // SMB
      case 0xFE534D42UL:  // SMB2
      case 0xFF534D42UL:  // CIFS
      case 0x00C36400UL:  // Ceph
      case 0x01021997UL:  // 9p
      case 0x5346414FUL:  // AFS
      case 0x47504653UL:  // GPFS
      case 0x0BD00BD0UL:  // Lustre
        return true;
      case 0x65735546UL:  // FUSE: its client names itself in the mount table
        break;
      default:
        return false;
    }
  }
  const std::string type = mountTypeOf(folder);
  for (const char* share : {"nfs", "nfs4", "cifs", "smb3", "fuse.sshfs", "fuse.smbnetfs", "fuse.rclone",
                            "fuse.curlftpfs", "fuse.s3fs", "fuse.gvfsd-fuse", "fuse.davfs2"}) {
    if (type == share) return true;
  }
  return false;
}

void FileCopier::removeStaleTemporaries(const std::string& folderPath) {
  UniqueFd folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) return;
  std::vector<std::string> names;
  {
    UniqueFd copy(::fcntl(folder.get(), F_DUPFD_CLOEXEC, 0));
    if (!copy.valid()) return;
    std::unique_ptr<DIR, int (*)(DIR*)> stream(::fdopendir(copy.get()), ::closedir);
    if (!stream) return;
    copy.release();
    while (const dirent* entry = ::readdir(stream.get())) {
      if (isTemporaryName(entry->d_name)) names.emplace_back(entry->d_name);
    }
  }
  for (const auto& name : names) {
    UniqueFd file(::openat(folder.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    if (!file.valid() || ::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) continue;
    // A copy in progress holds its lock; only one whose writer is gone can be taken.
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) continue;
    struct stat named {};
    if (::fstatat(folder.get(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !sameFile(opened, named)) continue;
    if (::unlinkat(folder.get(), name.c_str(), 0) == 0) {
      LOG_INFO("Removed a temporary file left by an interrupted copy: {}/{}", folderPath, name);
    }
  }
}

namespace {

// Some file systems cannot flush a folder at all and say so with EINVAL; their entries are as durable as they get.
std::optional<PlatformError> syncFolder(const std::string& path) {
  UniqueFd dir(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid() || (::fsync(dir.get()) != 0 && errno != EINVAL)) {
    return PlatformError{errnoCode(errno), "sync", path};
  }
  return std::nullopt;
}

std::filesystem::path normalFolder(const std::filesystem::path& path) {
  std::filesystem::path p = path.lexically_normal();
  if (p.empty()) return ".";
  if (!p.has_filename() && p != p.root_path()) p = p.parent_path();
  return p;
}

}  // namespace

std::optional<PlatformError> FileCopier::syncFolders(const std::string& filePath, const std::string& root,
                                                     DurableFolders& durable) {
  std::filesystem::path folder = normalFolder(std::filesystem::path(filePath).parent_path());
  const std::filesystem::path top = normalFolder(root);
  // The copy's own folder every time: its new entry is there.
  if (auto error = syncFolder(folder.string())) return error;
  const std::filesystem::path relative = folder.lexically_relative(top);
  if (relative.empty() || *relative.begin() == "..") return std::nullopt;
  // Then each folder's own entry in the folder above, up to the root, until one already known durable: a folder
  // made by this job is flushed into its parent once, not once a file.
  while (folder != top) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) return PlatformError{errnoCode(errno), "sync", folder.string()};
    const std::pair<std::uint64_t, std::uint64_t> identity(status.st_dev, status.st_ino);
    if (durable.count(identity) != 0) break;
    const std::filesystem::path parent = folder.parent_path();
    if (auto error = syncFolder(parent.string())) return error;
    durable.insert(identity);
    folder = parent;
  }
  return std::nullopt;
}

std::optional<PlatformError> FileCopier::syncToDisk(const std::string& filePath, const std::string& root) {
  {
    UniqueFd file(::open(filePath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!file.valid() || ::fsync(file.get()) != 0) return PlatformError{errnoCode(errno), "sync", filePath};
  }
  namespace fs = std::filesystem;
  const auto normal = [](const fs::path& path) {
    fs::path p = path.lexically_normal();
    if (p.empty()) return fs::path(".");
    if (!p.has_filename() && p != p.root_path()) p = p.parent_path();
    return p;
  };
  fs::path folder = normal(fs::path(filePath).parent_path());
  const fs::path relative = folder.lexically_relative(normal(root));
  int levels = 0;
  if (!relative.empty() && *relative.begin() != "..") {
    for (const auto& part : relative) {
      if (part != "." && !part.empty()) ++levels;
    }
  }
  for (int level = 0; level <= levels; ++level) {
    UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Some file systems cannot flush a folder at all and say so with EINVAL; their entries are as durable as
    // they get.
    if (!dir.valid() || (::fsync(dir.get()) != 0 && errno != EINVAL)) {
      return PlatformError{errnoCode(errno), "sync", folder.string()};
    }
    folder = folder.parent_path();
  }
  return std::nullopt;
}

}  // namespace lunvik
