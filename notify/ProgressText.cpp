/*
 * Turns a job's raw counts into the panel's progress line, its time and speed line and its bar
 * position, and works out speed and time left from byte counts taken over time. ProgressRate holds
 * the only state, a sliding run of samples that bytesPerSecond and timeLeft read. The text
 * functions are stateless and take speed and time left from the NotificationProgress they are
 * given, not from a ProgressRate.
 */
#include "notify/ProgressText.h"

#include <algorithm>
#include <cmath>

namespace lunvik {

namespace {
constexpr std::int64_t kMegabyte = 1'000'000;
constexpr std::int64_t kTenthOfMegabyte = kMegabyte / 10;
}  // namespace

std::string megabytesText(std::int64_t bytes) {
  bytes = std::max<std::int64_t>(bytes, 0);
  if (bytes == 0) return "0";
  if (bytes >= 10 * kMegabyte) return std::to_string(bytes / kMegabyte);
  // Whole tenths by integer division: 9,990,000 bytes are 99 tenths and read "9.9", never "10.0".
  const std::int64_t tenths = bytes / kTenthOfMegabyte;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string progressText(const ILocalizer& localizer, const NotificationProgress& progress) {
  return fillPlaceholders(localizer.countedText(kProgressTextKey, progress.filesTotal),
                          {std::to_string(progress.filesDone), std::to_string(progress.filesTotal),
                           megabytesText(progress.bytesDone), megabytesText(progress.bytesTotal)});
}

void ProgressRate::restart() { samples_.clear(); }

// Trimming keeps one sample at least kWindow old as the base once there is one. With samples at 0,
// 4, 11 and 15 s, the last drops 0 but keeps 4, so the average spans 11 s.
void ProgressRate::sample(std::chrono::milliseconds at, std::int64_t bytesDone) {
  // A restarted count (a new job) or a clock that went back starts over.
  if (!samples_.empty() && (bytesDone < samples_.back().second || at < samples_.back().first)) samples_.clear();
  samples_.emplace_back(at, bytesDone);
  while (samples_.size() > 2 && samples_.back().first - samples_[1].first >= kWindow) samples_.pop_front();
}

std::optional<double> ProgressRate::bytesPerSecond() const {
  if (samples_.size() < 2) return std::nullopt;
  const auto span = samples_.back().first - samples_.front().first;
  // Also keeps a span of zero out of the division below.
  if (span < kShortestSpan) return std::nullopt;
  const auto bytes = samples_.back().second - samples_.front().second;
  return static_cast<double>(bytes) * 1000.0 / static_cast<double>(span.count());
}

std::optional<std::chrono::seconds> ProgressRate::timeLeft(const NotificationProgress& progress) const {
  const std::optional<double> speed = bytesPerSecond();
  // A stalled copy has speed 0, which would divide by zero, so it counts as unknown.
  if (!speed || *speed <= 0.0 || progress.bytesTotal <= 0) return std::nullopt;
  const auto left = static_cast<double>(std::max<std::int64_t>(progress.bytesTotal - progress.bytesDone, 0));
  return std::chrono::seconds(static_cast<std::int64_t>(std::ceil(left / *speed)));
}

std::string timeLeftAndSpeedText(const ILocalizer& localizer, const NotificationProgress& progress) {
  if (!progress.secondsLeft || !progress.bytesPerSecond) return {};
  const std::int64_t seconds = std::max<std::int64_t>(*progress.secondsLeft, 0);
  std::string left;
  if (seconds < 60) {
    left = fillPlaceholders(localizer.text(kTimeLeftSecondsKey), {std::to_string(seconds)});
  } else if (seconds < 3600) {
    left = fillPlaceholders(localizer.text(kTimeLeftMinutesKey), {std::to_string((seconds + 59) / 60)});
  } else {
    // Rounded to minutes before the split, so that a carry reaches the hours: 7,150 s become 120
    // minutes, so 2 h 0 min, not 1 h 60.
    const std::int64_t minutes = (seconds + 59) / 60;
    left = fillPlaceholders(localizer.text(kTimeLeftHoursKey),
                            {std::to_string(minutes / 60), std::to_string(minutes % 60)});
  }
  return fillPlaceholders(localizer.text(kTimeLeftAndSpeedKey), {left, megabytesText(*progress.bytesPerSecond)});
}

int progressPermille(const NotificationProgress& progress) {
  const bool byBytes = progress.bytesTotal > 0;
  const std::int64_t done = byBytes ? progress.bytesDone : progress.filesDone;
  const std::int64_t total = byBytes ? progress.bytesTotal : progress.filesTotal;
  if (total <= 0) return 0;
  // In floating point: a byte count times 1000 could overflow.
  const double fraction = static_cast<double>(std::clamp<std::int64_t>(done, 0, total)) / static_cast<double>(total);
  // Truncated, so 1,999 of 2,000 gives 999 and not yet a full bar.
  return static_cast<int>(fraction * 1000.0);
}

}  // namespace lunvik
