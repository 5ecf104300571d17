#pragma once

#include <string>
#include <system_error>

#include "download/FileCopyResult.h"

namespace lunvik {

// Why one file failed, for a shell that tells the cause.
struct FileFailure {
  enum class Step { Copy, MakeDurable, RemoveOriginal, RemoveSideFile };
  std::string path;  // of the original, or of its side file for RemoveSideFile
  Step step = Step::Copy;
  // The system's error; empty when there was none, as for an original that changed after it was copied.
  std::error_code code;
};

// Listener of the download manager; both operations are called on the main thread.
class ITavoFileCopyFinished {
 public:
  virtual ~ITavoFileCopyFinished() = default;
  // Once per job; result is null when there is no record. The record is valid only during the call.
  virtual void onTavoFileCopyFinished(const FileCopyResult* result) = 0;
  // Once per failed file, with the complete localized message.
  virtual void onTavoFileCopyError(const std::string& message) = 0;
  // The same failure with its cause, in place of the call above; by default the message alone is passed on.
  virtual void onTavoFileFailed(const std::string& message, const FileFailure& failure) {
    static_cast<void>(failure);
    onTavoFileCopyError(message);
  }
};

}  // namespace lunvik
