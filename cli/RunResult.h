#pragma once

#include <string>

#include "download/FileCopyResult.h"

namespace lunvik {

class ILocalizer;

// How a finished job is told on the terminal. A missing record (the download folder was missing, or the job
// ended early) reads as five zero counts and a failed run.
namespace run_result {

inline constexpr const char* kSummaryKey = "DOWNLOAD_FINISHED_@d_@d_@d_@d_@d";

// {"copied":N,"duplicates":N,"errors":N,"renamed":N,"skipped":N}
std::string json(const FileCopyResult* result);
// The localized summary of the five counts in record order.
std::string summary(const ILocalizer& localizer, const FileCopyResult* result);
// 0 when no file failed, 1 when one did or there is no record.
int exitStatus(const FileCopyResult* result);

}  // namespace run_result
}  // namespace lunvik
