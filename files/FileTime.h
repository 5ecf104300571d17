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

// Gives a file the access and modification times of an earlier status of it; zero, else the errno. By path, a
// symbolic link is followed.
int restoreFileTimes(int fd, const struct stat& earlier);
int restoreFileTimes(const std::string& path, const struct stat& earlier);

}  // namespace lunvik
