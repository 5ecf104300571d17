#include "files/FileTime.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace lunvik {

namespace {
FileTime fromTimespec(const struct timespec& time) {
  return FileTime{static_cast<std::int64_t>(time.tv_sec), static_cast<std::int64_t>(time.tv_nsec)};
}
constexpr std::int64_t kNanosecond = 1;
constexpr std::int64_t kSecond = 1'000'000'000;

// FUSE file systems share one magic number; the mount table names the program (fuse.fusefat, fuse.sshfs) or, for
// fuseblk, only that it serves a block device, as exfat-fuse (which keeps exFAT's dates to 2 seconds, leaving out
// its 10 ms field) and ntfs-3g do.
std::int64_t fuseResolution(dev_t device) {
  std::ifstream table("/proc/self/mountinfo");
  const std::string wanted = std::to_string(major(device)) + ":" + std::to_string(minor(device));
  std::string line;
  std::string type;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string id, parent, numbers;
    fields >> id >> parent >> numbers;
    if (numbers != wanted) continue;
    const auto separator = line.find(" - ");
    if (separator == std::string::npos) continue;
    std::istringstream rest(line.substr(separator + 3));
    rest >> type;
  }
  if (type == "fuseblk" || type.find("fat") != std::string::npos || type.find("msdos") != std::string::npos) {
    return 2 * kSecond;
  }
  // Network ones (sshfs, smbnetfs) keep whole seconds at best.
  return type.empty() ? kNanosecond : kSecond;
}

}  // namespace

std::int64_t modificationTimeResolution(const std::string& path) {
  struct statfs system {};
  struct stat status {};
  if (::statfs(path.c_str(), &system) != 0 || ::stat(path.c_str(), &status) != 0) return kNanosecond;
  switch (static_cast<unsigned long>(system.f_type)) {
    case 0x4d44UL:  // FAT
      return 2 * kSecond;
    case 0x2011BAB0UL:  // exFAT
      return 10'000'000;
    case 0x65735546UL:  // FUSE
      return fuseResolution(status.st_dev);
    default:
      return kNanosecond;
  }
}

FileTime FileTime::modifiedOf(const struct stat& status) { return fromTimespec(status.st_mtim); }

FileTime FileTime::accessedOf(const struct stat& status) { return fromTimespec(status.st_atim); }

int restoreFileTimes(int fd, const struct stat& earlier) {
  const struct timespec times[2] = {earlier.st_atim, earlier.st_mtim};
  return ::futimens(fd, times) == 0 ? 0 : errno;
}

int restoreFileTimes(const std::string& path, const struct stat& earlier) {
  const struct timespec times[2] = {earlier.st_atim, earlier.st_mtim};
  return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0 ? 0 : errno;
}

}  // namespace lunvik
