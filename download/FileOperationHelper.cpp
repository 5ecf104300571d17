#include "download/FileOperationHelper.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "common/Log.h"
#include "common/PlatformError.h"

namespace lunvik {

namespace {
PlatformError lastError(const char* operation, const std::string& path) {
  return PlatformError{std::error_code(errno, std::generic_category()), operation, path};
}
}  // namespace

std::optional<FileTime> FileOperationHelper::fileLastModifiedDate(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    const auto error = lastError("attributes", path);
    LOG_ERROR("attributesOfItemAtPath of file ({}) failed", path);
    LOG_ERROR("setting renameNeccessary = true;");
    LOG_ERROR("{}", error);
    LOG_ERROR("{}", error.userInfo());
    return std::nullopt;
  }
  return FileTime{static_cast<std::int64_t>(st.st_mtim.tv_sec), static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

bool FileOperationHelper::isFileModificationTimeIsSame(const std::string& fileName1, const std::string& fileName2) {
  if (!entryExists(fileName2)) return false;
  const auto first = fileLastModifiedDate(fileName1);
  const auto second = fileLastModifiedDate(fileName2);
  return first && second && *first == *second;
}

bool FileOperationHelper::createDirIfNotExist(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
  // Anything else in the way (a file, a dangling link) makes mkdir fail and is reported like any failed creation,
  // so that the caller is never told a folder is there when it is not.
  if (::mkdir(path.c_str(), 0777) == 0) return true;
  const auto error = lastError("create folder", path);
  LOG_ERROR("Error creating folder: {}", path);
  LOG_ERROR("{}", error);
  LOG_ERROR("{}", error.userInfo());
  return false;
}

std::optional<FileTime> FileOperationHelper::existingEntryDate(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  return FileTime{static_cast<std::int64_t>(st.st_mtim.tv_sec), static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

bool FileOperationHelper::entryExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace lunvik
