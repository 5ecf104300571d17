#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

namespace lunvik {

// A time of a file at the precision its file system keeps (nanoseconds on Linux).
struct FileTime {
  std::int64_t seconds = 0;
  std::int64_t nanoseconds = 0;

  // The times of a status; each platform names and shapes their fields its own way.
  static FileTime modifiedOf(const struct stat& status);
  static FileTime accessedOf(const struct stat& status);

  friend bool operator==(const FileTime&, const FileTime&) = default;
};

// The finest step of modification times that the file system holding the path keeps, in nanoseconds: 2 seconds on
// FAT (and exFAT through FUSE), 10 milliseconds on the kernel's exFAT, 1 where times are kept to the nanosecond.
// Unknown: 1.
std::int64_t modificationTimeResolution(const std::string& path);

// Whether two times can be one time kept by file systems of that resolution: one of them may have cut or rounded it.
inline bool sameTimeAt(const FileTime& a, const FileTime& b, std::int64_t resolution) {
  const std::int64_t difference = (a.seconds - b.seconds) * 1'000'000'000 + (a.nanoseconds - b.nanoseconds);
  return resolution <= 1 ? difference == 0 : (difference < 0 ? -difference : difference) < resolution;
}

// Gives a file the access and modification times of an earlier status of it; zero, else the errno. By path, a
// symbolic link is followed.
int restoreFileTimes(int fd, const struct stat& earlier);
int restoreFileTimes(const std::string& path, const struct stat& earlier);

}  // namespace lunvik
