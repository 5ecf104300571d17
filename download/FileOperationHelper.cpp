#include "download/FileOperationHelper.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "common/Log.h"
#include "common/PathText.h"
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
    logPlatformError("setting renameNeccessary = true;", error);
    return std::nullopt;
  }
  return FileTime::modifiedOf(st);
}

bool FileOperationHelper::isFileModificationTimeIsSame(const std::string& fileName1, const std::string& fileName2) {
  if (!entryExists(fileName2)) return false;
  const auto first = fileLastModifiedDate(fileName1);
  const auto second = fileLastModifiedDate(fileName2);
  return first && second && *first == *second;
}

bool FileOperationHelper::createDirIfNotExist(const std::string& path) { return !makeFolder(path); }

std::optional<PlatformError> FileOperationHelper::makeFolder(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return std::nullopt;
  // Anything else in the way (a file, a dangling link) makes mkdir fail and is reported like any failed creation,
  // so that the caller is never told a folder is there when it is not.
  if (::mkdir(path.c_str(), 0777) == 0) return std::nullopt;
  auto error = lastError("create folder", path);
  if (error.code.value() == EEXIST) {
    // Made meanwhile by another job; anything else there is told as a copy into it would tell it.
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return std::nullopt;
    error.code = std::error_code(ENOTDIR, std::generic_category());
  }
  logPlatformError(fmt::format("Error creating folder: {}", path), error);
  return error;
}

std::optional<FileTime> FileOperationHelper::existingEntryDate(const std::string& path, dev_t* device) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  if (device != nullptr) *device = st.st_dev;
  return FileTime::modifiedOf(st);
}

bool FileOperationHelper::holdsExactName(const std::string& path, bool* caseSensitive) {
  const std::string name(lastPathComponent(path));
  const std::string folder = name.size() == path.size() ? "./" : path.substr(0, path.size() - name.size());
  std::string otherCase = name;
  for (char& c : otherCase) c = asciiLower(c) == c ? asciiUpper(c) : asciiLower(c);
  if (otherCase == name) return true;
  // Where no other spelling is found, the one found is the name itself, and the folder tells letter cases apart;
  // only otherwise is the folder listed.
  if (!entryExists(folder + otherCase)) {
    if (caseSensitive != nullptr) *caseSensitive = true;
    return true;
  }
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().filename().string() == name) return true;
  }
  return false;
}

bool FileOperationHelper::entryExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace lunvik
