/*
 * Puts a job's five outcome counts into one localized summary text; unreadableCount and
 * recorderFlushError stay out of it.
 */
#include "download/JobSummary.h"

#include "common/ILocalizer.h"

namespace lunvik::job_summary {

std::string counts(const ILocalizer& localizer, const JobResult& result) {
  // The order here fixes which count fills which placeholder: new, duplicates, failed, renamed,
  // skipped.
  const std::string parts[] = {
      countText(localizer, kNewKey, result.copiedCount), countText(localizer, kDuplicatesKey, result.duplicateCount),
      countText(localizer, kFailedKey, result.errorCount), countText(localizer, kRenamedKey, result.renamedCount),
      countText(localizer, kSkippedKey, result.skippedCount)};
  return fillPlaceholders(localizer.text(kSummaryKey), {parts[0], parts[1], parts[2], parts[3], parts[4]});
}

}  // namespace lunvik::job_summary
