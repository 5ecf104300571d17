#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "common/PlatformError.h"
#include "files/FileTime.h"

namespace lunvik {

// Small file-system operations of the downloader. Failures become plain answers and are logged.
class FileOperationHelper {
 public:
  FileOperationHelper() = delete;

  // The modification time of the entry at the path itself (a symbolic link is not followed), or none.
  static std::optional<FileTime> fileLastModifiedDate(const std::string& path);
  static bool isFileModificationTimeIsSame(const std::string& fileName1, const std::string& fileName2);
  // True when a folder is at the path afterwards. Creates one folder, never its parents.
  static bool createDirIfNotExist(const std::string& path);
  // The same, with the error of the call that failed: the copy into the folder would only find it missing.
  static std::optional<PlatformError> makeFolder(const std::string& path);
  // Whether anything at all is at the path, a dangling symbolic link included.
  static bool entryExists(const std::string& path);
  // The modification time of the entry at the path itself when anything is there, in one look; none, and nothing
  // logged, when nothing is. device, when given, takes the file system it is on.
  static std::optional<FileTime> existingEntryDate(const std::string& path, dev_t* device = nullptr);
  // Whether the entry found at the path stands there under exactly its last component, letter case included. A
  // folder that ignores letter case (FAT, exFAT) also finds an entry under another spelling, which is another
  // file's. The caller has found the entry already. caseSensitive, when given, is set once the look proved that the
  // folder tells letter cases apart (every entry found in it then stands under its exact name).
  static bool holdsExactName(const std::string& path, bool* caseSensitive = nullptr);
};

}  // namespace lunvik
