/*
 * Locates the history database, prepares its folder, and inspects or renames its file through
 * direct system calls. The functions share no state, and the file checks do not follow a symbolic
 * link at the path itself. An id taken with fileId can later be given to sameFile to learn whether
 * the path still names that file.
 */
#include "history/HistoryLocation.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace lunvik::history_files {

std::string defaultHistoryPath() {
  // A relative or empty value is passed over, so it cannot make the path depend on the current
  // directory.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/') {
    return std::string(data) + "/lunvik/history.sqlite3";
  }
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : "/tmp") + "/.local/share/lunvik/history.sqlite3";
}

int makeHistoryFolder(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) return 0;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return error.value();
  ::chmod(folder.c_str(), 0700);
  return 0;
}

bool isSymbolicLink(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

bool fileId(const std::string& path, FileId& id) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return false;
  id = FileId{static_cast<unsigned long long>(status.st_dev), static_cast<unsigned long long>(status.st_ino)};
  return true;
}

bool sameFile(const std::string& path, const FileId& id) {
  FileId now;
  return fileId(path, now) && now == id;
}

// False also covers a file that cannot be opened or judged. With a page size of 4096 and 10 pages
// the header promises 40960 bytes, so a file of 36864 is too short; a longer one is not.
bool shorterThanItsHeaderSays(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  unsigned char header[100];
  struct stat status {};
  const ssize_t got = ::pread(fd, header, sizeof header, 0);
  const bool known = ::fstat(fd, &status) == 0;
  ::close(fd);
  if (!known || got != static_cast<ssize_t>(sizeof header)) return false;
  const auto big32 = [&header](int at) {
    return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
           (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]};
  };
  const std::uint32_t pageSize =
      ((std::uint32_t{header[16]} << 8) | header[17]) == 1 ? 65536 : ((std::uint32_t{header[16]} << 8) | header[17]);
  const std::uint32_t pages = big32(28);
  // The page count stands only where the change counter matches the version it was written with.
  if (pages == 0 || big32(24) != big32(92)) return false;
  // Widened before multiplying, since 65536 pages of 65536 bytes would wrap to 0 in 32 bits.
  return static_cast<unsigned long long>(status.st_size) < static_cast<unsigned long long>(pages) * pageSize;
}

// An existing target is kept and gives EEXIST, checked in the same step as the rename.
int renameNoReplace(const std::string& from, const std::string& to) {
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
}

}  // namespace lunvik::history_files
