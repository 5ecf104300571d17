#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "download/ITavoFileCopyFinished.h"

namespace lunvik {

class IMainThread;
class ISettings;
class ILocalizer;
class IDownloadProgress;

// Runs download jobs, each on a detached copy thread of its own, and reports to the listener on the main thread.
// The start operations are virtual so that the shell's tests can put a fake in its place.
class TavoFileManager {
 public:
  TavoFileManager(ITavoFileCopyFinished& listener, IMainThread& mainThread, const ISettings& settings,
                  const ILocalizer& localizer, IDownloadProgress* progress = nullptr);
  virtual ~TavoFileManager() = default;

  virtual void startDownloadAllFiles(const std::vector<std::string>& rootFolders, const std::string& destinationFolder,
                                     std::int32_t subfolderCreationMode, bool deleteAfterDownload);
  virtual void startDownloadEOLOnly(const std::vector<std::string>& rootFolders, const std::string& destinationFolder,
                                    std::int32_t subfolderCreationMode, bool deleteAfterDownload);
  virtual void startDownloadMatchingKeyword1Only(const std::vector<std::string>& rootFolders,
                                                 const std::string& destinationFolder,
                                                 std::int32_t subfolderCreationMode, bool deleteAfterDownload,
                                                 const std::string& keyword1);
  // ... the rest is the download helper's to define.
};

}  // namespace lunvik
