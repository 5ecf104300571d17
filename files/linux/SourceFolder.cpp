/*
 * Reads, checks and removes the entries of one folder through an open descriptor, so the work
 * stays with that folder even when its path is renamed. open or openSubfolder makes the object,
 * list names the entries, removeIfStill deletes one of them, and flushRemovals sends the removals
 * to the disk. On FUSE the first list also notes the hidden files already present, so it has to
 * run before any removal.
 */
#include "files/SourceFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>

namespace lunvik {

FileIdentity FileIdentity::of(const struct stat& status) {
  return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
                      static_cast<std::int64_t>(status.st_size), FileTime::modifiedOf(status)};
}

namespace {

constexpr long kFuseMagic = 0x65735546;
// libfuse renames a file that is removed while still open to a name with this prefix, and deletes
// it at the last close.
constexpr const char* kFuseHiddenPrefix = ".fuse_hidden";

}  // namespace

SourceFolder::SourceFolder(UniqueFd fd, std::string path) : fd_(std::move(fd)), path_(std::move(path)) {
  struct statfs fileSystem {};
  onFuse_ = ::fstatfs(fd_.get(), &fileSystem) == 0 && static_cast<long>(fileSystem.f_type) == kFuseMagic;
}

std::optional<SourceFolder> SourceFolder::open(const std::string& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) return std::nullopt;
  return SourceFolder(std::move(fd), path);
}

int SourceFolder::flushRemovals() const {
  if (onFuse_) waitForHiddenRemovals();
  // A file system that cannot flush a folder says so with EINVAL; its file system's flush still follows.
  if (::fsync(fd_.get()) != 0 && errno != EINVAL && errno != ENOSYS) return errno;
  if (::syncfs(fd_.get()) != 0) return errno;
  return 0;
}

void SourceFolder::waitForHiddenRemovals() const {
  // A close that the daemon takes longer than this to hear of is not waited for.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (;;) {
    const Listing listing = list();
    const bool hidden = std::any_of(listing.names.begin(), listing.names.end(), [this](const std::string& name) {
      return name.starts_with(kFuseHiddenPrefix) && hiddenWhenListed_.count(name) == 0;
    });
    if (!hidden || listing.error != 0 || std::chrono::steady_clock::now() >= until) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

std::optional<SourceFolder> SourceFolder::openSubfolder(const std::string& name) const {
  // O_NOFOLLOW refuses a symbolic link under this name, so a walk cannot leave the tree.
  UniqueFd fd(::openat(fd_.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.valid()) return std::nullopt;
  std::string path = path_;
  if (!path.empty() && path.back() != '/') path.push_back('/');
  return SourceFolder(std::move(fd), path + name);
}

SourceFolder::Listing SourceFolder::list() const {
  Listing listing;
  // The stream owns a descriptor of its own, so that this one stays open for the entries.
  UniqueFd copy(::fcntl(fd_.get(), F_DUPFD_CLOEXEC, 0));
  if (!copy.valid()) {
    listing.error = errno;
    return listing;
  }
  std::unique_ptr<DIR, int (*)(DIR*)> stream(::fdopendir(copy.get()), ::closedir);
  if (!stream) {
    listing.error = errno;
    return listing;
  }
  // From here the stream closes the descriptor; until fdopendir had succeeded, copy did. The
  // duplicate shares its read position with fd_, so without the rewind a second list would find
  // nothing.
  copy.release();
  ::rewinddir(stream.get());
  for (;;) {
    // readdir returns null both at the end and on an error; a cleared errno tells the two apart.
    errno = 0;
    const dirent* entry = ::readdir(stream.get());
    if (entry == nullptr) {
      listing.error = errno;
      listed_ = true;
      return listing;
    }
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (onFuse_ && !listed_ && name.starts_with(kFuseHiddenPrefix)) hiddenWhenListed_.insert(name);
    listing.names.push_back(name);
    // False also for DT_UNKNOWN, which some file systems give, so false does not prove that the
    // entry is no regular file.
    listing.plain.push_back(entry->d_type == DT_REG);
  }
}

std::optional<struct stat> SourceFolder::entryStatus(const std::string& name) const {
  struct stat status {};
  if (::fstatat(fd_.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return status;
}

int SourceFolder::removeIfStill(const std::string& name, const FileIdentity& identity,
                                const std::function<void()>& letGo) const {
  const auto status = entryStatus(name);
  if (!status) return errno;
  if (!S_ISREG(status->st_mode) || FileIdentity::of(*status) != identity) return kNoLongerTheFile;
  // letGo runs after the identity has matched and before the unlink; on a mismatch it is not
  // called.
  if (letGo) letGo();
  return ::unlinkat(fd_.get(), name.c_str(), 0) == 0 ? 0 : errno;
}

}  // namespace lunvik
