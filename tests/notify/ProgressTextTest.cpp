/*
 * Checks how the counts of a copy become a line of text, a bar position, and a speed with the time
 * left. The localizers here return fixed patterns, so the expected strings depend on no language.
 * The speed test feeds one ProgressRate samples in rising time, and its later numbers build on the
 * earlier ones, so its steps cannot be reordered.
 */
#include "notify/ProgressText.h"

#include <gtest/gtest.h>

namespace lunvik {
namespace {

TEST(ProgressText, MegabytesRoundDownWithOneDecimalBelowTen) {
  struct Case {
    std::int64_t bytes;
    const char* text;
  };
  // A megabyte is 1'000'000 bytes and digits are cut, not rounded: 9'999'999 gives "9.9", and from
  // 10'000'000 on the decimal goes. Zero and negative counts give a bare "0", but 99'999 gives
  // "0.0". The last row is so near the 64-bit limit that scaling it up before dividing would
  // overflow.
  const Case cases[] = {
      {0, "0"},
      {-5, "0"},
      {99'999, "0.0"},
      {100'000, "0.1"},
      {3'549'999, "3.5"},
      {9'999'999, "9.9"},
      {10'000'000, "10"},
      {119'999'999, "119"},
      {120'000'000, "120"},
      {4'700'000'000, "4700"},
      {9'000'000'000'000'000'000, "9000000000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(megabytesText(c.bytes), c.text);
  }
}

// Returns an unexpected key as it is, so a lookup of the wrong key shows up in the compared text.
class PatternLocalizer final : public ILocalizer {
 public:
  std::string text(std::string_view key) const override {
    return key == kProgressTextKey ? "%1 of %2 files · %3 of %4 MB" : std::string(key);
  }
};

TEST(ProgressText, FillsTheLocalizedLineInOrder) {
  EXPECT_EQ(progressText(PatternLocalizer(), {12, 40, 35'200'000, 120'000'000}), "12 of 40 files · 35 of 120 MB");
}

TEST(ProgressText, BarGoesByBytesElseByFilesAndStaysInRange) {
  struct Case {
    const char* what;
    NotificationProgress progress;
    int permille;
  };
  // In the second row bytes give 30 of 120, so 250, where files would give 500. Files count when
  // the byte total is 0, and 130 of 120 is held at 1000.
  const Case cases[] = {
      {"nothing found yet", {0, 0, 0, 0}, 0},
      {"by bytes, not files", {1, 2, 30, 120}, 250},
      {"sizes unknown: by files", {3, 4, 0, 0}, 750},
      {"done", {40, 40, 120, 120}, 1000},
      {"more done than found", {41, 40, 130, 120}, 1000},
      {"large copies do not overflow", {1, 2, 4'000'000'000'000, 8'000'000'000'000}, 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(progressPermille(c.progress), c.permille);
  }
}

TEST(ProgressRate, SpeedAndTimeLeftFollowTheLatestCopyingOnceKnown) {
  using std::chrono::milliseconds;
  ProgressRate rate;
  const NotificationProgress found{0, 10, 0, 100'000'000};
  rate.sample(milliseconds(0), 0);
  rate.sample(milliseconds(900), 1'800'000);
  EXPECT_FALSE(rate.bytesPerSecond()) << "the first second tells nothing";
  EXPECT_FALSE(rate.timeLeft(found));

  // 2 MB/s for 10 s, then 5 MB/s for 10 s: the speed is the latest 10 s.
  for (int t = 1; t <= 10; ++t) rate.sample(milliseconds(t * 1000), t * 2'000'000LL);
  // Ten seconds brought 20'000'000 bytes, so 2'000'000 a second; the 80'000'000 still to come then
  // take 40 s.
  ASSERT_TRUE(rate.bytesPerSecond());
  EXPECT_DOUBLE_EQ(*rate.bytesPerSecond(), 2'000'000.0);
  NotificationProgress half = found;
  half.bytesDone = 20'000'000;
  EXPECT_EQ(rate.timeLeft(half), std::chrono::seconds(40));
  for (int t = 11; t <= 20; ++t) rate.sample(milliseconds(t * 1000), 20'000'000LL + (t - 10) * 5'000'000LL);
  // From 10 s to 20 s the count went from 20'000'000 to 70'000'000. An average over the whole run
  // would give 3'500'000 instead.
  EXPECT_DOUBLE_EQ(*rate.bytesPerSecond(), 5'000'000.0);
  half.bytesDone = 70'000'000;
  EXPECT_EQ(rate.timeLeft(half), std::chrono::seconds(6));

  NotificationProgress noTotals = half;
  noTotals.bytesTotal = 0;
  EXPECT_FALSE(rate.timeLeft(noTotals)) << "no time left before the totals";

  // A new job counts from nothing again.
  rate.sample(milliseconds(21'000), 0);
  // The count fell from 70'000'000 to 0, so the old samples no longer apply and one new sample
  // gives no speed.
  EXPECT_FALSE(rate.bytesPerSecond());
  rate.restart();
  EXPECT_FALSE(rate.bytesPerSecond());
}

TEST(ProgressRate, TimeLeftRoundsUpToTheSecondThenToTheMinute) {
  class Words final : public ILocalizer {
   public:
    std::string text(std::string_view key) const override {
      if (key == kTimeLeftAndSpeedKey) return "%1 · %2 MB/s";
      if (key == kTimeLeftSecondsKey) return "%1 s";
      if (key == kTimeLeftMinutesKey) return "%1 min";
      if (key == kTimeLeftHoursKey) return "%1 h %2 min";
      return std::string(key);
    }
  };
  struct Case {
    std::optional<std::int64_t> seconds;
    std::int64_t speed;
    const char* text;
  };
  // Up to 59 s the seconds are shown, then minutes rounded up: 61 s gives 2 min. The hour form
  // starts at 3600 s, so 3599 s reads "60 min", and 7261 s rounds up to 122 minutes, or 2 h 2 min.
  // Without a known time the text is empty, even if the speed is known.
  const Case cases[] = {
      {std::nullopt, 1'000'000, ""},
      {0, 4'500'000, "0 s · 4.5 MB/s"},
      {59, 1'000'000, "59 s · 1.0 MB/s"},
      {60, 1'000'000, "1 min · 1.0 MB/s"},
      {61, 12'300'000, "2 min · 12 MB/s"},
      {3599, 1, "60 min · 0.0 MB/s"},
      {3600, 1'000'000, "1 h 0 min · 1.0 MB/s"},
      {7261, 1'000'000, "2 h 2 min · 1.0 MB/s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    NotificationProgress progress{1, 2, 3, 4};
    progress.secondsLeft = c.seconds;
    progress.bytesPerSecond = c.speed;
    EXPECT_EQ(timeLeftAndSpeedText(Words(), progress), c.text);
  }
}

}  // namespace
}  // namespace lunvik
