/*
 * Runs the download program as a separate process and checks the history it keeps, through its
 * --history output, its messages and the files it leaves. The fixture puts two dictations in a
 * recorder folder and points the program's home and XDG folders into a temporary directory. Runs
 * within a test therefore share one history, while the download folder can be emptied without
 * touching it. The tests cover listing and limiting the history, --once relying on it, and
 * downloads going on when it cannot be used.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProgramRunner.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::writeFile;

// A finished Norvane DSS dictation with Keyword1 "Smith", dated in the past.
void writeDictation(const std::string& path, char fill) {
  fs::create_directories(fs::path(path).parent_path());
  // 3024 bytes: the first 1024 are zeroed next as the header, the other 2000 keep the fill
  // character, which gives the two dictations different contents.
  std::string bytes(1024 + 2000, fill);
  std::fill(bytes.begin(), bytes.begin() + 1024, '\0');
  bytes[0] = 2;
  bytes[8] = 3;
  // Replaces five bytes with five, so the size and the later offsets stay as they are; the zeros
  // that follow end the text.
  bytes.replace(606, 5, "Smith");
  writeFile(path, bytes);
  // Access and modification time, set after writing because writing would change them. 1600000000
  // seconds is 2020-09-13T12:26:40Z, and the 5 nanoseconds show whether the history keeps the full
  // precision.
  const timespec times[2] = {{1600000000, 5}, {1600000000, 5}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

std::size_t lineCount(const std::string& text) {
  // Counts newlines, so a last line without one would not be counted.
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Each test has a home of its own, and so a download history of its own.
class CliHistoryTest : public ::testing::Test {
 protected:
  testing::ProgramResult run(const std::vector<std::string>& args) {
    // The fixed language and time zone keep the messages and dates the same on any machine.
    return testing::runProgram(LUNVIK_DOWNLOAD_PROGRAM, args,
                               {{"HOME", home_.path()},
                                {"XDG_CONFIG_HOME", home_ / "config"},
                                {"XDG_STATE_HOME", home_ / "state"},
                                {"XDG_DATA_HOME", home_ / "data"},
                                {"LANG", "C"},
                                {"LC_ALL", "C"},
                                {"TZ", "UTC"}});
  }
  std::string path(const std::string& name) const { return work_ / name; }
  std::string historyFile() const { return home_ / "data/lunvik/history.sqlite3"; }
  void SetUp() override {
    writeDictation(path("rec/A.DSS"), 'a');
    writeDictation(path("rec/DSS_FLDA/B.DSS"), 'b');
    fs::create_directory(path("out"));
  }

  // Apart from work_, so that a test can delete the downloads and keep the history.
  testing::TempDir home_;
  testing::TempDir work_;
};

TEST_F(CliHistoryTest, EveryRunIsInTheHistoryNewestFirst) {
  ASSERT_EQ(run({"--mode", "all", "--to", path("out"), path("rec")}).status, 0);
  // The copies from the first run are still in place, so this one finds two duplicates.
  ASSERT_EQ(run({"--mode", "all", "--to", path("out"), path("rec")}).status, 0);
  EXPECT_TRUE(fs::exists(historyFile()));

  const auto json = run({"--history", "--json"});
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.err, "");
  // Two runs of two dictations each. Both entries of the second run are duplicates, so the first
  // line must be one whichever file was handled last.
  ASSERT_EQ(lineCount(json.out), 4u) << json.out;
  const std::string newest = json.out.substr(0, json.out.find('\n'));
  EXPECT_NE(newest.find("\"outcome\":\"duplicate\""), std::string::npos) << newest;
  EXPECT_NE(json.out.find("\"dictation\":\"DSS_FLDA/B.DSS\""), std::string::npos);
  EXPECT_NE(json.out.find("\"copy\":\"" + path("out/DSS_FLDA/B.DSS") + "\""), std::string::npos);
  EXPECT_NE(json.out.find("\"keywords\":[\"Smith\",\"\",\"\",\"\",\"\"]"), std::string::npos);
  EXPECT_NE(json.out.find("\"recorderKind\":\"folder\""), std::string::npos);
  // The time set by writeDictation: 1600000000 seconds times 1000000000, plus 5.
  EXPECT_NE(json.out.find("\"modified\":\"2020-09-13T12:26:40Z\",\"modifiedNs\":1600000000000000005"),
            std::string::npos);
  EXPECT_NE(json.out.find("\"hash\":null"), std::string::npos);

  const auto limited = run({"--history", "--limit", "1"});
  EXPECT_EQ(limited.status, 0);
  ASSERT_EQ(lineCount(limited.out), 2u) << limited.out;  // the heading and one row
  // rfind from position 0 matches only at the start, so this checks that the heading comes first.
  EXPECT_EQ(limited.out.rfind("WHEN", 0), 0u) << limited.out;
  EXPECT_NE(limited.out.find("duplicate"), std::string::npos);
  EXPECT_NE(limited.out.find("Smith"), std::string::npos);

  EXPECT_EQ(lineCount(run({"--history", "--since", "2999-01-01"}).out), 1u) << "the heading alone";
  EXPECT_EQ(lineCount(run({"--history", "--json", "--since", "2000-01-01"}).out), 4u);
}

// The typist moved the dictations out of the download folder; they are still on the recorder.
TEST_F(CliHistoryTest, OnceDoesNotCopyAgainWhatWasDownloadedBeforeAndTheDryRunSaysWhen) {
  ASSERT_EQ(run({"--mode", "all", "--to", path("out"), path("rec")}).status, 0);
  // With the copies gone, only the history can tell that the dictations were downloaded.
  fs::remove_all(path("out"));
  fs::create_directory(path("out"));

  const auto dryRun = run({"--once", "--dry-run", "--mode", "all", "--to", path("out"), path("rec")});
  EXPECT_EQ(dryRun.status, 0) << dryRun.err;
  EXPECT_NE(dryRun.out.find("already downloaded: " + path("rec/A.DSS") + " on "), std::string::npos) << dryRun.out;
  EXPECT_NE(dryRun.out.find(" to " + path("out/A.DSS")), std::string::npos) << dryRun.out;

  const auto once = run({"--once", "--delete", "--json", "--mode", "all", "--to", path("out"), path("rec")});
  EXPECT_EQ(once.status, 0) << once.err;
  // Both count as duplicates although the download folder is empty, and nothing is copied.
  EXPECT_EQ(once.out, "{\"copied\":0,\"duplicates\":2,\"errors\":0,\"renamed\":0,\"skipped\":0,\"unreadable\":0}\n");
  EXPECT_FALSE(fs::exists(path("out/A.DSS")));
  EXPECT_FALSE(fs::exists(path("out/DSS_FLDA/B.DSS")));
  // --delete was given, yet being in the history is not enough to delete an original.
  EXPECT_TRUE(fs::exists(path("rec/A.DSS"))) << "its copy is gone: the original stays";

  // Without --once the history does not hold a download back: both dictations are copied again.
  const auto again = run({"--mode", "all", "--to", path("out"), path("rec")});
  EXPECT_NE(again.out.find("2 new"), std::string::npos) << again.out;
}

// Whatever is wrong with the history, the download goes on, with one warning.
TEST_F(CliHistoryTest, ABrokenHistoryNeverStopsADownload) {
  fs::create_directories(fs::path(historyFile()).parent_path());
  // Not a database, so it cannot be opened as one.
  writeFile(historyFile(), std::string(5000, 'x'));
  const auto damaged = run({"--mode", "all", "--to", path("out"), path("rec")});
  EXPECT_EQ(damaged.status, 0);
  EXPECT_EQ(lineCount(damaged.err), 1u) << damaged.err;
  EXPECT_NE(damaged.err.find("was damaged: it was moved to " + historyFile() + ".corrupt-"), std::string::npos)
      << damaged.err;
  EXPECT_TRUE(fs::exists(path("out/A.DSS")));
  // The damaged file was moved aside, and the two dictations of this run are in the new one.
  EXPECT_EQ(lineCount(run({"--history", "--json"}).out), 2u) << "a new history holds this run";

  fs::remove(historyFile());
  // SQLite may keep these two files beside a database; remove() merely returns false if they are
  // absent.
  fs::remove(historyFile() + "-wal");
  fs::remove(historyFile() + "-shm");
  // The link's target does not exist. Had the program opened the history through the link, SQLite
  // would have created it, which the check for "elsewhere" would show.
  fs::create_symlink(path("elsewhere"), historyFile());
  // Emptied so that A.DSS found afterwards can only come from the next run.
  fs::remove_all(path("out"));
  fs::create_directory(path("out"));
  const auto linked = run({"--mode", "all", "--to", path("out"), path("rec")});
  EXPECT_EQ(linked.status, 0);
  EXPECT_NE(linked.err.find("symbolic link"), std::string::npos) << linked.err;
  EXPECT_TRUE(fs::exists(path("out/A.DSS")));
  EXPECT_FALSE(fs::exists(path("elsewhere")));

  const auto history = run({"--history"});
  // A download can do without the history and ends with 0; listing it has nothing else to show, so
  // the same link is an error here.
  EXPECT_EQ(history.status, 1);
  EXPECT_NE(history.err.find("symbolic link"), std::string::npos);
}

}  // namespace
}  // namespace lunvik
