#pragma once

#include <string>
#include <string_view>
#include <system_error>

#include "download/IDownloadListener.h"

namespace lunvik {

class ILocalizer;

// Tells a user why a file failed, in their words rather than the system's: the system's error, where it arose and
// the step it stopped, turned into a localized text.
class FailureCause {
 public:
  FailureCause() = delete;

  // Whether the failure says that the download folder's network share cannot be reached: a job then stops.
  static bool isNetworkFolderUnreachable(const FileFailure& failure);
  // Whether looking at the download folder failed so because its network share cannot be reached.
  static bool isDownloadFolderUnreachable(const std::string& folder, const std::error_code& error);
  // The key of the cause's text; empty when there is nothing to tell.
  static std::string_view key(const FileFailure& failure);
  // The localized cause; the generic text carries the system's own description.
  static std::string text(const FileFailure& failure, const ILocalizer& localizer);
  // The localized message for the file, named by its path below the recorder's root.
  static std::string message(const FileFailure& failure, const std::string& shownPath, const ILocalizer& localizer);
};

}  // namespace lunvik
