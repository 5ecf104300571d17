#pragma once

#include <string>

#include "download/JobResult.h"

namespace lunvik {

class ILocalizer;

// How a job's counts are told, the same in the panel, the notifications, the tray and on the terminal: each count
// in its own plural form, as languages need ("1 nouveau", "2 nouveaux").
namespace job_summary {

inline constexpr const char* kSummaryKey = "DOWNLOAD_FINISHED_@d_@d_@d_@d_@d";
inline constexpr const char* kNewKey = "DOWNLOAD_FINISHED_NEW_@d";
inline constexpr const char* kDuplicatesKey = "DOWNLOAD_FINISHED_DUPLICATES_@d";
inline constexpr const char* kFailedKey = "DOWNLOAD_FINISHED_FAILED_@d";
inline constexpr const char* kRenamedKey = "DOWNLOAD_FINISHED_RENAMED_@d";
inline constexpr const char* kSkippedKey = "DOWNLOAD_FINISHED_SKIPPED_@d";
// Told in the summary's place when a recorder's deletions could not be flushed to it.
inline constexpr const char* kRecorderNotFlushedKey = "DOWNLOAD_ERROR_RECORDER_NOT_FLUSHED";

// The five counts in record order.
std::string counts(const ILocalizer& localizer, const JobResult& result);

}  // namespace job_summary
}  // namespace lunvik
