/*
 * Runs the file copier against real files in temporary folders and checks both the error it
 * reports and what is left on disk. A fixture prepares one source with a known size, mode and
 * time. The tests then copy it through copyFileUsing, which forces one data path and one placing
 * path, or through the public FileCopier calls. The matrix tests repeat one expectation for every
 * listed path, so that a fallback cannot behave differently from the preferred way. After a failed
 * copy the destination folder is listed as well, because a leftover temporary would show there and
 * nowhere else.
 */
#include "files/FileCopier.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DownloadTestSupport.h"
#include "common/UniqueFd.h"
#include "files/linux/FileCopyStrategy.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

using testing::patternBytes;

// Turns success into 0, so that one comparison covers both outcomes and a failure prints the errno
// value it got.
int errorOf(const std::optional<PlatformError>& error) { return error ? error->code.value() : 0; }

// The source is 3 MiB and 17 bytes, so the copy ends in a partial block, and its time has a
// nanosecond part that a copy rounded to seconds or microseconds would lose.
struct FileCopierTest : ::testing::Test {
  testing::TempDir dir;
  std::string source = dir / "DICT0001.DSS";
  std::string target = dir / "out";

  void SetUp() override {
    std::filesystem::create_directory(target);
    testing::writeFile(source, patternBytes(3 * 1024 * 1024 + 17, 'a'));
    ::chmod(source.c_str(), 0640);
    // Set after the contents are written, since writing would move the modification time to the
    // present.
    testing::setModificationTime(source, 1'650'000'000, 987'654'321);
  }
};

TEST_F(FileCopierTest, EveryWayCarriesBytesFinalBytesModeAndTimeAndLeavesNoTemporary) {
  using D = FileCopyStrategy::DataPath;
  using P = FileCopyStrategy::PlacePath;
  for (D data : {D::kAutomatic, D::kSendfile, D::kReadWrite}) {
    for (P place : {P::kAutomatic, P::kUnnamedThroughProc, P::kRename, P::kLink, P::kPlaceholder}) {
      SCOPED_TRACE(::testing::Message() << "data " << static_cast<int>(data) << " place " << static_cast<int>(place));
      testing::TempDir out;
      std::int64_t reported = 0;
      // The final bytes go in before the dates: the copy still has the source's time afterwards.
      const auto mark = [](int fd) { return ::pwrite(fd, "Z", 1, 5) == 1 ? 0 : errno; };
      // The callback receives increments, not a running total, so their sum has to equal the file
      // size. The one byte the mark rewrites must not be counted on top.
      FileCopier::Options options{[&](std::int64_t n) { reported += n; }, mark};
      ASSERT_EQ(errorOf(copyFileUsing({data, place}, source, out / "DICT0001.DSS", options)), 0);
      std::string expected = testing::readFile(source);
      expected[5] = 'Z';
      EXPECT_EQ(testing::readFile(out / "DICT0001.DSS"), expected);
      EXPECT_EQ(testing::modificationTimeOf(out / "DICT0001.DSS"), testing::modificationTimeOf(source));
      struct stat st {};
      ASSERT_EQ(::stat((out / "DICT0001.DSS").c_str(), &st), 0);
      // The mask drops the file type bits and leaves the permission bits to compare.
      EXPECT_EQ(st.st_mode & 07777, 0640u);
      EXPECT_EQ(reported, static_cast<std::int64_t>(std::filesystem::file_size(source)));
      EXPECT_THAT(testing::entriesOf(out.path()), ElementsAre("DICT0001.DSS"));
    }
  }
}

// The dangling link is the subtle case: a check that follows links would find nothing there and
// take the name for free. EEXIST is expected for it as for the file and the folder, whichever way
// the copy is put in place.
TEST_F(FileCopierTest, NothingAtTheDestinationIsEverReplaced) {
  ASSERT_EQ(::mkdir((target + "/folder.dss").c_str(), 0755), 0);
  testing::writeFile(target + "/file.dss", "keep me");
  ASSERT_EQ(::symlink("/nonexistent", (target + "/dangling.dss").c_str()), 0);
  using P = FileCopyStrategy::PlacePath;
  for (const char* name : {"folder.dss", "file.dss", "dangling.dss"}) {
    for (P place : {P::kAutomatic, P::kUnnamedThroughProc, P::kRename, P::kLink, P::kPlaceholder}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(errorOf(copyFileUsing({FileCopyStrategy::DataPath::kAutomatic, place}, source, target + "/" + name)),
                EEXIST);
    }
  }
  EXPECT_EQ(testing::readFile(target + "/file.dss"), "keep me");
  EXPECT_THAT(testing::entriesOf(target), ElementsAre("dangling.dss", "file.dss", "folder.dss"));
}

// Each kind of source has its own error, and none may leave an entry in the target. A plain
// blocking open of the pipe would wait for a writer, so this test would hang rather than fail if
// the pipe were opened that way.
TEST_F(FileCopierTest, SourcesThatAreNotPlainFilesAreNotCopied) {
  ASSERT_EQ(::symlink(source.c_str(), (dir / "link.dss").c_str()), 0);
  ASSERT_EQ(::mkfifo((dir / "pipe.dss").c_str(), 0644), 0);
  ASSERT_EQ(::mkdir((dir / "folder.dss").c_str(), 0755), 0);
  struct Case {
    const char* name;
    int error;
  };
  for (const Case& c :
       {Case{"link.dss", ELOOP}, Case{"pipe.dss", EINVAL}, Case{"folder.dss", EISDIR}, Case{"missing.dss", ENOENT}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(errorOf(FileCopier::copyFile(dir / c.name, target + "/" + c.name)), c.error);
  }
  EXPECT_EQ(errorOf(FileCopier::copyFile(source, dir / "no-such-folder/DICT0001.DSS")), ENOENT);
  EXPECT_TRUE(testing::entriesOf(target).empty());
}

// A second attempt at another name reuses the descriptor of the first: the copy is whole though the offset was
// left anywhere, and the offset is not moved.
TEST_F(FileCopierTest, AnOpenSourceIsCopiedWholeWhereverItsOffsetStands) {
  const UniqueFd fd(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat status {};
  ASSERT_EQ(::fstat(fd.get(), &status), 0);
  // Start, middle and end. From the end, a copy that read at the descriptor's own offset would get
  // no bytes at all and produce an empty file.
  const off_t offsets[] = {0, 17, status.st_size};
  for (const off_t offset : offsets) {
    SCOPED_TRACE(offset);
    ASSERT_EQ(::lseek(fd.get(), offset, SEEK_SET), offset);
    const std::string copy = target + "/" + std::to_string(offset) + ".dss";
    ASSERT_EQ(errorOf(FileCopier::copyOpenFile(fd.get(), status, source, copy, {})), 0);
    EXPECT_EQ(testing::readFile(copy), testing::readFile(source));
    // Seeking by 0 from the current position reports the offset without moving it.
    EXPECT_EQ(::lseek(fd.get(), 0, SEEK_CUR), offset);
  }
}

TEST_F(FileCopierTest, LongestNameStillGetsATemporaryBesideIt) {
  // 243 + 2 + 6 + 4 = 255 bytes, the longest name common Linux file systems take, so a temporary
  // named by adding anything to it would be refused. The two bytes in the middle are one UTF-8
  // character.
  const std::string name = std::string(243, 'n') + "\xC3\xA9" + std::string(6, 'x') + ".dss";
  ASSERT_EQ(name.size(), 255u);
  ASSERT_EQ(errorOf(FileCopier::copyFile(source, target + "/" + name)), 0);
  EXPECT_THAT(testing::entriesOf(target), ElementsAre(name));
}

// Four threads copy different sources to one name, 20 rounds for each placing path. One must win,
// the others must get EEXIST, and the file must equal the winner's source in full, so a mixture of
// two sources fails too.
TEST_F(FileCopierTest, RacingCopiesToOneNameLeaveExactlyOneCompleteFile) {
  using P = FileCopyStrategy::PlacePath;
  std::vector<std::string> sources;
  for (char seed : {'k', 'l', 'm', 'n'}) {
    sources.push_back(dir / (std::string("src-") + seed));
    testing::writeFile(sources.back(), patternBytes(256 * 1024, seed));
  }
  for (P place : {P::kAutomatic, P::kUnnamedThroughProc, P::kRename, P::kLink, P::kPlaceholder}) {
    for (int round = 0; round < 20; ++round) {
      testing::TempDir out;
      const auto destination = out / "DICT0001.DSS";
      std::atomic<int> ready{0};
      std::vector<int> errors(sources.size());
      std::vector<std::thread> threads;
      for (std::size_t i = 0; i < sources.size(); ++i) {
        threads.emplace_back([&, i] {
          ++ready;
          // Spins until all four threads have started, so that the copies overlap instead of
          // running one after the other.
          while (ready.load() < static_cast<int>(sources.size())) {
          }
          // Each thread writes its own element and the vector is not resized, so no lock is
          // needed. The results are read after the joins.
          errors[i] = errorOf(copyFileUsing({FileCopyStrategy::DataPath::kAutomatic, place}, sources[i], destination));
        });
      }
      for (auto& t : threads) t.join();
      SCOPED_TRACE(::testing::Message() << "place " << static_cast<int>(place) << " round " << round);
      int winners = 0;
      for (std::size_t i = 0; i < sources.size(); ++i) {
        if (errors[i] == 0) {
          ++winners;
          EXPECT_EQ(testing::readFile(destination), testing::readFile(sources[i]));
        } else {
          EXPECT_EQ(errors[i], EEXIST);
        }
      }
      EXPECT_EQ(winners, 1);
      EXPECT_THAT(testing::entriesOf(out.path()), ElementsAre("DICT0001.DSS"));
    }
  }
}

TEST_F(FileCopierTest, FullDestinationLeavesNothingBehind) {
  if (!testing::isRoot()) GTEST_SKIP() << "mounting a tmpfs needs root";
  // A 1 MiB file system cannot hold the source of just over 3 MiB, so the copy runs out of space
  // part way.
  testing::SmallTmpfs small(dir / "small", "1m");
  ASSERT_TRUE(small.mounted());
  using D = FileCopyStrategy::DataPath;
  for (D data : {D::kAutomatic, D::kSendfile, D::kReadWrite}) {
    SCOPED_TRACE(static_cast<int>(data));
    EXPECT_EQ(errorOf(copyFileUsing({data}, source, small.path() + "/DICT0001.DSS")), ENOSPC);
    EXPECT_TRUE(testing::entriesOf(small.path()).empty());
  }
  // A file that fits crosses the file-system boundary by the fallback.
  testing::writeFile(dir / "small.dss", patternBytes(4096, 'z'));
  ASSERT_EQ(errorOf(FileCopier::copyFile(dir / "small.dss", small.path() + "/small.dss")), 0);
  EXPECT_EQ(testing::readFile(small.path() + "/small.dss"), testing::readFile(dir / "small.dss"));
}

// The source shrinks from 20 MiB to 9 MiB and 5 bytes at the first progress report. This needs a
// file large enough that the first report comes before the whole of it has been copied. The copy
// must then fail with EIO rather than pass off a short file as complete.
TEST_F(FileCopierTest, SourceCutShortWhileCopyingLeavesNothingBehind) {
  testing::writeFile(source, patternBytes(20 * 1024 * 1024, 'c'));
  using D = FileCopyStrategy::DataPath;
  for (D data : {D::kAutomatic, D::kSendfile, D::kReadWrite}) {
    SCOPED_TRACE(static_cast<int>(data));
    bool cut = false;
    FileCopier::Options options;
    options.onBytesCopied = [&](std::int64_t) {
      if (!cut) cut = ::truncate(source.c_str(), 9 * 1024 * 1024 + 5) == 0;
    };
    EXPECT_EQ(errorOf(copyFileUsing({data}, source, target + "/DICT0001.DSS", options)), EIO);
    EXPECT_TRUE(cut);
    EXPECT_TRUE(testing::entriesOf(target).empty());
    // Restores the full length, since the next data path would otherwise start from the file
    // already cut.
    testing::writeFile(source, patternBytes(20 * 1024 * 1024, 'c'));
  }
}

TEST_F(FileCopierTest, SyncReachesEveryFolderUpToTheRoot) {
  std::filesystem::create_directories(target + "/DSS_FLDA/Letters");
  ASSERT_EQ(errorOf(FileCopier::copyFile(source, target + "/DSS_FLDA/Letters/DICT0001.DSS")), 0);
  // The root is given with a trailing slash here and without one below; both forms must be
  // accepted.
  EXPECT_FALSE(FileCopier::syncToDisk(target + "/DSS_FLDA/Letters/DICT0001.DSS", target + "/").has_value());
  const auto missing = FileCopier::syncToDisk(target + "/gone.dss", target);
  ASSERT_TRUE(missing.has_value());
  EXPECT_EQ(missing->code.value(), ENOENT);
}

}  // namespace
}  // namespace lunvik
