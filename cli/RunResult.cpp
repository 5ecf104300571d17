#include "cli/RunResult.h"

#include <fmt/format.h>

#include "common/ILocalizer.h"

namespace lunvik::run_result {

std::string json(const FileCopyResult* result, std::string_view error) {
  const FileCopyResult counts = result != nullptr ? *result : FileCopyResult{};
  std::string text = fmt::format(
      R"({{"copied":{},"duplicates":{},"errors":{},"renamed":{},"skipped":{},"unreadable":{})", counts.copiedCount,
      counts.duplicateCount, counts.errorCount, counts.renamedCount, counts.skippedCount, counts.unreadableCount);
  if (!error.empty()) text += fmt::format(R"(,"error":"{}")", error);
  return text + "}";
}

std::string summary(const ILocalizer& localizer, const FileCopyResult* result) {
  const FileCopyResult counts = result != nullptr ? *result : FileCopyResult{};
  const std::string values[] = {std::to_string(counts.copiedCount), std::to_string(counts.duplicateCount),
                                std::to_string(counts.errorCount), std::to_string(counts.renamedCount),
                                std::to_string(counts.skippedCount)};
  std::string text =
      fillPlaceholders(localizer.text(kSummaryKey), {values[0], values[1], values[2], values[3], values[4]});
  if (counts.unreadableCount > 0) {
    // The text brings its own separator: languages punctuate it differently.
    text += fillPlaceholders(localizer.text(kUnreadableKey), {std::to_string(counts.unreadableCount)});
  }
  return text;
}

int exitStatus(const FileCopyResult* result) {
  return result == nullptr || result->errorCount > 0 || result->unreadableCount > 0 ? 1 : 0;
}

}  // namespace lunvik::run_result
