#include "notify/ProgressText.h"

#include <algorithm>

namespace lunvik {

namespace {
constexpr std::int64_t kMegabyte = 1'000'000;
constexpr std::int64_t kTenthOfMegabyte = kMegabyte / 10;
}  // namespace

std::string megabytesText(std::int64_t bytes) {
  bytes = std::max<std::int64_t>(bytes, 0);
  if (bytes == 0) return "0";
  if (bytes >= 10 * kMegabyte) return std::to_string(bytes / kMegabyte);
  const std::int64_t tenths = bytes / kTenthOfMegabyte;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string progressText(const ILocalizer& localizer, const NotificationProgress& progress) {
  return fillPlaceholders(localizer.countedText(kProgressTextKey, progress.filesTotal),
                          {std::to_string(progress.filesDone), std::to_string(progress.filesTotal),
                           megabytesText(progress.bytesDone), megabytesText(progress.bytesTotal)});
}

int progressPermille(const NotificationProgress& progress) {
  const bool byBytes = progress.bytesTotal > 0;
  const std::int64_t done = byBytes ? progress.bytesDone : progress.filesDone;
  const std::int64_t total = byBytes ? progress.bytesTotal : progress.filesTotal;
  if (total <= 0) return 0;
  // In floating point: a byte count times 1000 could overflow.
  const double fraction = static_cast<double>(std::clamp<std::int64_t>(done, 0, total)) / static_cast<double>(total);
  return static_cast<int>(fraction * 1000.0);
}

}  // namespace lunvik
