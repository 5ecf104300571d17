#include "files/FileTime.h"

#include <fcntl.h>

#include <cerrno>

namespace lunvik {

namespace {
FileTime fromTimespec(const struct timespec& time) {
  return FileTime{static_cast<std::int64_t>(time.tv_sec), static_cast<std::int64_t>(time.tv_nsec)};
}
}  // namespace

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
