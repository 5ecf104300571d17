#pragma once

#include <string>

#include "download/FileCopyResult.h"

namespace lunvik {

// Listener of the download manager; both operations are called on the main thread.
class ITavoFileCopyFinished {
 public:
  virtual ~ITavoFileCopyFinished() = default;
  // Once per job; result is null when there is no record. The record is valid only during the call.
  virtual void onTavoFileCopyFinished(const FileCopyResult* result) = 0;
  // Once per failed file, with the complete localized message.
  virtual void onTavoFileCopyError(const std::string& message) = 0;
};

}  // namespace lunvik
