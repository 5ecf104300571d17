/*
 * Puts a job's result into three forms: JSON for scripts, a localized sentence for people and an
 * exit status for the shell. The two texts read a null result as all zeros, while exitStatus()
 * counts it as a failure.
 */
#include "cli/RunResult.h"

#include <fmt/format.h>

#include "common/ILocalizer.h"
#include "download/JobSummary.h"

namespace lunvik::run_result {

std::string json(const JobResult* result, std::string_view error) {
  const JobResult counts = result != nullptr ? *result : JobResult{};
  std::string text = fmt::format(
      R"({{"copied":{},"duplicates":{},"errors":{},"renamed":{},"skipped":{},"unreadable":{})", counts.copiedCount,
      counts.duplicateCount, counts.errorCount, counts.renamedCount, counts.skippedCount, counts.unreadableCount);
  // Inserted without escaping, so the reason must hold no quotes or backslashes.
  if (!error.empty()) text += fmt::format(R"(,"error":"{}")", error);
  return text + "}";
}

std::string summary(const ILocalizer& localizer, const JobResult* result) {
  const JobResult counts = result != nullptr ? *result : JobResult{};
  // A recorder flush error replaces the whole summary, counts included; json() does not carry it.
  if (counts.recorderFlushError != 0) return localizer.text(job_summary::kRecorderNotFlushedKey);
  std::string text = job_summary::counts(localizer, counts);
  if (counts.unreadableCount > 0) {
    // The text brings its own separator: languages punctuate it differently.
    text += countText(localizer, kUnreadableKey, counts.unreadableCount);
  }
  return text;
}

int exitStatus(const JobResult* result) {
  return result == nullptr || result->errorCount > 0 || result->unreadableCount > 0 || result->recorderFlushError != 0
             ? 1
             : 0;
}

}  // namespace lunvik::run_result
