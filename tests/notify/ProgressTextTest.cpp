#include "notify/ProgressText.h"

#include <gtest/gtest.h>

namespace lunvik {
namespace {

TEST(ProgressText, MegabytesRoundDownWithOneDecimalBelowTen) {
  struct Case {
    std::int64_t bytes;
    const char* text;
  };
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

}  // namespace
}  // namespace lunvik
