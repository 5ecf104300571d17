#pragma once

#include <cstdint>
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

// What a dry run found for one file: the outcome (0 to 4) a real run would have, and where the file would go or is
// already.
struct FilePlan {
  std::string source;
  std::int32_t outcome = 0;
  std::string destination;  // empty for a skipped file
  bool deleteOriginal = false;
};

// Listener of the download manager; both operations are called on the main thread.
class ITavoFileCopyFinished {
 public:
  virtual ~ITavoFileCopyFinished() = default;
  // Once per job; result is null when there is no record. The record is valid only during the call.
  virtual void onTavoFileCopyFinished(const FileCopyResult* result) = 0;
  // Once per failed file, with the complete localized message.
  virtual void onTavoFileCopyError(const std::string& message) = 0;
  // Once per file of a dry run that did not fail, in file order.
  virtual void onTavoFilePlanned(const FilePlan& plan) { static_cast<void>(plan); }
  // The same failure with its cause, in place of the call above; by default the message alone is passed on.
  virtual void onTavoFileFailed(const std::string& message, const FileFailure& failure) {
    static_cast<void>(failure);
    onTavoFileCopyError(message);
  }
};

}  // namespace lunvik
