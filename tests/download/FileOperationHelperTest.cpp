/*
 * Checks three helpers for files and folders against a real temporary directory: reading a
 * modification time, comparing two of them, and creating a folder. Each test looks at the returned
 * answer and at the error lines logged on the way, since a failure has to leave a fixed number of
 * them. The two table-driven tests clear the log capture before each call, so that one case's
 * lines don't count for the next.
 */
#include "download/FileOperationHelper.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DownloadTestSupport.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

struct FileOperationHelperTest : ::testing::Test {
  testing::TempDir dir;
  testing::LogCapture log;
};

TEST_F(FileOperationHelperTest, MissingEntryHasNoDateAndLogsFourLines) {
  const auto missing = dir / "nothing.dss";
  EXPECT_FALSE(FileOperationHelper::fileLastModifiedDate(missing).has_value());
  const auto lines = log.messages(spdlog::level::err);
  // An ASSERT, because the checks below index all four entries and must not run on a shorter list.
  ASSERT_THAT(lines, SizeIs(4));
  EXPECT_EQ(lines[0], "attributesOfItemAtPath of file (" + missing + ") failed");
  EXPECT_EQ(lines[1], "setting renameNeccessary = true;");
  EXPECT_THAT(lines[2], HasSubstr("No such file or directory"));
  EXPECT_THAT(lines[3], HasSubstr(missing));
}

TEST_F(FileOperationHelperTest, DateKeepsNanosecondsOfTheEntryItself) {
  const auto file = dir / "a.dss";
  testing::writeFile(file, "x");
  testing::setModificationTime(file, 1'600'000'000, 123'456'789);
  ASSERT_EQ(::symlink(file.c_str(), (dir / "link.dss").c_str()), 0);
  // The link gets 1 ns where its target has 123,456,789, so an answer that followed the link would
  // show the target's fraction. If this call changed the target instead, the first expectation
  // below would fail.
  testing::setModificationTime(dir / "link.dss", 1'600'000'000, 1);

  EXPECT_EQ(FileOperationHelper::fileLastModifiedDate(file), (FileTime{1'600'000'000, 123'456'789}));
  EXPECT_EQ(FileOperationHelper::fileLastModifiedDate(dir / "link.dss"), (FileTime{1'600'000'000, 1}));
}

TEST_F(FileOperationHelperTest, SameModificationTimeIsExact) {
  struct Case {
    const char* name;
    bool firstExists;
    bool secondExists;
    std::int64_t secondNanoseconds;
    bool same;
    // The two missing cases are not alike: both answer false, but only a missing first file logs.
    std::size_t errorLines;
  };
  const Case cases[] = {
      {"identical to the nanosecond", true, true, 500, true, 0},
      {"differs in the fraction only", true, true, 501, false, 0},
      {"second missing: no lines", true, false, 500, false, 0},
      {"first missing: four lines", false, true, 500, false, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder for each case, or files left by an earlier one would make a "missing" file
    // exist.
    testing::TempDir local;
    const auto first = local / "first.dss";
    const auto second = local / "second.dss";
    if (c.firstExists) {
      testing::writeFile(first, "1");
      testing::setModificationTime(first, 1'700'000'000, 500);
    }
    if (c.secondExists) {
      testing::writeFile(second, "2");
      // Both files share the whole second, so 500 against 501 ns is the only difference a
      // comparison can find.
      testing::setModificationTime(second, 1'700'000'000, c.secondNanoseconds);
    }
    log.clear();
    EXPECT_EQ(FileOperationHelper::isFileModificationTimeIsSame(first, second), c.same);
    const auto lines = log.messages(spdlog::level::err);
    EXPECT_THAT(lines, SizeIs(c.errorLines));
    if (!lines.empty()) {
      EXPECT_EQ(lines[0], "attributesOfItemAtPath of file (" + first + ") failed");
    }
  }
}

TEST_F(FileOperationHelperTest, CreateDirIfNotExist) {
  testing::writeFile(dir / "plain", "file in the way");
  struct Case {
    std::string path;
    bool answer;
    bool logs;
  };
  // In order: a folder that exists already, a new one below an existing parent, one whose parent
  // is missing, and a name taken by a plain file.
  const Case cases[] = {
      {dir.path(), true, false},
      {dir / "Letters", true, false},
      {dir / "missing/child", false, true},
      {dir / "plain", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    log.clear();
    EXPECT_EQ(FileOperationHelper::createDirIfNotExist(c.path), c.answer);
    // Also holds for the failures: "plain" exists, but it is still no directory.
    EXPECT_EQ(std::filesystem::is_directory(c.path), c.answer);
    const auto lines = log.messages(spdlog::level::err);
    if (c.logs) {
      ASSERT_THAT(lines, SizeIs(3));
      EXPECT_EQ(lines[0], "Error creating folder: " + c.path);
    } else {
      EXPECT_THAT(lines, IsEmpty());
    }
  }
  // The failed call must not leave the parent behind, nor touch the file that was in the way.
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
  EXPECT_EQ(testing::readFile(dir / "plain"), "file in the way");
}

}  // namespace
}  // namespace lunvik
