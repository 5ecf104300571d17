#include "cli/ProgressBar.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace lunvik {
namespace {

std::size_t columns(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

TEST(ProgressBarTest, RendersWithinTheTerminalWidth) {
  struct Case {
    std::int64_t done, found, bytes;
    std::string file;
    std::size_t width;
    std::string expected;
  };
  const Case cases[] = {
      {0, 0, 0, "", 80, "[------------------------------] 0/0 files  0 B"},
      {1, 4, 1536, "A.DSS", 80, "[#######-----------------------] 1/4 files  1.5 KiB  A.DSS"},
      {4, 4, 3 * 1024 * 1024, "B.DSS", 80, "[##############################] 4/4 files  3.0 MiB  B.DSS"},
      {5, 4, 0, "", 80, "[##############################] 5/4 files  0 B"},
      {1, 2, 0, "LONGNAME.DSS", 40, "[####-----] 1/2 files  0 B  LONGNAME.DS"},
      {1, 2, 0, "x.dss", 20, "1/2 files  0 B  x.d"},
      {1, 2, 0, "x.dss", 5, "1/2 "},
      {1, 2, 0, "x.dss", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    const std::string line = ProgressBar::render(c.done, c.found, c.bytes, c.file, c.width);
    EXPECT_EQ(line, c.expected);
    EXPECT_LT(columns(line), std::max<std::size_t>(c.width, 1));
  }
}

TEST(ProgressBarTest, CutsNamesOnCharacterBoundaries) {
  const std::string line = ProgressBar::render(1, 2, 0, "Diktat-\xC3\xA4\xC3\xB6\xC3\xBC.dss", 36);
  EXPECT_EQ(line, "[####----] 1/2 files  0 B  Diktat-\xC3\xA4");
  EXPECT_EQ(ProgressBar::render(1, 2, 0, "\xC3\xA4\xC3\xB6\xC3\xBC.dss", 32),
            "[###----] 1/2 files  0 B  \xC3\xA4\xC3\xB6\xC3\xBC.d");
}

TEST(ProgressBarTest, FormatsBytes) {
  EXPECT_EQ(ProgressBar::formatBytes(1023), "1023 B");
  EXPECT_EQ(ProgressBar::formatBytes(1024), "1.0 KiB");
  EXPECT_EQ(ProgressBar::formatBytes(200LL * 1024 * 1024), "200.0 MiB");
  EXPECT_EQ(ProgressBar::formatBytes(5LL * 1024 * 1024 * 1024), "5.0 GiB");
}

std::chrono::steady_clock::time_point fakeNow{};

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

std::string drawing(std::int64_t done, std::int64_t found, std::int64_t bytes, const std::string& name) {
  return "\r" + ProgressBar::render(done, found, bytes, name, 60) + "\033[K";
}

TEST(ProgressBarTest, MessagesClearTheBarAndStandAlone) {
  const std::string out = drawn(
      [](ProgressBar& bar) {
        bar.onProgress(0, 2, 0, "A.DSS");
        bar.printLine("Could not download A.DSS");
        bar.onProgress(2, 2, 10, "B.DSS");
        bar.finish();
        bar.printLine("summary");
      },
      true);
  EXPECT_EQ(out, drawing(0, 2, 0, "A.DSS") + "\r\033[KCould not download A.DSS\n" + drawing(2, 2, 10, "B.DSS") +
                     "\r\033[Ksummary\n");
}

TEST(ProgressBarTest, ControlCharactersOfNamesNeverReachTheTerminal) {
  // A file name on a recorder is outside input: an escape sequence in it must not drive the user's terminal.
  EXPECT_EQ(ProgressBar::render(1, 2, 0,
                                "A\x1B]0;title\x07\xC2\x9B"
                                "2J.dss",
                                80),
            "[###############---------------] 1/2 files  0 B  A?]0;title??2J.dss");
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
  EXPECT_EQ(out, drawing(1, 5, 0, "1") + drawing(3, 5, 0, "3") + drawing(5, 5, 0, "5"));
}

}  // namespace
}  // namespace lunvik
