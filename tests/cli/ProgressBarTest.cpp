/*
 * Checks how a progress line is fitted to a terminal width, and when such lines are written. The
 * layout tests call the static functions of ProgressBar and compare text. The drawing tests let a
 * bar write to a temporary file under a clock moved by hand, then compare the bytes with lines
 * that render itself produced. They therefore test timing, clearing and numbering, and leave the
 * layout to the first test.
 */
#include "cli/ProgressBar.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace lunvik {
namespace {

// Counts UTF-8 characters by leaving out continuation bytes (10xxxxxx), so "\xC3\x84" counts as
// one. This equals the columns only for characters one column wide.
std::size_t columns(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

TEST(ProgressBarTest, RendersWithinTheTerminalWidthKeepingTheNameOfTheFile) {
  struct Case {
    std::int64_t done, found, bytes;
    std::string file;
    std::int64_t number;
    std::size_t width;
    std::string expected;
  };
  const std::string path = "/media/rec/DSS_FLDA/LONGNAME.DSS";
  // The bar shows done of found, rounded down and capped: 1 of 4 fills 7 of 30 cells, 5 of 4 fills
  // all. The count shows the number of the named file, or done when no file is named.
  const Case cases[] = {
      {0, 0, 0, "", 0, 80, "[------------------------------] 0/0 files  0 B"},
      {1, 4, 1536, "A.DSS", 2, 80, "[#######-----------------------] 2/4 files  1.5 KiB  A.DSS"},
      {4, 4, 3 * 1024 * 1024, "B.DSS", 4, 80, "[##############################] 4/4 files  3.0 MiB  B.DSS"},
      {5, 4, 0, "", 0, 80, "[##############################] 5/4 files  0 B"},
      {1, 2, 0, path, 2, 82, "[###############---------------] 2/2 files  0 B  /media/rec/DSS_FLDA/LONGNAME.DSS"},
      // The bar goes, then the folders' middle, then the bytes, then the middle of the name.
      {1, 2, 0, path, 2, 80, "[###############---------------] 2/2 files  0 B  /media/rec/DSS.../LONGNAME.DSS"},
      {1, 2, 0, path, 2, 60, "[#######-------] 2/2 files  0 B  /media/rec.../LONGNAME.DSS"},
      {1, 2, 0, path, 2, 40, "2/2 files  0 B  /media/.../LONGNAME.DSS"},
      {1, 2, 0, path, 2, 29, "2/2 files  0 B  LONGNAME.DSS"},
      {1, 2, 0, path, 2, 27, "2/2 /media.../LONGNAME.DSS"},
      {1, 2, 0, path, 2, 17, "2/2 LONGNAME.DSS"},
      {1, 2, 0, path, 2, 12, "2/2 LO...SS"},
      {1, 2, 0, "x.dss", 2, 10, "2/2 x.dss"},
      {1, 2, 0, "x.dss", 2, 5, "2/2 "},
      {1, 2, 0, "x.dss", 2, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    const std::string line = ProgressBar::render(c.done, c.found, c.bytes, c.file, c.number, c.width);
    EXPECT_EQ(line, c.expected);
    // The last column stays free: the full line with the long path has 81 columns and fits a width
    // of 82, but at 80 it is cut to 79. The maximum with 1 lets the empty line pass at width 0.
    EXPECT_LT(columns(line), std::max<std::size_t>(c.width, 1));
  }
}

// The limit counts characters, not bytes: the first result has 20 characters in 24 bytes.
TEST(ProgressBarTest, ShortensOnCharacterBoundaries) {
  EXPECT_EQ(ProgressBar::shortenPath("/\xC3\x84rzte/Diktat-\xC3\xA4\xC3\xB6\xC3\xBC.dss", 20),
            "/\xC3\x84.../Diktat-\xC3\xA4\xC3\xB6\xC3\xBC.dss");
  EXPECT_EQ(ProgressBar::shortenPath("/a/\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA4\xC3\xB6\xC3\xBC.dss", 9),
            "\xC3\xA4\xC3\xB6\xC3\xBC...dss");
  // Two columns have no room for the dots, so just the end of the name is left.
  EXPECT_EQ(ProgressBar::shortenPath("/a/\xC3\xA4\xC3\xB6.dss", 2), "ss");
}

TEST(ProgressBarTest, FormatsBytes) {
  EXPECT_EQ(ProgressBar::formatBytes(1023), "1023 B");
  EXPECT_EQ(ProgressBar::formatBytes(1024), "1.0 KiB");
  EXPECT_EQ(ProgressBar::formatBytes(200LL * 1024 * 1024), "200.0 MiB");
  // The product is 5368709120, too large for a 32-bit int, hence the LL.
  EXPECT_EQ(ProgressBar::formatBytes(5LL * 1024 * 1024 * 1024), "5.0 GiB");
}

// Shared by the drawing tests and never set back, so a test may rely on time differences only, not
// on a starting value.
std::chrono::steady_clock::time_point fakeNow{};

// The inner scope destroys the bar before its file is closed, and closing flushes what stdio has
// buffered, so the read sees all of it.
std::string drawn(const std::function<void(ProgressBar&)>& use, bool enabled) {
  testing::TempDir dir;
  const std::string path = dir / "err";
  std::FILE* file = std::fopen(path.c_str(), "w");
  {
    ProgressBar bar(file, enabled, 60, [] { return fakeNow; });
    use(bar);
  }
  std::fclose(file);
  return testing::readFile(path);
}

// The carriage return goes back to the line's start, and "\033[K" erases what a longer earlier
// drawing left behind the new one.
std::string drawing(std::int64_t done, std::int64_t found, std::int64_t bytes, const std::string& name,
                    std::int64_t number) {
  return "\r" + ProgressBar::render(done, found, bytes, name, number, 60) + "\033[K";
}

TEST(ProgressBarTest, MessagesClearTheBarAndStandAlone) {
  const std::string out = drawn(
      [](ProgressBar& bar) {
        bar.onProgress(0, 2, 0, "A.DSS");
        bar.printLine("Could not download A.DSS");
        bar.onProgress(2, 2, 10, "B.DSS");
        bar.finish();
        // A single clearing is expected before the summary: finish and the message after it must
        // not both write one.
        bar.printLine("summary");
      },
      true);
  EXPECT_EQ(out, drawing(0, 2, 0, "A.DSS", 1) + "\r\033[KCould not download A.DSS\n" + drawing(2, 2, 10, "B.DSS", 2) +
                     "\r\033[Ksummary\n");
}

// Each control character becomes one question mark, also the two-byte \xC2\x9B. The literal is
// split before "2J" because the hex escape would otherwise take in the 2.
TEST(ProgressBarTest, ControlCharactersOfNamesNeverReachTheTerminal) {
  // A file name on a recorder is outside input: an escape sequence in it must not drive the user's terminal.
  EXPECT_EQ(ProgressBar::render(1, 2, 0,
                                "A\x1B]0;title\x07\xC2\x9B"
                                "2J.dss",
                                2, 80),
            "[###############---------------] 2/2 files  0 B  A?]0;title??2J.dss");
  const std::string out =
      drawn([](ProgressBar& bar) { bar.printLine("Could not download \x1B[2JA\r\n.DSS \xC3\xA4"); }, false);
  EXPECT_EQ(out, "Could not download ?[2JA??.DSS \xC3\xA4\n");
}

TEST(ProgressBarTest, DrawsNothingWhenOff) {
  const std::string out = drawn(
      [](ProgressBar& bar) {
        bar.onProgress(0, 2, 0, "A.DSS");
        bar.printLine("message");
        bar.finish();
      },
      false);
  EXPECT_EQ(out, "message\n");
}

// The limit is inclusive: 99 ms after the last drawing is too soon, 100 ms is enough. A skipped
// state is dropped, not drawn later.
TEST(ProgressBarTest, RedrawsAtMostEveryTenthOfASecondButAlwaysTheEnd) {
  using std::chrono::milliseconds;
  const std::string out = drawn(
      [](ProgressBar& bar) {
        bar.onProgress(1, 5, 0, "1");  // first: drawn
        fakeNow += milliseconds(99);
        bar.onProgress(2, 5, 0, "2");  // too soon
        fakeNow += milliseconds(1);
        bar.onProgress(3, 5, 0, "3");  // drawn
        bar.onProgress(5, 5, 0, "5");  // the end of what is known: drawn at once
      },
      true);
  EXPECT_EQ(out, drawing(1, 5, 0, "1", 2) + drawing(3, 5, 0, "3", 4) + drawing(5, 5, 0, "5", 5));
}

// onProgress gets no file number, so the bar derives it: (0, A) gives 1, (1, A) stays 1 because A
// itself is now done, and (1, B) gives 2 for the new name. Steps of 100 ms keep the redraw limit
// from hiding one.
TEST(ProgressBarTest, CountsTheFileItNamesFromItsStartToItsEnd) {
  using std::chrono::milliseconds;
  const std::string out = drawn(
      [](ProgressBar& bar) {
        const std::pair<std::int64_t, const char*> steps[] = {{0, "A"}, {1, "A"}, {1, "B"}, {1, "B"}, {2, "B"}};
        for (const auto& [done, name] : steps) {
          fakeNow += milliseconds(100);
          bar.onProgress(done, 2, 0, name);
        }
      },
      true);
  EXPECT_EQ(out, drawing(0, 2, 0, "A", 1) + drawing(1, 2, 0, "A", 1) + drawing(1, 2, 0, "B", 2) +
                     drawing(1, 2, 0, "B", 2) + drawing(2, 2, 0, "B", 2));
  // Both sides above come from render, so this checks separately that the text really says 2/2
  // while one file is done.
  EXPECT_NE(drawing(1, 2, 0, "B", 2).find("2/2 files"), std::string::npos);
}

}  // namespace
}  // namespace lunvik
