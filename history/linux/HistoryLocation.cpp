#include "history/HistoryLocation.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace lunvik::history_files {

std::string defaultHistoryPath() {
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

int renameNoReplace(const std::string& from, const std::string& to) {
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
}

}  // namespace lunvik::history_files
