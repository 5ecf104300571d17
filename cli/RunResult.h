#pragma once

#include <string>
#include <string_view>

#include "download/JobResult.h"

namespace lunvik {

class ILocalizer;

// How a finished job is told on the terminal. A missing record (the download folder was missing, or the job
// ended early) reads as zero counts and a failed run.
namespace run_result {

inline constexpr const char* kUnreadableKey = "DOWNLOAD_FINISHED_UNREADABLE_@d";

// {"copied":N,"duplicates":N,"errors":N,"renamed":N,"skipped":N,"unreadable":N}, and "error":"..." after them
// when the run failed as a whole. The reason is one of a few fixed words, so scripts can match it.
std::string json(const JobResult* result, std::string_view error = {});
// The localized summary of the five counts in record order, and of the unreadable folders when there are any.
std::string summary(const ILocalizer& localizer, const JobResult* result);
// 0 when no file failed and every folder could be read, 1 otherwise or when there is no record.
int exitStatus(const JobResult* result);

}  // namespace run_result
}  // namespace lunvik
