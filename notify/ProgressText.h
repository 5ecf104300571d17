#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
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

// The key of the line of time left and speed, "About 2 min left · 4.5 MB/s", whose placeholders are the time left
// (one of the kTimeLeft keys filled) and the megabytes per second.
inline constexpr const char* kTimeLeftAndSpeedKey = "PROGRESS_LEFT_@_SPEED_@";
inline constexpr const char* kTimeLeftSecondsKey = "TIME_LEFT_SECONDS_@d";
inline constexpr const char* kTimeLeftMinutesKey = "TIME_LEFT_MINUTES_@d";
inline constexpr const char* kTimeLeftHoursKey = "TIME_LEFT_HOURS_@d_@d";

// A running job's speed and time left, from its bytes copied over time. Times are the caller's clock, so that
// tests give virtual ones. Not thread-safe: the caller orders its calls.
class ProgressRate {
 public:
  // The speed is the average over this much of the latest copying, so that one slow file does not swing it.
  static constexpr std::chrono::milliseconds kWindow{10'000};
  // Nothing is told before the copying has gone on this long: the first block says nothing of the speed.
  static constexpr std::chrono::milliseconds kShortestSpan{1'000};

  void restart();
  void sample(std::chrono::milliseconds at, std::int64_t bytesDone);
  std::optional<double> bytesPerSecond() const;
  // None until the speed is known and the job has reported its totals.
  std::optional<std::chrono::seconds> timeLeft(const NotificationProgress& progress) const;

 private:
  std::deque<std::pair<std::chrono::milliseconds, std::int64_t>> samples_;
};

// "About 2 min left · 4.5 MB/s": rounded up to the second below a minute, to the minute above; empty while unknown.
std::string timeLeftAndSpeedText(const ILocalizer& localizer, const NotificationProgress& progress);

// How far the job is, from 0 to 1000: by bytes once any are known to come, else by files.
int progressPermille(const NotificationProgress& progress);

}  // namespace lunvik
