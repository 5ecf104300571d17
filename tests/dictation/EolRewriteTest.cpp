/*
 * Checks how setEOL rewrites the status word of a dictation file on disk while its dates and other
 * bytes stay as they were. The tests write a file, open it and give it fixed dates, then call
 * setEOL and compare the result with what was written. Dates have to be compared before the file
 * is read back, since reading may move the access time.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "DictationFixtures.h"
#include "dictation/SpeechFile.h"
#include "files/FileTime.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

using testing::HeaderFields;

// Access and modification times far from now, with nanoseconds, so that a lost restore cannot go unnoticed.
constexpr struct timespec kAccessed = {1'500'000'000, 987'654'321};
constexpr struct timespec kModified = {1'600'000'000, 123'456'789};

struct EolRewriteTest : ::testing::Test {
  testing::TempDir dir;
  testing::LogCapture log;
  SpeechFile file;

  // Writes the file and opens it; its dates are set afterwards, as reading the header may touch the access time.
  std::string writeAndOpen(const std::string& name, const std::string& bytes) {
    const std::string path = dir / name;
    testing::writeFile(path, bytes);
    file.openFile(path);
    const struct timespec times[2] = {kAccessed, kModified};
    EXPECT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    // Drops the lines logged by opening, so that what remains comes from setEOL.
    log.clear();
    return path;
  }
  static struct stat statOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st;
  }
  static void expectDatesKept(const std::string& path) {
    const struct stat st = statOf(path);
    EXPECT_EQ(FileTime::modifiedOf(st), (FileTime{kModified.tv_sec, kModified.tv_nsec}));
    EXPECT_EQ(FileTime::accessedOf(st), (FileTime{kAccessed.tv_sec, kAccessed.tv_nsec}));
  }
  static std::uint16_t statusWordOf(const std::string& bytes) {
    // Going through uint8_t keeps a byte such as 0xFF from widening to a negative number and
    // setting the upper bits.
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[36]) |
                                      (static_cast<std::uint8_t>(bytes[37]) << 8));
  }
};

TEST_F(EolRewriteTest, RewritesOnlyTheStatusWordAndKeepsTheDates) {
  // Bit 3 (0x0008) marks a dictation as not finished. Setting EOL clears that bit alone, so 0x0108
  // becomes 0x0100; clearing EOL sets it and drops bit 2, so 0x0004 becomes 0x0008 and 0xFFF7
  // becomes 0xFFFB.
  const struct {
    const char* name;
    std::uint16_t before;
    bool EOL;
    std::uint16_t after;
  } cases[] = {
      {"copy.dss", 0x0108, true, 0x0100},  {"copy.dss", 0xFFFF, true, 0xFFF7},  {"copy.ds2", 0x0004, false, 0x0008},
      {"copy.ds2", 0x0000, false, 0x0008}, {"copy.DS2", 0xFFF7, false, 0xFFFB},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.before));
    const std::string original = testing::dssFile({2, 3, c.before, {"Smith"}});
    const std::string path = writeAndOpen(c.name, original);

    EXPECT_TRUE(file.setEOL(c.EOL));
    expectDatesKept(path);  // before reading the file back, which may set the access time

    const std::string now = testing::readFile(path);
    ASSERT_EQ(now.size(), original.size());
    EXPECT_EQ(statusWordOf(now), c.after);
    std::string expected = original;
    expected[36] = static_cast<char>(c.after & 0xFF);
    expected[37] = static_cast<char>(c.after >> 8);
    EXPECT_EQ(now, expected);
    EXPECT_EQ(log.messages(),
              std::vector<std::string>{std::string("Setting EOL flag to ") + (c.EOL ? "true" : "false")});
  }
}

TEST_F(EolRewriteTest, LeavesFilesThatNeedNoChangeUntouched) {
  HeaderFields finished{2, 3, 0x0000, {}};
  HeaderFields otherLicence{2, 5, 0x0008, {}};
  // None of these is rewritten: the first has bit 3 clear already, the second carries licence 5
  // instead of 3, and 100 bytes are too few for a header block. setEOL still returns true, as
  // nothing has failed.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"already-finished.dss", testing::dssFile(finished)},
      {"other-licence.dss", testing::dssFile(otherLicence)},
      {"short.dss", std::string(100, '\0')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = writeAndOpen(c.name, c.bytes);
    EXPECT_TRUE(file.setEOL(true));
    EXPECT_TRUE(log.messages().empty());
    expectDatesKept(path);
    EXPECT_EQ(testing::readFile(path), c.bytes);
  }
}

TEST_F(EolRewriteTest, FileShortenedAfterOpeningIsNotWritten) {
  const std::string path = writeAndOpen("copy.dss", testing::dssFile({2, 3, 0x0008, {}}));
  // One byte less than a header block, though the status word at offset 36 is still there. The
  // object read the whole file earlier, so setEOL has to look at the file again to notice.
  ASSERT_EQ(::truncate(path.c_str(), 511), 0);
  EXPECT_TRUE(file.setEOL(true));
  EXPECT_EQ(statusWordOf(testing::readFile(path)), 0x0008);

  std::filesystem::remove(path);
  // A file that is gone counts as nothing to do, and must not be created.
  EXPECT_TRUE(file.setEOL(true));
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(EolRewriteTest, DatesThatCannotBePutBackAreReported) {
  if (!testing::isRoot()) GTEST_SKIP() << "needs root to act as another user";
  // Anyone may write the file, but only its owner may set its dates.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
  const std::string path = writeAndOpen("copy.dss", testing::dssFile({2, 3, 0x0108, {}}));
  std::filesystem::permissions(path, std::filesystem::perms::all);

  // Only the effective user changes, which lets the process turn back into root right after the
  // call.
  ASSERT_EQ(::seteuid(65534), 0);
  const bool result = file.setEOL(true);
  ASSERT_EQ(::seteuid(0), 0);

  EXPECT_FALSE(result);
  // The flag is written even though the dates could not be restored.
  EXPECT_EQ(statusWordOf(testing::readFile(path)), 0x0100);
  EXPECT_TRUE(log.contains(spdlog::level::err, "Error setting file date back to original: " + path));
}

}  // namespace
}  // namespace lunvik
