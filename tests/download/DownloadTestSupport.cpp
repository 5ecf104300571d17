/*
 * Builds dictation files in memory, reads and sets entry times, lists folders, and puts paths into
 * states that tests need. The two classes share one pattern: the constructor asks the kernel for a
 * state, a flag keeps whether it was granted, and the destructor undoes it only then. A refusal by
 * the kernel does not throw, so a test has to ask active() or mounted() before relying on the
 * state.
 */
#include "DownloadTestSupport.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "DictationFixtures.h"
#include "files/FileTime.h"

namespace lunvik::testing {

std::string makeDss(const DssHeader& header) {
  HeaderFields fields{header.blockCount, header.licenseId, header.status, {}};
  // A keyword is cut to its first 30 characters; a shorter one passes whole.
  for (std::size_t i = 0; i < header.keywords.size(); ++i) fields.keywords[i] = header.keywords[i].substr(0, 30);
  return dictationHeader(fields) + std::string(header.audioBytes, header.audioByte);
}

std::uint16_t statusWordOf(const std::string& bytes) {
  if (bytes.size() < 38) return 0;
  // Low byte first: 08 00 at offsets 36 and 37 gives 0x0008. The unsigned casts keep a byte such
  // as 0x80 from being sign-extended into the high bits.
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[36]) |
                                    (static_cast<unsigned char>(bytes[37]) << 8));
}

void setModificationTime(const std::string& path, std::int64_t seconds, std::int64_t nanoseconds) {
  struct timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
  // Sets access and modification time alike, and of a symbolic link itself, not its target.
  if (::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
    throw std::runtime_error("utimensat failed on " + path);
  }
}

std::int64_t modificationTimeOf(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return -1;
  const FileTime modified = FileTime::modifiedOf(st);
  return modified.seconds * 1'000'000'000 + modified.nanoseconds;
}

std::vector<std::string> entriesOf(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // A folder that cannot be opened yields an empty list, just like an empty folder.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

namespace {
bool setImmutable(const std::string& path, bool on) {
  // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  // FS_IOC_SETFLAGS replaces the whole set, so the present flags are read first and one bit is
  // changed.
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}
}  // namespace

Immutable::Immutable(const std::string& path) : path_(path), active_(setImmutable(path, true)) {}

Immutable::~Immutable() {
  if (active_) setImmutable(path_, false);
}

std::vector<std::string> treeOf(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // Stepping with increment(ec) ends the walk at an error instead of throwing; the names gathered
  // so far are returned.
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    names.push_back(std::filesystem::relative(it->path(), folder).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

SmallTmpfs::SmallTmpfs(const std::string& mountPoint, const std::string& size) : path_(mountPoint) {
  std::filesystem::create_directories(path_);
  const std::string options = "size=" + size + ",mode=0755";
  mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

SmallTmpfs::~SmallTmpfs() {
  // MNT_DETACH takes the mount out of the tree even while files on it are still open.
  if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
}

}  // namespace lunvik::testing
