#pragma once

#include <cstdint>
#include <string>

#include "common/ILocalizer.h"
#include "notify/INotificationPanel.h"

namespace lunvik {

// The key of the progress line, "12 of 40 files · 35 of 120 MB", whose placeholders are the files done and found
// and the megabytes done and found.
inline constexpr const char* kProgressTextKey = "PROGRESS_FILES_@d_@d_BYTES_@_@";

// A byte amount in decimal megabytes, as file managers show sizes: one decimal below 10 MB, whole above, always
// rounded down, so that a copy never reads as finished before it is.
std::string megabytesText(std::int64_t bytes);

std::string progressText(const ILocalizer& localizer, const NotificationProgress& progress);

// How far the job is, from 0 to 1000: by bytes once any are known to come, else by files.
int progressPermille(const NotificationProgress& progress);

}  // namespace lunvik
