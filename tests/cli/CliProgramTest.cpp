/*
 * Starts the lunvik-download program against recorder trees built on disk and checks its exit
 * status, its two output streams and the files it leaves. writeDictation makes the recordings, the
 * fixture gives the runs a home and settings store of their test's own, and json and numbersIn
 * state the expected counts. Simple cases run the program directly. Others put strace around it,
 * to kill it or fail a system call at a chosen step or to read the calls it made, or mount ext4,
 * tmpfs or FUSE folders; those skip themselves when root or a tool is missing.
 */
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ProgramRunner.h"
#include "support/ScopedMount.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::writeFile;

// What a test chooses about a recording's header; the rest is fixed by dssBytes. By default a
// dictation is finished and has no keywords, so that the eol mode takes it.
struct Dictation {
  bool eol = true;
  std::string keyword1;
  std::string keyword2;
};

// A DSS file of a Norvane recorder: two header blocks, then some audio bytes that differ from file to file.
std::string dssBytes(const Dictation& d, char fill) {
  std::string bytes(1024 + 3000, fill);
  std::fill(bytes.begin(), bytes.begin() + 1024, '\0');
  bytes[0] = 2;
  bytes[8] = 3;  // licence id 3, little-endian
  // The value 0x08 marks a dictation that is not finished, and zero is the EOL mark, which the
  // program writes into its copies at this same place.
  bytes[36] = d.eol ? 0x00 : 0x08;
  // Each replacement is as long as the text it puts in, so nothing after it moves. Keyword1 starts
  // at 606 and Keyword2 at 666: a first keyword of more than 60 bytes would run into the place of
  // the second.
  bytes.replace(606, d.keyword1.size(), d.keyword1);
  bytes.replace(666, d.keyword2.size(), d.keyword2);
  return bytes;
}

// Creates the missing folders of the path too. The audio byte is taken from the length of the
// path, so paths of equal length get equal audio: one of 30 characters is filled with 'e', since
// 30 % 26 is 4. A failed assertion in here ends this helper only, and the calling test goes on.
void writeDictation(const std::string& path, const Dictation& d = {}) {
  fs::create_directories(fs::path(path).parent_path());
  writeFile(path, dssBytes(d, static_cast<char>('a' + path.size() % 26)));
  // A fixed time in the past, so that a copy keeping it is told from a fresh one.
  const timespec times[2] = {{1600000000, 123456789}, {1600000000, 123456789}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Reads the five counts out of a summary line whatever its words: "4 new, 0 already there, 0
// failed, 0 renamed, 0 skipped" gives 4, 0, 0, 0, 0. A count not found stays -1. Signs are not
// read. A line with more or fewer than five numbers fails the test, as one that also tells of
// unreadable folders would.
std::array<long long, 5> numbersIn(const std::string& line) {
  std::array<long long, 5> numbers{-1, -1, -1, -1, -1};
  std::size_t count = 0;
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] < '0' || line[i] > '9') {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
    // Numbers past the fifth are counted but not stored, so that the check at the end still sees
    // them.
    if (count < numbers.size()) numbers[count] = std::stoll(line.substr(i, end - i));
    ++count;
    i = end;
  }
  EXPECT_EQ(count, 5u) << line;
  return numbers;
}

// The whole of standard output for a --json run without an error reason, line end included.
// Comparing it as one text also fixes the order of the members and that nothing else is printed.
std::string json(int copied, int duplicates, int errors, int renamed, int skipped, int unreadable = 0) {
  return "{\"copied\":" + std::to_string(copied) + ",\"duplicates\":" + std::to_string(duplicates) +
         ",\"errors\":" + std::to_string(errors) + ",\"renamed\":" + std::to_string(renamed) +
         ",\"skipped\":" + std::to_string(skipped) + ",\"unreadable\":" + std::to_string(unreadable) + "}\n";
}

// Each test has a home of its own, so that the settings store and the log are its own too.
class CliProgramTest : public ::testing::Test {
 protected:
  // Home, settings, state and data folders lie in the test's own directory, and the C locale keeps
  // the messages in English. The last parameter asks for a run on a terminal, where the program
  // draws its progress.
  testing::ProgramResult run(const std::vector<std::string>& args, bool terminal = false) {
    return testing::runProgram(LUNVIK_DOWNLOAD_PROGRAM, args,
                               {{"HOME", home_.path()},
                                {"XDG_CONFIG_HOME", home_ / "config"},
                                {"XDG_STATE_HOME", home_ / "state"},
                                {"XDG_DATA_HOME", home_ / "data"},
                                {"LANG", "C"},
                                {"LC_ALL", "C"}},
                               terminal);
  }
  std::string storeFile() const { return home_ / "config/Lunvik/Lunvik.conf"; }
  // An empty argument leaves a store with its group heading but no setting, so that the registered
  // defaults apply.
  void storeSettings(const std::string& lines) {
    fs::create_directories(home_ / "config/Lunvik");
    writeFile(storeFile(), "[General]\n" + lines);
  }
  std::string path(const std::string& name) const { return work_ / name; }

  // googletest builds a new fixture for each test, so neither folder carries anything over from
  // one test to the next.
  testing::TempDir home_;
  testing::TempDir work_;
};

// Refused arguments end with status 2, which keeps them apart from the 1 of a run that started and
// failed.
TEST_F(CliProgramTest, BadUsageGivesOneLineAndWhereToLook) {
  const std::vector<std::string> cases[] = {
      {}, {"--bogus", "rec"}, {"--mode", "fast", "rec"}, {"--subfolders", "5", "rec"}, {"rec", "--to"}};
  for (const auto& args : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const auto result = run(args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    const std::string firstLine = result.err.substr(0, result.err.find('\n'));
    EXPECT_EQ(firstLine.rfind("lunvik-download: ", 0), 0u) << result.err;
    // What follows the first line must be this hint alone, so the whole message takes up exactly
    // two lines.
    EXPECT_EQ(result.err.substr(firstLine.size() + 1), "Try 'lunvik-download --help' for more information.\n");
  }
  // The refused calls have not created a settings store.
  EXPECT_FALSE(fs::exists(storeFile()));
}

// An option line has two spaces and a dash, then at least two spaces before its text; a
// continuation has three or more spaces in front. In a line "  --json   Print" the search for a
// double space from index 2 stops at 8, and the text starts at column 11. The first such line sets
// the column that the others must match.
TEST_F(CliProgramTest, HelpFitsEightyColumnsWithItsOptionsAligned) {
  const auto help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out.rfind("Usage: lunvik-download [OPTIONS] SOURCE...\n", 0), 0u);
  std::istringstream lines(help.out);
  std::size_t column = 0;
  int options = 0;
  for (std::string line; std::getline(lines, line);) {
    SCOPED_TRACE(line);
    EXPECT_LT(line.size(), 80u);
    EXPECT_EQ(line.find('\t'), std::string::npos);
    // Lines of other shapes, such as the usage line at the top, take no part in the alignment.
    if (line.rfind("  -", 0) != 0 && line.rfind("   ", 0) != 0) continue;
    // An option's text, and each line continuing it, starts at the one column of all options.
    const std::size_t text =
        line.rfind("  -", 0) == 0 ? line.find_first_not_of(' ', line.find("  ", 2)) : line.find_first_not_of(' ');
    // Zero stands for a column not yet known; an option's text cannot start there, as its line
    // begins with spaces.
    if (column == 0) column = text;
    EXPECT_EQ(text, column);
    ++options;
  }
  // Without this a help text in which no line matched the two shapes would pass unchecked.
  EXPECT_GT(options, 8);
}

TEST_F(CliProgramTest, VersionIsTheProjectVersion) {
  const auto version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  // LUNVIK_VERSION is a string literal that the compiler joins to its neighbours, so the test
  // follows the version it was built with.
  EXPECT_EQ(version.out, "lunvik-download " LUNVIK_VERSION "\n");
  EXPECT_EQ(version.err, "");
}

// The first run copies four recordings, those in subfolders and one with a lower-case extension
// included, and leaves the text file and the originals alone. The second run over the same folders
// must recognise each copy and count it as already there.
TEST_F(CliProgramTest, DownloadsTheTreeKeepsTheOriginalsAndKnowsItAgain) {
  writeDictation(path("rec/A.DSS"));
  writeFile(path("rec/A.DSS.xml"), "<side/>");
  writeDictation(path("rec/B.DSS"), {.eol = false, .keyword1 = "", .keyword2 = ""});
  writeDictation(path("rec/DSS_FLDA/C.DSS"));
  writeDictation(path("rec/DSS_FLDB/D.ds2"));
  writeFile(path("rec/notes.txt"), "not a dictation");
  fs::create_directory(path("out"));

  // The registered default deletes after download; the command line deletes only when asked.
  const auto first = run({"--mode", "all", "--to", path("out"), "--json", path("rec")});
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, json(4, 0, 0, 0, 0));
  // With --json standard output holds the JSON alone, and the summary line goes to standard error.
  EXPECT_EQ(numbersIn(first.err), (std::array<long long, 5>{4, 0, 0, 0, 0}));
  for (const char* name : {"A.DSS", "B.DSS", "DSS_FLDA/C.DSS", "DSS_FLDB/D.ds2"}) {
    SCOPED_TRACE(name);
    const std::string copy = path(std::string("out/") + name);
    const std::string original = path(std::string("rec/") + name);
    std::string expected = readFile(original);
    expected[36] = 0x00;  // every copy is marked EOL
    EXPECT_TRUE(readFile(copy) == expected);
    // The copy takes over the date of its original. The program tells by the date whether a file
    // of that name is the same recording, so a fresh date here would break the second run below.
    EXPECT_EQ(fs::last_write_time(copy), fs::last_write_time(original));
  }
  // The mark goes into the copy alone: the recorder's own file still says that it is unfinished.
  EXPECT_EQ(readFile(path("rec/B.DSS"))[36], 0x08);
  EXPECT_TRUE(fs::exists(path("rec/A.DSS")));
  EXPECT_TRUE(fs::exists(path("rec/A.DSS.xml")));
  EXPECT_FALSE(fs::exists(path("out/notes.txt")));

  const auto again = run({"--mode", "all", "--to", path("out"), path("rec")});
  EXPECT_EQ(again.status, 0) << again.err;
  // Without --json the summary is on standard output. As no terminal is attached, no progress is
  // drawn: standard error stays empty and the output is a single line without a percentage.
  EXPECT_EQ(again.err, "");
  ASSERT_EQ(std::count(again.out.begin(), again.out.end(), '\n'), 1) << again.out;
  EXPECT_EQ(again.out.find('%'), std::string::npos) << again.out;
  EXPECT_EQ(numbersIn(again.out), (std::array<long long, 5>{0, 4, 0, 0, 0}));
}

// The side file beside a recording is deleted together with its original, yet it is not copied:
// the download folder receives the recordings alone.
TEST_F(CliProgramTest, DeleteRemovesTheOriginalsAndTheirSideFiles) {
  writeDictation(path("rec/A.DSS"));
  writeFile(path("rec/A.DSS.xml"), "<side/>");
  writeDictation(path("rec/DSS_FLDC/B.DSS"));
  fs::create_directory(path("out"));

  const auto result = run({"--mode", "all", "--delete", "--to", path("out"), "--json", path("rec")});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, json(2, 0, 0, 0, 0));
  EXPECT_FALSE(fs::exists(path("rec/A.DSS")));
  EXPECT_FALSE(fs::exists(path("rec/A.DSS.xml")));
  EXPECT_FALSE(fs::exists(path("rec/DSS_FLDC/B.DSS")));
  EXPECT_TRUE(fs::exists(path("out/A.DSS")));
  EXPECT_TRUE(fs::exists(path("out/DSS_FLDC/B.DSS")));
  EXPECT_FALSE(fs::exists(path("out/A.DSS.xml")));
}

// A source that cannot be written does not fail a deleting run. The whole run falls back to
// keeping its originals, those of the writable source too, and says so once; the status stays 0
// and the four copies count as usual.
TEST_F(CliProgramTest, DeleteOnAReadOnlyRecorderKeepsEverythingAndCountsTheCopies) {
  if (!testing::isRoot()) GTEST_SKIP() << "loop mounts need root";
  if (!testing::fileSystemAvailable(testing::FileSystem::kExt4)) GTEST_SKIP() << "mkfs.ext4 is missing";
  // Mounts of this test stay out of the tests running beside it.
  ASSERT_EQ(::unshare(CLONE_NEWNS), 0);
  // A new mount namespace still exchanges mounts with the one it was copied from where they are
  // shared; making the whole tree private ends that.
  ASSERT_EQ(::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0);
  const char* const names[] = {"A.DSS", "A.DSS.xml", "B.DSS", "DSS_FLDA/C.DSS"};
  for (const char* name : names) writeDictation(path(std::string("tree/") + name));
  fs::create_directories(path("recorder"));
  // The last argument mounts the image read-only. The tree it was made from stays on disk, so that
  // the recorder's files can be compared with it afterwards.
  const auto recorder = testing::ScopedMount::ext4Image(path("tree"), path("recorder.img"), path("recorder"), true);
  ASSERT_TRUE(recorder.mounted()) << recorder.error();
  // A writable source in the same run keeps its original too: the run has one deletion choice.
  writeDictation(path("writable/D.DSS"));
  fs::create_directory(path("out"));

  const auto result =
      run({"--mode", "all", "--delete", "--to", path("out"), "--json", path("recorder"), path("writable")});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, json(4, 0, 0, 0, 0));
  std::vector<std::string> lines;
  std::istringstream err(result.err);
  for (std::string line; std::getline(err, line);) lines.push_back(line);
  // The warning and the summary, nothing more: the program must not complain again for each file
  // it keeps.
  ASSERT_EQ(lines.size(), 2u) << result.err;
  EXPECT_EQ(lines[0], "lunvik-download: write-protected: " + path("recorder") + ": no files are deleted in this run");
  EXPECT_EQ(numbersIn(lines[1]), (std::array<long long, 5>{4, 0, 0, 0, 0}));
  for (const char* name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(readFile(path(std::string("recorder/") + name)), readFile(path(std::string("tree/") + name)));
  }
  EXPECT_TRUE(fs::exists(path("writable/D.DSS")));
  for (const char* name : {"A.DSS", "B.DSS", "DSS_FLDA/C.DSS", "D.DSS"}) {
    EXPECT_TRUE(fs::exists(path(std::string("out/") + name))) << name;
  }
}

// The store asks for keyword mode, the keyword Smith and deletion. The first run follows the
// stored mode, keyword and folder, but keeps the original because --delete was not given. The
// second overrides keyword, folder and subfolders while the stored mode still applies.
TEST_F(CliProgramTest, ReadsTheUsersSettingsAndNeverWritesThem) {
  writeDictation(path("rec/SMITH.DSS"), {.eol = true, .keyword1 = "Smith", .keyword2 = ""});
  writeDictation(path("rec/JONES.DSS"), {.eol = true, .keyword1 = "Jones", .keyword2 = ""});
  fs::create_directory(path("out"));
  fs::create_directory(path("other"));
  storeSettings("automaticDownloadMode=2\nkeyword1Match=Smith\ndeleteFilesAfterDownload=true\ndownloadFolder=" +
                path("out") + "\n");
  const std::string storedBefore = readFile(storeFile());
  const auto writtenBefore = fs::last_write_time(storeFile());

  const auto stored = run({"--json", path("rec")});
  EXPECT_EQ(stored.status, 0) << stored.err;
  EXPECT_EQ(stored.out, json(1, 0, 0, 0, 1));
  EXPECT_TRUE(fs::exists(path("out/SMITH.DSS")));
  EXPECT_FALSE(fs::exists(path("out/JONES.DSS")));
  EXPECT_TRUE(fs::exists(path("rec/SMITH.DSS")));

  // Now Jones matches, and --subfolders 1 names the folder after Keyword1, so the copy lands in
  // other/Jones. The Smith recording is the one skipped.
  const auto overridden =
      run({"--keyword", "Jones", "--to", path("other"), "--subfolders", "1", "--json", path("rec")});
  EXPECT_EQ(overridden.status, 0) << overridden.err;
  EXPECT_EQ(overridden.out, json(1, 0, 0, 0, 1));
  EXPECT_TRUE(fs::exists(path("other/Jones/JONES.DSS")));

  EXPECT_EQ(readFile(storeFile()), storedBefore);
  // The date is compared besides the bytes, since a store rewritten with the same contents would
  // pass the comparison above.
  EXPECT_EQ(fs::last_write_time(storeFile()), writtenBefore);
}

// When keyword mode runs without --keyword, the program says on standard error which keyword it
// matches and whether that one was stored or is the default. A keyword stored as empty counts as
// stored. A keyword on the command line, or another mode, brings no such message.
TEST_F(CliProgramTest, KeywordModeWithoutAKeywordTellsWhichItMatchesAndWhence) {
  writeDictation(path("rec/SMITH.DSS"), {.eol = true, .keyword1 = "Smith", .keyword2 = ""});
  fs::create_directory(path("out"));
  const std::string hint = " (set it with --keyword or in the Preferences)\n";
  struct Case {
    std::string stored;
    std::vector<std::string> options;
    std::string told;  // empty: nothing is told
  };
  const Case cases[] = {
      {"", {"--mode", "keyword"}, "matching Keyword1 'test', the default of the settings" + hint},
      {"keyword1Match=Smith\n", {"--mode", "keyword"}, "matching Keyword1 'Smith', as stored in the settings" + hint},
      {"automaticDownloadMode=2\nkeyword1Match=\n", {}, "matching Keyword1 '', as stored in the settings" + hint},
      {"", {"--mode", "keyword", "--keyword", "Smith"}, ""},
      {"keyword1Match=Smith\n", {"--mode", "all"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.options) + " over " + c.stored);
    storeSettings(c.stored);
    std::vector<std::string> args = {"--to", path("out"), "--json"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(path("rec"));
    const auto result = run(args);
    EXPECT_EQ(result.status, 0) << result.err;
    // Splits off the summary, the last line. The search starts before the final line end: in
    // "x\ny\n" it begins at index 2, finds the break at 1 and yields "y\n". With a single line
    // nothing is found, and npos + 1 wraps to 0, so that the whole text is the summary and nothing
    // stands before it.
    const std::string lastLine = result.err.substr(result.err.rfind('\n', result.err.size() - 2) + 1);
    EXPECT_EQ(result.err.substr(0, result.err.size() - lastLine.size()),
              c.told.empty() ? "" : "lunvik-download: " + c.told);
    // A copy left by one case would be a duplicate in the next, so the folder is made anew.
    fs::remove_all(path("out"));
    fs::create_directory(path("out"));
  }
}

TEST_F(CliProgramTest, EmptyStoreUsesTheRegisteredDefaults) {
  // EOL files only, into the Documents folder.
  writeDictation(path("rec/DONE.DSS"));
  writeDictation(path("rec/OPEN.DSS"), {.eol = false, .keyword1 = "", .keyword2 = ""});
  // A download folder that does not exist fails the run instead of being created, so the default
  // one has to be there first.
  fs::create_directory(home_ / "Documents");

  const auto result = run({"--json", path("rec")});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, json(1, 0, 0, 0, 1));
  EXPECT_TRUE(fs::exists(home_ / "Documents/DONE.DSS"));
  EXPECT_FALSE(fs::exists(home_ / "Documents/OPEN.DSS"));
  EXPECT_TRUE(fs::exists(path("rec/DONE.DSS")));
  // The defaults are used without being written out as a store.
  EXPECT_FALSE(fs::exists(storeFile()));
}

// A store that cannot be parsed is not used in part: the valid mode line before the bad one has no
// effect, and the run copies one file and skips one, as with an empty store. The file itself is
// renamed with its bytes intact, so that nothing the user had set is lost.
TEST_F(CliProgramTest, AnUnparsableStoreIsMovedAsideAndTheDefaultsServe) {
  writeDictation(path("rec/DONE.DSS"));
  writeDictation(path("rec/OPEN.DSS"), {.eol = false, .keyword1 = "", .keyword2 = ""});
  fs::create_directory(home_ / "Documents");
  // All files asked for, but on a line after which Qt gives up on the file.
  storeSettings("automaticDownloadMode=0\nthis line is no setting\n");
  const std::string stored = readFile(storeFile());

  const auto result = run({"--json", path("rec")});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, json(1, 0, 0, 0, 1));  // EOL files only: the default
  EXPECT_FALSE(fs::exists(storeFile()));
  std::vector<std::string> aside;
  // Nothing but the renamed file may lie in the settings folder: a store written afresh beside it
  // would fail both the comparison of the bytes and the count.
  for (const auto& entry : fs::directory_iterator(home_ / "config/Lunvik")) {
    aside.push_back(entry.path().filename().string());
    EXPECT_EQ(readFile(entry.path().string()), stored);
  }
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(aside[0].rfind("Lunvik.conf.corrupt-", 0), 0u) << aside[0];
  // The date and time in the name differ from run to run, so the length is checked in place of the
  // digits.
  EXPECT_EQ(aside[0].size(), std::string("Lunvik.conf.corrupt-YYYYMMDD-HHMMSS").size()) << aside[0];
  std::string logText;
  // The log lies somewhere below the state folder. Its files are read together, so that the test
  // depends on no log file name.
  for (const auto& entry : fs::recursive_directory_iterator(home_ / "state")) {
    if (entry.is_regular_file()) logText += readFile(entry.path().string());
  }
  EXPECT_NE(logText.find("[error]"), std::string::npos);
  EXPECT_NE(logText.find("moved to " + (home_ / "config/Lunvik/") + aside[0]), std::string::npos) << logText;
}

// Each row gives a stored setting, the options over it and the place where the copy lands. The
// option wins over the store, also as none, which turns stored subfolders off. The command line
// counts keywords from one, so --subfolders 2 uses Keyword2, here Letters.
TEST_F(CliProgramTest, KeywordSubfoldersFollowTheOptionOverTheStore) {
  struct Case {
    std::string stored;
    std::vector<std::string> options;
    std::string landsAt;
  };
  const Case cases[] = {
      {"", {"--subfolders", "2"}, "Letters/X.DSS"},
      {"", {"--subfolders", "1"}, "Smith/X.DSS"},
      {"createKeywordSubfolders=true\n", {}, "Letters/X.DSS"},  // the registered "Work type (Keyword2)"
      {"createKeywordSubfolders=true\n", {"--subfolders", "none"}, "X.DSS"},
      {"createKeywordSubfolders=true\nkeywordForSubfolderCreation=Author (Keyword1)\n",
       {"--subfolders", "3"},
       "X.DSS"},  // an empty Keyword3 names no folder
  };
  writeDictation(path("rec/X.DSS"), {.eol = true, .keyword1 = "Smith", .keyword2 = "Letters"});
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.options) + " over " + c.stored);
    // Each case has a folder of its own, since in a shared one a later run could find the
    // recording already there.
    const std::string out = path("out" + std::to_string(n++));
    fs::create_directory(out);
    storeSettings(c.stored);
    std::vector<std::string> args = {"--mode", "all", "--to", out, "--json"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(path("rec"));
    const auto result = run(args);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, json(1, 0, 0, 0, 0));
    EXPECT_TRUE(fs::exists(out + "/" + c.landsAt));
  }
}

// One good recording and two that cannot be stored share a run. The failures must not stop the
// good one, whose original is then deleted, while the failed ones keep theirs.
TEST_F(CliProgramTest, AFailedFileIsToldAndFailsTheRun) {
  writeDictation(path("rec/GOOD.DSS"));
  writeDictation(path("rec/DSS_FLDA/BAD1.DSS"));
  writeDictation(path("rec/DSS_FLDA/BAD2.DSS"));
  fs::create_directory(path("out"));
  // A plain file in the place of the subfolder makes the system refuse paths through it as not a
  // directory, which is the cause quoted in the messages.
  writeFile(path("out/DSS_FLDA"), "a file where the folder should be");

  const auto result = run({"--mode", "all", "--delete", "--to", path("out"), "--json", path("rec")});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, json(1, 0, 2, 0, 0));
  // One message per failed file, naming it, before the summary that ends the run.
  std::vector<std::string> lines;
  std::istringstream err(result.err);
  for (std::string line; std::getline(err, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u) << result.err;
  // The order of the two messages is left open, so they must differ and each must be one of the
  // two expected. Together that means both files are named.
  EXPECT_NE(lines[0], lines[1]);
  for (const std::string& line : {lines[0], lines[1]}) {
    EXPECT_TRUE(line == "Could not download DSS_FLDA/BAD1.DSS: System error: Not a directory" ||
                line == "Could not download DSS_FLDA/BAD2.DSS: System error: Not a directory")
        << line;
  }
  EXPECT_EQ(numbersIn(lines[2]), (std::array<long long, 5>{1, 0, 2, 0, 0}));
  EXPECT_TRUE(fs::exists(path("rec/DSS_FLDA/BAD1.DSS")));
  EXPECT_TRUE(fs::exists(path("rec/DSS_FLDA/BAD2.DSS")));
  EXPECT_FALSE(fs::exists(path("rec/GOOD.DSS")));
}

// A full download folder and an original on a read-only file system (that the write-protection check cannot see,
// being below the SOURCE), each told with its cause.
TEST_F(CliProgramTest, EachFailedFileIsToldWithItsCause) {
  if (!testing::isRoot()) GTEST_SKIP() << "mounts need root";
  if (!testing::fileSystemAvailable(testing::FileSystem::kExt4)) GTEST_SKIP() << "mkfs.ext4 is missing";
  ASSERT_EQ(::unshare(CLONE_NEWNS), 0);
  ASSERT_EQ(::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0);
  writeDictation(path("rec/A.DSS"));
  writeDictation(path("tree/B.DSS"));
  writeDictation(path("rec/BIG.DSS"));
  {
    // Appending leaves the header in place, so this is still a dictation, and it fails by its size
    // alone.
    std::ofstream big(path("rec/BIG.DSS"), std::ios::app | std::ios::binary);
    big << std::string(2 << 20, 'x');  // more than the download folder holds
  }
  fs::create_directories(path("rec/DSS_FLDA"));
  // The folder named on the command line is writable, so the run goes on deleting and meets the
  // read-only part at the file itself. The content of the tree shows up here as DSS_FLDA/B.DSS.
  const auto readOnly = testing::ScopedMount::ext4Image(path("tree"), path("flda.img"), path("rec/DSS_FLDA"), true);
  ASSERT_TRUE(readOnly.mounted()) << readOnly.error();
  fs::create_directory(path("out"));
  const auto full = testing::ScopedMount::tmpfs("lunvik-test", path("out"));
  ASSERT_TRUE(full.mounted()) << full.error();

  const auto result = run({"--mode", "all", "--delete", "--to", path("out"), "--json", path("rec")});
  EXPECT_EQ(result.status, 1);
  // B.DSS was copied but counts as an error and not as a copy, because its original could not be
  // deleted. With BIG.DSS that makes two errors beside the one complete download, A.DSS.
  EXPECT_EQ(result.out, json(1, 0, 2, 0, 0));
  EXPECT_NE(result.err.find("Could not download BIG.DSS: The disk of the download folder is full.\n"),
            std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find(
                "Downloaded DSS_FLDA/B.DSS, but could not delete it from the recorder: The recorder is read-only.\n"),
            std::string::npos)
      << result.err;
  EXPECT_FALSE(fs::exists(path("rec/A.DSS")));
  EXPECT_TRUE(fs::exists(path("rec/BIG.DSS")));
  // The part that did fit on the disk is not left behind. The copy of B.DSS, checked below, is
  // whole and stays although its original could not go.
  EXPECT_FALSE(fs::exists(path("out/BIG.DSS")));
  EXPECT_TRUE(fs::exists(path("rec/DSS_FLDA/B.DSS")));
  EXPECT_TRUE(fs::exists(path("out/DSS_FLDA/B.DSS")));
}

// When the run itself cannot do its work, the cause is told in words on standard error and as a
// short reason in the JSON, which still carries its counts. Nothing is copied, created or deleted,
// even with --delete given.
TEST_F(CliProgramTest, AFailureOfTheWholeRunIsNamedOnStandardErrorAndInTheJson) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string told;   // the first line on standard error
    std::string error;  // the reason in the JSON
  };
  writeDictation(path("rec/A.DSS"));
  writeFile(path("file"), "not a folder");
  fs::create_directory(path("out"));
  const std::string hint = " (set it with --to or in the Preferences)";
  const Case cases[] = {
      {{"--to", path("missing"), path("rec")},
       1,
       "download folder " + path("missing") + " does not exist" + hint,
       "download folder missing"},
      {{"--to", path("file"), path("rec")},
       1,
       "download folder " + path("file") + " is not a folder" + hint,
       "download folder missing"},
      {{"--to", path("out"), path("nosuch")}, 1, "source " + path("nosuch") + " does not exist", "source missing"},
      {{"--to", path("out"), path("file")}, 1, "source " + path("file") + " is not a folder", "source not a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    std::vector<std::string> args = {"--mode", "all", "--delete", "--json"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto result = run(args);
    EXPECT_EQ(result.status, c.status);
    // A source that cannot be used counts as an unreadable folder; a bad download folder leaves
    // that count at zero.
    const std::string unreadable = c.error.starts_with("source") ? "1" : "0";
    EXPECT_EQ(result.out, R"({"copied":0,"duplicates":0,"errors":0,"renamed":0,"skipped":0,"unreadable":)" +
                              unreadable + R"(,"error":")" + c.error + "\"}\n");
    // The cause, then the summary: nothing else.
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')), "lunvik-download: " + c.told) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 2) << result.err;
    EXPECT_TRUE(fs::is_empty(path("out")));
    // A missing download folder is reported and not created.
    EXPECT_FALSE(fs::exists(path("missing")));
    EXPECT_TRUE(fs::exists(path("rec/A.DSS")));
  }
}

TEST_F(CliProgramTest, AMissingSourceIsToldCountedAndFailsTheRunWhileTheOthersStillDownload) {
  writeDictation(path("rec/A.DSS"));
  fs::create_directory(path("out"));
  // The missing source comes first, so the run has to carry on past it to reach the good one.
  const auto result = run({"--mode", "all", "--to", path("out"), "--json", path("nosuch"), path("rec")});
  EXPECT_EQ(result.status, 1);
  // The reason is given beside a copy that succeeded, and the status is 1 all the same.
  EXPECT_EQ(result.out, R"({"copied":1,"duplicates":0,"errors":0,"renamed":0,"skipped":0,"unreadable":1,)"
                        R"("error":"source missing"})"
                        "\n");
  EXPECT_EQ(result.err.rfind("lunvik-download: source " + path("nosuch") + " does not exist\n", 0), 0u) << result.err;
  // The summary gains this part when a folder could not be read; otherwise it ends after the five
  // counts.
  EXPECT_NE(result.err.find("; 1 unreadable folder\n"), std::string::npos) << result.err;
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 2) << result.err;
  EXPECT_TRUE(fs::exists(path("out/A.DSS")));
}

// A folder named twice, by the same path or another (a link, "..", a bind mount), is one source: its files are
// downloaded, and deleted, once.
TEST_F(CliProgramTest, ASourceNamedTwiceIsDownloadedOnce) {
  writeDictation(path("rec/A.DSS"));
  writeDictation(path("rec/DSS_FLDA/B.DSS"));
  fs::create_directory_symlink(path("rec"), path("linked"));
  fs::create_directory(path("other"));
  // The pairs are the same path twice, a path and a symbolic link to it, and a trailing slash
  // against a way through "..".
  const std::vector<std::string> twice[] = {
      {path("rec"), path("rec")},
      {path("rec"), path("linked")},
      {path("rec/"), path("other/../rec")},
  };
  for (const auto& sources : twice) {
    SCOPED_TRACE(::testing::PrintToString(sources));
    // The copies of the pair before would turn this pair's into duplicates, so the folder is made
    // anew.
    fs::remove_all(path("out"));
    fs::create_directory(path("out"));
    std::vector<std::string> args = {"--mode", "all", "--delete", "--to", path("out"), "--json"};
    args.insert(args.end(), sources.begin(), sources.end());
    const auto result = run(args);
    EXPECT_EQ(result.status, 0) << result.err;
    // Two copies and no duplicates or errors: a source visited a second time would find its files
    // already there or already deleted.
    EXPECT_EQ(result.out, json(2, 0, 0, 0, 0));
    EXPECT_EQ(result.err, "2 new, 0 already there, 0 failed, 0 renamed, 0 skipped\n");
    EXPECT_TRUE(fs::exists(path("out/A.DSS")));
    EXPECT_TRUE(fs::exists(path("out/DSS_FLDA/B.DSS")));
    // The run deleted the originals, so they are put back for the next pair and for the listing
    // after the loop.
    writeDictation(path("rec/A.DSS"));
    writeDictation(path("rec/DSS_FLDA/B.DSS"));
  }
  // Listed once too.
  const auto listed = run({"--list", path("rec"), path("linked")});
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(testing::linesWith(listed.out, "B.DSS"), 1u) << listed.out;
}

// Every entry under a folder with its bytes and modification time, to see that nothing changed.
std::map<std::string, std::string> snapshot(const std::string& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    struct stat status {};
    // lstat looks at the entry itself, so a symbolic link would show its own date and not that of
    // its target.
    EXPECT_EQ(::lstat(entry.path().c_str(), &status), 0);
    std::string state = std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec);
    if (entry.is_regular_file()) state += " " + readFile(entry.path().string());
    // Keyed by path, so two snapshots compare equal whatever order the folder was read in.
    // Subfolders have entries too, and the date of a folder changes when a name is added to it or
    // removed.
    entries[entry.path().string()] = state;
  }
  return entries;
}

// A dry run tells its decision for each recording, then the real run with the same arguments has
// to match it in counts, summary and files. THERE.DSS is in the download folder with the
// original's date and is a duplicate; TAKEN.DSS there is some other file under the same name, so
// the copy becomes TAKEN_001.DSS.
TEST_F(CliProgramTest, ADryRunDecidesAsTheRunWouldAndChangesNothing) {
  writeDictation(path("rec/NEW.DSS"));
  writeDictation(path("rec/OPEN.DSS"), {.eol = false, .keyword1 = "", .keyword2 = ""});
  writeFile(path("rec/NEW.DSS.xml"), "<side/>");
  writeDictation(path("rec/DSS_FLDA/SUB.DSS"));
  writeDictation(path("rec/SMITH.DSS"), {.eol = true, .keyword1 = "Smith", .keyword2 = ""});
  writeDictation(path("rec/THERE.DSS"));
  writeDictation(path("rec/TAKEN.DSS"));
  fs::create_directory(path("out"));
  writeDictation(path("out/THERE.DSS"));  // the same date as the original: a duplicate
  writeFile(path("out/TAKEN.DSS"), "another recording");

  struct Case {
    std::vector<std::string> options;
    std::vector<std::string> plan;  // sorted
  };
  const std::string rec = path("rec") + "/";
  const std::string out = path("out") + "/";
  const std::string del = ", then delete the original";
  const Case cases[] = {
      {{"--mode", "keyword", "--keyword", "Smith", "--subfolders", "1"},
       {"would copy " + rec + "SMITH.DSS to " + out + "Smith/SMITH.DSS",
        "would skip " + rec + "DSS_FLDA/SUB.DSS: its Keyword1 does not match",
        "would skip " + rec + "NEW.DSS: its Keyword1 does not match",
        "would skip " + rec + "OPEN.DSS: its Keyword1 does not match",
        "would skip " + rec + "TAKEN.DSS: its Keyword1 does not match",
        "would skip " + rec + "THERE.DSS: its Keyword1 does not match"}},
      {{"--mode", "eol", "--delete"},
       {"already there: " + rec + "THERE.DSS as " + out + "THERE.DSS",
        "would copy " + rec + "DSS_FLDA/SUB.DSS to " + out + "DSS_FLDA/SUB.DSS" + del,
        "would copy " + rec + "NEW.DSS to " + out + "NEW.DSS" + del,
        "would copy " + rec + "SMITH.DSS to " + out + "SMITH.DSS" + del,
        "would copy " + rec + "TAKEN.DSS to " + out + "TAKEN_001.DSS (the name is taken)" + del,
        "would skip " + rec + "OPEN.DSS: not finished (no EOL mark)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.options));
    // Taken anew for each case, because the real run of the case before has added files to the
    // download folder.
    const auto recBefore = snapshot(path("rec"));
    const auto outBefore = snapshot(path("out"));
    std::vector<std::string> args = {"--to", path("out")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(path("rec"));

    std::vector<std::string> dryArgs = args;
    dryArgs.insert(dryArgs.begin(), "-n");
    const auto listed = run(dryArgs);
    EXPECT_EQ(listed.status, 0) << listed.err;
    std::vector<std::string> plan;
    std::istringstream lines(listed.out);
    for (std::string line; std::getline(lines, line);) plan.push_back(line);
    ASSERT_FALSE(plan.empty());
    // The last line is the summary. It is taken off the plan and kept for the comparison with the
    // real run.
    const std::string summary = plan.back();
    plan.pop_back();
    // The plan follows the order in which the folders are read, which the test does not set, so
    // both sides are compared sorted.
    std::sort(plan.begin(), plan.end());
    EXPECT_EQ(plan, c.plan);
    EXPECT_EQ(snapshot(path("rec")), recBefore);
    EXPECT_EQ(snapshot(path("out")), outBefore);

    dryArgs.insert(dryArgs.begin(), "--json");
    const auto dryJson = run(dryArgs);
    EXPECT_EQ(dryJson.status, 0);
    // With --json the plan goes to standard error: one line for each recording and one for the
    // summary.
    EXPECT_EQ(std::count(dryJson.err.begin(), dryJson.err.end(), '\n'), static_cast<long>(c.plan.size()) + 1);
    EXPECT_EQ(snapshot(path("out")), outBefore);

    // The real run does what the dry one said, with the same counts.
    args.insert(args.begin(), "--json");
    const auto real = run(args);
    // The two JSON texts are equal because a dry run counts planned copies as if they had been
    // made.
    EXPECT_EQ(real.out, dryJson.out);
    EXPECT_EQ(real.err.substr(real.err.rfind('\n', real.err.size() - 2) + 1), summary + "\n");
    for (const std::string& line : c.plan) {
      if (line.rfind("would copy ", 0) != 0) continue;
      // Cuts the target out of the plan line, from behind " to " through its ".DSS". In "would
      // copy r/A.DSS to o/A.DSS, then delete the original" the first is found at 18 and the second
      // at 25, so the 7 characters from 22 on give o/A.DSS. What follows the name is dropped.
      const std::string target =
          line.substr(line.find(" to ") + 4, line.find(".DSS", line.find(" to ")) + 4 - line.find(" to ") - 4);
      EXPECT_TRUE(fs::exists(target)) << target;
    }
  }
  // The second case ran with --delete, so this original and its side file are gone, while the
  // unfinished recording was skipped and stays.
  EXPECT_FALSE(fs::exists(path("rec/NEW.DSS")));
  EXPECT_FALSE(fs::exists(path("rec/NEW.DSS.xml")));
  EXPECT_TRUE(fs::exists(path("rec/OPEN.DSS")));
}

// Two recorders in one run, each with another DICT0001.DSS and one with the same as the other: the dry run takes
// the names its own earlier decisions would have taken, as the real run finds its own copies.
TEST_F(CliProgramTest, ADryRunCountsTheNamesItsOwnCopiesWouldTake) {
  // The recordings in a and c get the same date, the one in b an older one. Taken in order, a is
  // copied, b finds the name held by another recording and becomes DICT0001_001.DSS, and c finds a
  // copy with its own date and is a duplicate. The folder names are equally long, which gives the
  // three the same audio bytes.
  writeDictation(path("a/DICT0001.DSS"));
  writeDictation(path("b/DICT0001.DSS"), {.eol = true, .keyword1 = "other", .keyword2 = ""});
  writeDictation(path("c/DICT0001.DSS"));
  const struct timespec older[2] = {{1'500'000'000, 0}, {1'500'000'000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path("b/DICT0001.DSS").c_str(), older, 0), 0);
  const struct timespec same[2] = {{1'600'000'000, 0}, {1'600'000'000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path("a/DICT0001.DSS").c_str(), same, 0), 0);
  ASSERT_EQ(::utimensat(AT_FDCWD, path("c/DICT0001.DSS").c_str(), same, 0), 0);
  fs::create_directory(path("out"));
  const std::vector<std::string> args = {"--json",    "--mode",  "all",     "--to",
                                         path("out"), path("a"), path("b"), path("c")};

  std::vector<std::string> dryArgs = args;
  dryArgs.insert(dryArgs.begin(), "-n");
  const auto dry = run(dryArgs);
  // A copy under a new name counts as renamed and not as copied as well, so the three files give
  // one of each.
  EXPECT_EQ(dry.out, "{\"copied\":1,\"duplicates\":1,\"errors\":0,\"renamed\":1,\"skipped\":0,\"unreadable\":0}\n")
      << dry.err;
  EXPECT_NE(dry.err.find("would copy " + path("b/DICT0001.DSS") + " to " + path("out/DICT0001_001.DSS")),
            std::string::npos)
      << dry.err;
  // The names were taken in the plan alone; nothing has reached the folder.
  EXPECT_TRUE(fs::is_empty(path("out")));
  EXPECT_EQ(run(args).out, dry.out);
}

// A run killed at any step of a copy leaves nothing under the dictation's name that the next run would take for
// another recording (a copy with the date of its mark) or for the same one (a copy without its mark).
TEST_F(CliProgramTest, ACopyKilledAtAnyStepIsMadeWholeByTheNextRun) {
  const std::string strace = "/usr/bin/strace";
  if (::access(strace.c_str(), X_OK) != 0) GTEST_SKIP() << "strace is missing";
  // strace sends SIGKILL at the named system call, or at the second such call where when=2 is
  // given. The steps fall on writing the bytes, setting the date and giving the copy its name by a
  // link or a rename.
  const char* const steps[] = {"pwrite64:signal=SIGKILL", "utimensat:signal=SIGKILL", "utimensat:signal=SIGKILL:when=2",
                               "linkat:signal=SIGKILL",   "renameat2:signal=SIGKILL", "pwrite64:signal=SIGKILL:when=2"};
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const std::string step = steps[i];
    SCOPED_TRACE(step);
    const std::string rec = path("rec-" + std::to_string(i));
    const std::string out = rec + "-out";
    // Unfinished, so that the copy has to differ from its original by the EOL mark, and a copy
    // that never got its mark can be told.
    writeDictation(rec + "/A.DSS", Dictation{false, "", ""});
    fs::create_directory(out);
    const auto killed = testing::runProgram(strace,
                                            {"-f", "-qq", "-o", "/dev/null", "-e", "inject=" + step,
                                             LUNVIK_DOWNLOAD_PROGRAM, "--mode", "all", "--to", out, rec},
                                            {{"HOME", home_.path()},
                                             {"XDG_CONFIG_HOME", home_ / "config"},
                                             {"XDG_STATE_HOME", home_ / "state"},
                                             {"LANG", "C"},
                                             {"LC_ALL", "C"}});
    // The status of the killed run is shown but not checked. What counts is that the next run over
    // the same folders succeeds.
    EXPECT_EQ(run({"--mode", "all", "--to", out, rec}).status, 0) << "rerun after a kill at " << step;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(out)) names.push_back(entry.path().filename().string());
    // Just this one name may remain. A second one such as A_001.DSS would mean that the leftover
    // of the killed run was taken for another recording, and some other name that an unfinished
    // file was left lying.
    ASSERT_EQ(names, std::vector<std::string>{"A.DSS"}) << "killed run: " << killed.status;
    const std::string copy = readFile(out + "/A.DSS");
    const std::string original = readFile(rec + "/A.DSS");
    ASSERT_EQ(copy.size(), original.size());
    EXPECT_EQ(copy[36], 0x00) << "the copy bears its EOL mark";
    // Equal before byte 36 and from byte 37 on, so the mark is the one place where the copy may
    // differ.
    EXPECT_TRUE(copy.compare(0, 36, original, 0, 36) == 0 && copy.compare(37, std::string::npos, original, 37) == 0);
    struct stat copied {};
    ASSERT_EQ(::stat((out + "/A.DSS").c_str(), &copied), 0);
    EXPECT_EQ(copied.st_mtim.tv_sec, 1600000000);
    // The odd nanoseconds show that the date was carried over in full and not cut to whole
    // seconds.
    EXPECT_EQ(copied.st_mtim.tv_nsec, 123456789);
  }
}

// Each file is opened once, from its folder, without a look at its entry first (the listing said what it is); its
// copy is looked for once (the link that names it never replaces) and never opened again; its header is read at
// once; it is created with its permissions and needs no seek, and a local download folder is not flushed by closing
// a second descriptor. A re-run looks at the download folder itself only until a copy found there shows it still
// on its disk.
TEST_F(CliProgramTest, EachFileCostsOnlyTheCallsItNeeds) {
  const std::string strace = "/usr/bin/strace";
  if (::access(strace.c_str(), X_OK) != 0) GTEST_SKIP() << "strace is missing";
  const char* const names[] = {"A.DSS", "B.DSS", "C.DSS"};
  for (const char* name : names) writeDictation(path("rec/") + name);
  fs::create_directory(path("out"));
  const std::string trace = path("trace");
  // Traces one run with its threads (-f), limited to the calls that take a file name or a
  // descriptor. Both runs write the same trace file, so the first trace has to be read before the
  // second run starts.
  const auto tracedRun = [&] {
    return testing::runProgram(strace,
                               {"-f", "-qq", "-o", trace, "-e", "trace=%file,%desc", LUNVIK_DOWNLOAD_PROGRAM, "--mode",
                                "all", "--to", path("out"), path("rec")},
                               {{"HOME", home_.path()},
                                {"XDG_CONFIG_HOME", home_ / "config"},
                                {"XDG_STATE_HOME", home_ / "state"},
                                {"LANG", "C"},
                                {"LC_ALL", "C"},
                                {"ASAN_OPTIONS", "detect_leaks=0"}});  // no leak check under ptrace
  };
  const auto traced = tracedRun();
  ASSERT_EQ(traced.status, 0) << traced.err;
  std::map<std::string, std::vector<std::string>> byPath;  // the calls naming each path, by name
  std::string copying;                                     // the calls from a source's open to its copy's link
  std::istringstream lines(readFile(trace));
  bool inCopy = false;
  for (std::string line; std::getline(lines, line);) {
    const auto open = line.find('(');
    if (open == std::string::npos) continue;
    const auto start = line.rfind(' ', open);
    // The name of the call is the word before the first bracket. In "1234 openat(5" the bracket is
    // at 11 and the space at 4, which leaves the 6 letters between them. With no space in front,
    // start is npos, and the wrapped subtraction still gives the length up to the bracket.
    const std::string call = line.substr(start == std::string::npos ? 0 : start + 1, open - start - 1);
    for (const char* name : names) {
      // The source is opened by its bare name within its folder, while the copy is named by its
      // full path. With the quotes included, the two texts cannot match the same argument.
      const std::string source = "\"" + std::string(name) + "\"";
      const std::string copy = "\"" + path("out/") + name + "\"";
      if (line.find(source) != std::string::npos) byPath[source].push_back(call);
      if (line.find(copy) != std::string::npos) byPath[copy].push_back(call);
      // Opening a source drops what was gathered before it, so after the loop the text holds what
      // followed the last source opened, up to the next link of a copy.
      if (call == "openat" && line.find(source) != std::string::npos) {
        inCopy = true;
        copying.clear();
      }
      if (call == "linkat" && line.find(copy) != std::string::npos) inCopy = false;
    }
    if (inCopy) copying += line + "\n";
  }
  for (const char* name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(byPath["\"" + std::string(name) + "\""], (std::vector<std::string>{"openat"}));
    // One look whether the name is free, then the link that gives the copy its name. A link fails
    // when the name exists, so nothing has to be checked again in between.
    EXPECT_EQ(byPath["\"" + path("out/") + name + "\""], (std::vector<std::string>{"newfstatat", "linkat"}));
  }
  for (const char* unneeded : {"fchmod(", "lseek(", "fcntl(", "dup("}) {
    EXPECT_EQ(copying.find(unneeded), std::string::npos) << unneeded << " in\n" << copying;
  }
  int reads = 0;
  for (auto at = copying.find("pread64("); at != std::string::npos; at = copying.find("pread64(", at + 1)) ++reads;
  EXPECT_EQ(reads, 1) << "both header blocks in one read:\n" << copying;

  // A re-run finds each copy by one look at its name; another spelling is looked for once, for the folder.
  const auto again = tracedRun();
  ASSERT_EQ(again.status, 0) << again.err;
  const std::string rerun = readFile(trace);
  std::size_t otherSpellings = 0;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    std::string lower = name;
    // tolower is defined for the values of an unsigned char; a negative char passed as it is would
    // be undefined.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string copy = "\"" + path("out/") + name + "\"";
    // Counts each place in the trace where the quoted path of the copy appears. One look at the
    // name has to be enough to know the duplicate, without opening the copy.
    std::size_t looks = 0;
    for (auto at = rerun.find(copy); at != std::string::npos; at = rerun.find(copy, at + 1)) ++looks;
    EXPECT_EQ(looks, 1u) << rerun;
    // In a folder that ignores case the lower-case name would find the copy too. The sum over the
    // three files must be one, so the answer for one file serves the others.
    if (rerun.find("\"" + path("out/") + lower + "\"") != std::string::npos) ++otherSpellings;
  }
  EXPECT_EQ(otherSpellings, 1u) << rerun;
  const auto secondOpen = rerun.find("\"B.DSS\"");
  ASSERT_NE(secondOpen, std::string::npos);
  // The closing quote limits the search to the folder itself; the names of the copies below it do
  // not match.
  EXPECT_EQ(rerun.find("\"" + path("out") + "\"", secondOpen), std::string::npos) << rerun.substr(secondOpen);
}

// A run deleting the originals, killed at any flush or deletion of two batches (a folder each, one of them made by
// the run): no original is gone without its whole copy, and the next run leaves exactly one copy of each.
TEST_F(CliProgramTest, ADeletingRunKilledAtAnyFlushOrDeletionLosesNothing) {
  const std::string strace = "/usr/bin/strace";
  if (::access(strace.c_str(), X_OK) != 0) GTEST_SKIP() << "strace is missing";
  const char* const names[] = {"A.DSS", "B.DSS", "DSS_FLDA/C.DSS", "DSS_FLDA/D.DSS"};
  // strace counts each thread's calls apart. A flusher thread flushes each folder's copies with one flush of the
  // disk (syncfs), A and B, then C and D; the job's own thread flushes the download folder, then DSS_FLDA, then the
  // download folder again, then the recorder's folders. The deletions come as A, B after the first folder flush
  // and C, D after the third.
  const char* const steps[] = {"syncfs:signal=SIGKILL",          "syncfs:signal=SIGKILL:when=2",
                               "fsync:signal=SIGKILL",           "fsync:signal=SIGKILL:when=2",
                               "fsync:signal=SIGKILL:when=3",    "fsync:signal=SIGKILL:when=4",
                               "unlinkat:signal=SIGKILL",        "unlinkat:signal=SIGKILL:when=2",
                               "unlinkat:signal=SIGKILL:when=3", "linkat:signal=SIGKILL:when=2"};
  // Shared by the killed runs and equal in its folders to what run passes, so that the next run
  // works with the same home.
  const std::map<std::string, std::string> env = {{"HOME", home_.path()},
                                                  {"XDG_CONFIG_HOME", home_ / "config"},
                                                  {"XDG_STATE_HOME", home_ / "state"},
                                                  {"LANG", "C"},
                                                  {"LC_ALL", "C"}};
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const std::string step = steps[i];
    SCOPED_TRACE(step);
    const std::string rec = path("del-" + std::to_string(i));
    const std::string out = rec + "-out";
    std::map<std::string, std::string> originals;
    for (const char* name : names) {
      // These are finished recordings, whose mark is already in place, so copy and original are
      // equal byte for byte and can be compared whole.
      writeDictation(rec + "/" + name, Dictation{true, "", ""});
      // Kept in memory, since the run may delete the file.
      originals[name] = readFile(rec + "/" + name);
    }
    fs::create_directory(out);
    const auto killed = testing::runProgram(strace,
                                            {"-f", "-qq", "-o", "/dev/null", "-e", "inject=" + step,
                                             LUNVIK_DOWNLOAD_PROGRAM, "--mode", "all", "--delete", "--to", out, rec},
                                            env);
    // A kill that never came would leave the checks below without meaning.
    EXPECT_NE(killed.status, 0) << "the run was not killed";
    for (const auto& [name, bytes] : originals) {
      // An original may be missing only when its whole copy already bears its final name.
      if (!fs::exists(rec + "/" + name)) {
        EXPECT_EQ(readFile(out + "/" + name), bytes) << name << " lost";
      }
    }
    EXPECT_EQ(run({"--mode", "all", "--delete", "--to", out, rec}).status, 0) << "rerun after a kill at " << step;
    std::vector<std::string> copies;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
      if (entry.is_regular_file()) copies.push_back(fs::relative(entry.path(), out).string());
    }
    std::sort(copies.begin(), copies.end());
    // The table of names is written in sorted order, so the sorted copies can be compared with it
    // directly. A second copy under a new name or a leftover file would lengthen the list.
    EXPECT_EQ(copies, std::vector<std::string>(std::begin(names), std::end(names)));
    // An original whose copy the killed run had made is found a duplicate and kept: nothing is lost either way.
    for (const auto& [name, bytes] : originals) EXPECT_EQ(readFile(out + "/" + name), bytes) << name;
  }
}

// A disk that fails every flush: no copy is named, with deletion or without, every original stays, and the next
// run copies each once. A flush of the whole disk that fails may have failed for another file: each copy's own
// flush then decides.
TEST_F(CliProgramTest, ACopyWhoseFlushFailsIsNeverNamedAndItsOriginalStays) {
  const std::string strace = "/usr/bin/strace";
  if (::access(strace.c_str(), X_OK) != 0) GTEST_SKIP() << "strace is missing";
  const char* const names[] = {"A.DSS", "B.DSS", "DSS_FLDA/C.DSS"};
  // The failing member lists the system calls that strace makes return EIO, and the named member
  // tells whether the copies are still expected under their names.
  struct Case {
    const char* name;
    const char* failing;
    bool deleting;
    bool named;
  };
  const Case cases[] = {
      {"every flush fails, keeping", "fsync,syncfs", false, false},
      {"every flush fails, deleting", "fsync,syncfs", true, false},
      {"the whole disk's flush fails", "syncfs", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The position of the case in the table gives it folders of its own.
    const std::string rec = path(std::string("rec-") + std::to_string(&c - cases));
    const std::string out = rec + "-out";
    for (const char* name : names) writeDictation(rec + "/" + name, Dictation{true, "", ""});
    fs::create_directory(out);
    // Kept apart from strace's own arguments, so that the same run can be repeated below without
    // the failures.
    std::vector<std::string> args = {"--mode", "all", "--json", "--to", out, rec};
    if (c.deleting) args.insert(args.begin(), "--delete");
    std::vector<std::string> traced = {"-f",
                                       "-qq",
                                       "-o",
                                       "/dev/null",
                                       "-e",
                                       std::string("inject=") + c.failing + ":error=EIO",
                                       LUNVIK_DOWNLOAD_PROGRAM};
    traced.insert(traced.end(), args.begin(), args.end());
    const auto failed = testing::runProgram(strace, traced,
                                            {{"HOME", home_.path()},
                                             {"XDG_CONFIG_HOME", home_ / "config"},
                                             {"XDG_STATE_HOME", home_ / "state"},
                                             {"LANG", "C"},
                                             {"LC_ALL", "C"},
                                             {"ASAN_OPTIONS", "detect_leaks=0"}});
    for (const char* name : names) EXPECT_TRUE(fs::exists(rec + "/" + name)) << name;
    if (c.named) {
      // Only the flush of the whole disk fails here. Each copy is then flushed by itself, which
      // succeeds, so all three count as copied.
      EXPECT_EQ(failed.out, json(3, 0, 0, 0, 0)) << failed.err;
      for (const char* name : names) EXPECT_EQ(readFile(out + "/" + name), readFile(rec + "/" + name)) << name;
      continue;
    }
    EXPECT_EQ(failed.out, json(0, 0, 3, 0, 0)) << failed.err;
    // Subfolders may have been made by then; only a file would be a copy that should not be there.
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
      EXPECT_FALSE(entry.is_regular_file()) << entry.path();
    }
    // Three copies and no duplicates: the failed run left nothing that this one takes for a
    // recording already downloaded.
    EXPECT_EQ(run(args).out, json(3, 0, 0, 0, 0));
  }
}

// An original goes only after its copy was flushed through the descriptor that wrote it, before its name, and its
// folder after the name; each folder is flushed once for all its copies, and a folder the run made is flushed into
// the download folder once.
TEST_F(CliProgramTest, AnOriginalGoesOnlyAfterItsCopyAndFolderAreFlushed) {
  const std::string strace = "/usr/bin/strace";
  if (::access(strace.c_str(), X_OK) != 0) GTEST_SKIP() << "strace is missing";
  const char* const names[] = {"A.DSS", "B.DSS", "DSS_FLDA/C.DSS", "DSS_FLDA/D.DSS"};
  for (const char* name : names) writeDictation(path("rec/") + name, Dictation{true, "", ""});
  const std::string out = path("out");
  fs::create_directory(out);
  const std::string trace = path("trace");
  // With -y strace prints the path behind each descriptor in angle brackets. The checks below
  // search for these paths, since a flush is given a descriptor and no name.
  const auto traced =
      testing::runProgram(strace,
                          {"-f", "-qq", "-y", "-o", trace, "-e", "trace=fsync,syncfs,openat,linkat,unlinkat",
                           LUNVIK_DOWNLOAD_PROGRAM, "--mode", "all", "--delete", "--to", out, path("rec")},
                          {{"HOME", home_.path()},
                           {"XDG_CONFIG_HOME", home_ / "config"},
                           {"XDG_STATE_HOME", home_ / "state"},
                           {"LANG", "C"},
                           {"LC_ALL", "C"},
                           {"ASAN_OPTIONS", "detect_leaks=0"}});  // the leak check cannot run under ptrace
  ASSERT_EQ(traced.status, 0) << traced.err;
  std::vector<std::string> calls;
  // The unnamed files whose flush had returned by each call: the copies are flushed on threads of their own, each
  // on its own or with the whole disk.
  std::vector<std::set<std::string>> flushedBy;
  std::set<std::string> flushed;
  std::set<std::string> made;                             // the unnamed files opened so far
  std::map<std::string, std::set<std::string>> flushing;  // thread -> what its unfinished flush is of
  // Returns the part of a call that shows a file without a name, which Linux prints as # and a
  // number in its folder: "= 7</tmp/out/#123>" gives "/#123". The text ends before a space or the
  // closing bracket. A call without such a file gives an empty string.
  const auto unnamedIn = [](const std::string& call, std::size_t from = 0) {
    const std::size_t hash = call.find("/#", from);
    return hash == std::string::npos ? std::string() : call.substr(hash, call.find_first_of(" >", hash) - hash);
  };
  std::istringstream lines(readFile(trace));
  // Each line starts with the thread's number, padded to a width with spaces.
  for (std::string line; std::getline(lines, line);) {
    const std::size_t space = line.find(' ');
    const std::string thread = line.substr(0, space);
    const std::size_t call = line.find_first_not_of(' ', space);
    const std::string text = call == std::string::npos ? std::string() : line.substr(call);
    // Stored before this line is evaluated, so that flushedBy[i] holds the flushes that had
    // returned before call i.
    flushedBy.push_back(flushed);
    calls.push_back(text);
    if (text.starts_with("openat(") && text.find("O_TMPFILE") != std::string::npos) {
      // Its descriptor, as returned, names it.
      const std::string unnamed = unnamedIn(text, text.rfind(" = "));
      if (!unnamed.empty()) made.insert(unnamed);
    }
    // A flush of the whole disk covers every file written before it began.
    const bool whole = text.starts_with("syncfs(");
    if (whole || text.starts_with("fsync(")) {
      const std::set<std::string> of = whole ? made : std::set<std::string>{unnamedIn(text)};
      // strace splits a call over two lines when another thread's call comes in between. What is
      // flushed is taken from the first line, so it is remembered by thread until the resumed line
      // shows the result. A flush that did not return 0 is not counted.
      if (text.find("<unfinished") != std::string::npos) {
        flushing[thread] = of;
      } else if (text.ends_with("= 0")) {
        flushed.insert(of.begin(), of.end());
      }
    } else if ((text.starts_with("<... fsync resumed>") || text.starts_with("<... syncfs resumed>")) &&
               text.ends_with("= 0")) {
      flushed.insert(flushing[thread].begin(), flushing[thread].end());
    }
  }
  // Gives the index of the first call, from a position on, that holds the text, or calls.size()
  // when there is none. The assertions below take that as not found.
  const auto at = [&](const std::string& text, std::size_t from = 0) {
    for (std::size_t i = from; i < calls.size(); ++i) {
      if (calls[i].find(text) != std::string::npos) return i;
    }
    return calls.size();
  };
  for (const std::string name : names) {
    SCOPED_TRACE(name);
    const std::string folder = fs::path(out + "/" + name).parent_path().string();
    // Looks at a name are not traced, so the full path of the copy first appears in the call that
    // names it. The removal is searched from there on, by the bare file name and flags of 0.
    const std::size_t linked = at("\"" + out + "/" + name + "\"");
    const std::size_t removed = at("\"" + fs::path(name).filename().string() + "\", 0) =", linked);
    ASSERT_LT(linked, calls.size());
    ASSERT_LT(removed, calls.size());
    ASSERT_GT(linked, 0u);
    // The link names its source by the descriptor of the nameless file, so the call shows which
    // file became this copy and its flush can be looked up.
    const std::string unnamed = unnamedIn(calls[linked]);
    EXPECT_FALSE(unnamed.empty()) << calls[linked];
    EXPECT_EQ(flushedBy[linked].count(unnamed), 1u) << calls[linked] << " before its flush returned";
    // The nameless file was made in the very folder where it gets its name, so the link stays
    // within one file system.
    EXPECT_NE(calls[linked].find(folder + unnamed), std::string::npos) << calls[linked];
    // The folder has to be flushed between the link and the removal. Otherwise a power cut could
    // lose the new name when the original is already gone.
    EXPECT_LT(at("<" + folder + ">)", linked), removed);
    EXPECT_TRUE(calls[removed].starts_with("unlinkat(")) << calls[removed];
  }
  // The bracket behind the path keeps the flushes of subfolders and of files below the folder out
  // of the count.
  const auto flushesOf = [&](const std::string& folder) {
    return std::count_if(calls.begin(), calls.end(), [&](const std::string& call) {
      return call.starts_with("fsync(") && call.find("<" + folder + ">)") != std::string::npos;
    });
  };
  EXPECT_EQ(flushesOf(out), 2) << "once for A.DSS and B.DSS, once for the entry of DSS_FLDA";
  EXPECT_EQ(flushesOf(out + "/DSS_FLDA"), 1);
}

// The known modes are 0 to 2, so the stored 3 is refused. The run ends with status 2 like bad
// usage and points to --mode, yet the JSON is still printed, with its reason.
TEST_F(CliProgramTest, AnUnknownStoredModeStartsNothing) {
  writeDictation(path("rec/A.DSS"));
  fs::create_directory(path("out"));
  storeSettings("automaticDownloadMode=3\n");
  const auto result = run({"--to", path("out"), "--json", path("rec")});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("--mode"), std::string::npos) << result.err;
  EXPECT_EQ(result.out, R"({"copied":0,"duplicates":0,"errors":0,"renamed":0,"skipped":0,"unreadable":0,)"
                        R"("error":"unknown download mode"})"
                        "\n");
  EXPECT_TRUE(fs::is_empty(path("out")));
  // A mode on the command line overrides the stored one, so the unknown value does not stop this
  // run.
  EXPECT_EQ(run({"--mode", "all", "--to", path("out"), path("rec")}).status, 0);
}

// The bar appears when the program runs on a terminal and --quiet is not given; the JSON on
// standard output is the same either way.
TEST_F(CliProgramTest, ProgressIsDrawnOnATerminalUnlessQuiet) {
  writeDictation(path("rec/A.DSS"));
  writeDictation(path("rec/B.DSS"));
  for (const bool quiet : {false, true}) {
    SCOPED_TRACE(quiet);
    const std::string out = path(quiet ? "quiet" : "loud");
    fs::create_directory(out);
    std::vector<std::string> args = {"--mode", "all", "--to", out, "--json", path("rec")};
    if (quiet) args.insert(args.begin(), "--quiet");
    const auto result = run(args, true);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, json(2, 0, 0, 0, 0));
    // Comparing the find with the negated flag checks both directions: the loud run has to draw
    // its count of files, and the quiet one must not.
    EXPECT_EQ(result.err.find("2/2 files") != std::string::npos, !quiet) << result.err;
    // A terminal ends lines with CR LF; a redrawn bar starts with a bare CR.
    EXPECT_EQ(result.err.find("\r[") != std::string::npos, !quiet) << result.err;
  }
}

// The files below a folder, by their paths in it, sorted.
std::vector<std::string> filesBelow(const std::string& folder) {
  // Folders are left out, so an empty result means that no file remains, though folders may.
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder).string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

#ifdef LUNVIK_TEST_CORRUPTFS
// The suite's corrupting file system over a backing folder, mounted until this ends.
class CorruptingMount {
 public:
  // The daemon serves the backing folder at the mount point and is told one file name to act on.
  // Its special modes are passed in its environment, which is set in the child after the fork, so
  // that the test's own stays as it was. The constructor waits for the mount up to 1000 times 10
  // ms, 10 seconds in all. It does not report a failure, so a test has to ask mounted() before it
  // relies on the mount.
  CorruptingMount(const std::string& backing, const std::string& mountPoint, const std::string& corrupted,
                  bool failingReads = false, int hideRemovedMs = 0)
      : mountPoint_(mountPoint) {
    // The child turns into the daemon. If that cannot be started it leaves by _exit, so that this
    // copy of the test process runs no exit handlers or destructors.
    pid_ = ::fork();
    if (pid_ == 0) {
      if (failingReads) ::setenv("LUNVIK_CORRUPTFS_FAIL_READ", "1", 1);
      if (hideRemovedMs > 0) ::setenv("LUNVIK_CORRUPTFS_HIDE_REMOVED_MS", std::to_string(hideRemovedMs).c_str(), 1);
      ::execl(LUNVIK_TEST_CORRUPTFS, LUNVIK_TEST_CORRUPTFS, backing.c_str(), mountPoint.c_str(), corrupted.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // The daemon mounts in its own time; only one that never does is waited for this long.
    for (int i = 0; i < 1000 && !mounted(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Detaching takes the mount away even while files on it are in use. Waiting for the daemon then
  // keeps it from remaining as a zombie and from running on into the next round.
  ~CorruptingMount() {
    ::umount2(mountPoint_.c_str(), MNT_DETACH);
    // A failed fork leaves -1 here, and waitpid with -1 would wait for whatever child ends next.
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }
  bool mounted() const {
    // statfs succeeds on the bare folder as well, so the type of the file system is compared to
    // tell the mount from it.
    struct statfs status {};
    return ::statfs(mountPoint_.c_str(), &status) == 0 && static_cast<unsigned long>(status.f_type) == 0x65735546UL;
  }

 private:
  std::string mountPoint_;
  pid_t pid_ = -1;
};
#endif

// A download folder whose storage corrupts one byte of one copy: that original stays on the recorder, that copy
// is gone with the cause told, every other original goes; a clean folder takes them all. Without the check the
// bad copy would stand for a recording that is gone.
TEST_F(CliProgramTest, ACopyCorruptedOnItsWayToStorageKeepsItsOriginal) {
#ifndef LUNVIK_TEST_CORRUPTFS
  GTEST_SKIP() << "built without libfuse3";
#else
  if (::geteuid() != 0 || ::access("/dev/fuse", R_OK | W_OK) != 0) GTEST_SKIP() << "needs root and /dev/fuse";
  struct Case {
    const char* what;
    const char* corrupted;
    bool verify;
    int status;
    // The originals expected on the recorder after the run, as sorted paths. The copies of the
    // same names have to be gone from the download folder.
    std::vector<std::string> kept;
    int more = 0;  // dictations besides the three, after them in name order
  };
  const Case cases[] = {
      {"one copy corrupted", "B.DSS", true, 1, {"B.DSS"}},
      {"a clean folder", "NONE.DSS", true, 0, {}},
      {"one copy corrupted, not checked", "B.DSS", false, 0, {}},
      // Its batch is read back while the next two are copied: its verdict still keeps that one original alone.
      {"one copy corrupted in the first of three batches", "B.DSS", true, 1, {"B.DSS"}, 300},
  };
  const char* const names[] = {"A.DSS", "B.DSS", "DSS_FLDA/C.DSS"};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    const std::string rec = path("rec-" + std::to_string(i));
    const std::string backing = path("backing-" + std::to_string(i));
    const std::string out = path("out-" + std::to_string(i));
    std::map<std::string, std::string> originals;
    for (const char* name : names) {
      writeDictation(rec + "/" + name);
      originals[name] = readFile(rec + "/" + name);
    }
    // Counting from 1000 keeps the numbers at four digits, so that the names sort in the order
    // they are made, M1000 to M1299 for 300 of them.
    for (int m = 0; m < c.more; ++m) writeDictation(rec + "/M" + std::to_string(1000 + m) + ".DSS");
    fs::create_directories(backing);
    fs::create_directories(out);
    // Mounted for this round only, as the destructor takes it down at the end of the loop body.
    // The program writes through the mount, while the backing folder shows what reached the
    // storage.
    const CorruptingMount mount(backing, out, c.corrupted);
    ASSERT_TRUE(mount.mounted());
    std::vector<std::string> args = {"--mode", "all", "--delete", "--to", out, rec};
    if (!c.verify) args.insert(args.begin(), "--no-verify");
    const auto result = run(args);
    EXPECT_EQ(result.status, c.status) << result.err;
    // The recorder holds the kept originals and no other file, which covers the deletion of the
    // 300 further recordings as well.
    EXPECT_EQ(filesBelow(rec), c.kept);
    for (const char* name : names) {
      SCOPED_TRACE(name);
      const bool kept = std::find(c.kept.begin(), c.kept.end(), name) != c.kept.end();
      EXPECT_EQ(fs::exists(out + "/" + std::string(name)), !kept) << "a bad copy is removed";
      if (kept) {
        EXPECT_EQ(readFile(rec + "/" + name), originals[name]);
      } else if (c.verify) {
        // Without the check a bad copy is accepted, so the stored bytes are compared only for the
        // runs that verify.
        EXPECT_EQ(readFile(backing + "/" + name), originals[name]);
      }
    }
    // The message has to appear exactly when an original was kept, so a run without a bad copy
    // must not show it.
    EXPECT_EQ(result.err.find("The copy did not match the recording; the original is kept on the recorder.") !=
                  std::string::npos,
              !c.kept.empty())
        << result.err;
    // A name with a leading dot would be a working file left in the storage.
    for (const auto& file : filesBelow(backing)) EXPECT_NE(fs::path(file).filename().string().front(), '.') << file;
    // One stored file for each recording except the removed copies: in the last case 3 + 300 - 1 =
    // 302.
    EXPECT_EQ(filesBelow(backing).size(), std::size(names) + static_cast<std::size_t>(c.more) - c.kept.size());
  }
#endif
}

// A recorder whose read fails once mid-copy and answers again at once: the copy is the recorder's failure, told
// so, and its original stays; the next run takes it. So too for the last of three, the other two downloaded and
// their originals gone.
TEST_F(CliProgramTest, AReadThatFailsOnceOnTheRecorderIsToldAsTheRecordersFault) {
#ifndef LUNVIK_TEST_CORRUPTFS
  GTEST_SKIP() << "built without libfuse3";
#else
  if (::geteuid() != 0 || ::access("/dev/fuse", R_OK | W_OK) != 0) GTEST_SKIP() << "needs root and /dev/fuse";
  struct Case {
    std::vector<std::string> names;
    std::string failing;
  };
  const Case cases[] = {{{"A.DSS"}, "A.DSS"}, {{"A.DSS", "B.DSS", "C.DSS"}, "C.DSS"}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.failing);
    const std::string backing = path("backing-" + std::to_string(i));
    const std::string rec = path("rec-" + std::to_string(i));
    const std::string out = path("out-" + std::to_string(i));
    std::map<std::string, std::string> originals;
    for (const auto& name : c.names) {
      writeDictation(backing + "/" + name);
      originals[name] = readFile(backing + "/" + name);
    }
    fs::create_directories(rec);
    fs::create_directories(out);
    // Here the mount plays the recorder and the failure is one of reading. The program sees the
    // mounted folder, while the test looks at the originals in the backing one.
    const CorruptingMount mount(backing, rec, c.failing, true);
    ASSERT_TRUE(mount.mounted());
    const std::vector<std::string> args = {"--mode", "all", "--delete", "--to", out, rec};
    const auto first = run(args);
    EXPECT_EQ(first.status, 1) << first.err;
    EXPECT_NE(first.err.find("The recorder was removed, or it could not be read."), std::string::npos) << first.err;
    EXPECT_EQ(readFile(backing + "/" + c.failing), originals[c.failing]);
    // The part copied before the failure must not stand under the name of the recording.
    EXPECT_FALSE(fs::exists(out + "/" + c.failing));
    // The same mount is still up and its one failure is spent, so the same arguments now succeed.
    const auto second = run(args);
    EXPECT_EQ(second.status, 0) << second.err;
    // After both runs each recording is in the download folder with its bytes and gone from the
    // recorder, whichever of the two took it.
    for (const auto& [name, bytes] : originals) {
      EXPECT_EQ(readFile(out + "/" + name), bytes) << name;
      EXPECT_FALSE(fs::exists(backing + "/" + name)) << name;
    }
  }
#endif
}

// A FUSE recorder whose daemon takes a removal before the file's last close (its threads can take them in either
// order): its library hides the removed file under a ".fuse_hidden" name and removes that once the close arrives.
// When the run tells its summary, nothing of them is left on the recorder.
TEST_F(CliProgramTest, AFuseRecorderThatHidesRemovedFilesHoldsNoneOfThemAfterTheRun) {
#ifndef LUNVIK_TEST_CORRUPTFS
  GTEST_SKIP() << "built without libfuse3";
#else
  if (::geteuid() != 0 || ::access("/dev/fuse", R_OK | W_OK) != 0) GTEST_SKIP() << "needs root and /dev/fuse";
  const std::string backing = path("backing");
  const std::string rec = path("rec");
  const std::string out = path("out");
  for (const char* name : {"A.DSS", "DSS_FLDA/B.DSS"}) writeDictation(backing + "/" + name);
  testing::writeFile(backing + "/DSS_FLDA/B.DSS.xml", "<dictation/>");
  fs::create_directories(rec);
  fs::create_directories(out);
  // No recording is called NONE.DSS, so no copy is spoiled here. The last argument sets 300 ms for
  // the hiding of removed files.
  const CorruptingMount mount(backing, rec, "NONE.DSS", false, 300);
  ASSERT_TRUE(mount.mounted());
  const auto result = run({"--mode", "all", "--delete", "--to", out, rec});
  EXPECT_EQ(result.status, 0) << result.err;
  // Looked at right after the run, without waiting: a file still hidden in the backing folder
  // would be listed here. The side file has to be gone too.
  EXPECT_EQ(filesBelow(backing), std::vector<std::string>{});
  EXPECT_EQ(filesBelow(out), (std::vector<std::string>{"A.DSS", "DSS_FLDA/B.DSS"}));
#endif
}

// With --delete on an ext4 recorder that commits its journal only every minute, the run flushes the recorder after
// its last deletion and before its summary: read from the image itself right after the run, the deleted files are
// gone.
TEST_F(CliProgramTest, ADeletingRunFlushesTheRecorderBeforeItTellsItsSummary) {
  const std::string strace = "/usr/bin/strace";
  if (::geteuid() != 0 || ::access(strace.c_str(), X_OK) != 0 || ::access("/sbin/debugfs", X_OK) != 0) {
    GTEST_SKIP() << "needs root, strace and debugfs";
  }
  for (const char* name : {"R.DSS", "DSS_FLDA/A.DSS", "DSS_FLDA/B.DSS"}) writeDictation(path("content/") + name);
  const std::string image = path("rec.img");
  const std::string rec = path("rec");
  const std::string out = path("out");
  fs::create_directories(rec);
  fs::create_directories(out);
  // mkfs.ext4 fills the image from the content folder, so the recorder has its files before it is
  // ever mounted.
  ASSERT_EQ(testing::runProgram({"mkfs.ext4", "-q", "-F", "-d", path("content"), image, "16M"}), 0);
  // The long interval keeps the file system from writing the deletions soon by itself, so that
  // finding them in the image points to a flush made by the program.
  ASSERT_EQ(testing::runProgram({"mount", "-o", "loop,commit=60", image, rec}), 0);
  const std::string trace = path("trace");
  const auto traced =
      testing::runProgram(strace,
                          {"-f", "-qq", "-y", "-o", trace, "-e", "trace=unlinkat,syncfs,write", LUNVIK_DOWNLOAD_PROGRAM,
                           "--mode", "all", "--delete", "--to", out, rec},
                          {{"HOME", home_.path()},
                           {"XDG_CONFIG_HOME", home_ / "config"},
                           {"XDG_STATE_HOME", home_ / "state"},
                           {"XDG_DATA_HOME", home_ / "data"},
                           {"LANG", "C"},
                           {"LC_ALL", "C"},
                           {"ASAN_OPTIONS", "detect_leaks=0"}});  // the leak check cannot run under ptrace
  // debugfs reads the image file and not the mounted folder. This has to happen before the unmount
  // below, which would itself write the deletions out.
  const auto listed = testing::runProgram("/sbin/debugfs", {"-R", "ls -l /DSS_FLDA", image}, {});
  const auto listedRoot = testing::runProgram("/sbin/debugfs", {"-R", "ls -l /", image}, {});
  ::umount2(rec.c_str(), MNT_DETACH);
  // Asserted after the unmount, since a failed assertion returns from the test and would leave the
  // image mounted.
  ASSERT_EQ(traced.status, 0) << traced.err;
  EXPECT_EQ(listed.out.find("A.DSS"), std::string::npos) << listed.out;
  EXPECT_EQ(listed.out.find("B.DSS"), std::string::npos) << listed.out;
  EXPECT_EQ(listedRoot.out.find("R.DSS"), std::string::npos) << listedRoot.out;

  std::vector<std::string> calls;
  std::istringstream lines(readFile(trace));
  for (std::string line; std::getline(lines, line);) calls.push_back(line);
  std::size_t lastRemoval = 0;
  std::size_t summary = calls.size();
  for (std::size_t i = 0; i < calls.size(); ++i) {
    // The path behind the descriptor has to start with the recorder's, so removals in its
    // subfolders match too. Each hit replaces the one before, which leaves the last.
    if (calls[i].find("unlinkat(") != std::string::npos && calls[i].find("<" + rec) != std::string::npos) {
      lastRemoval = i;
    }
    // The first write to standard output that tells of 3 new files. As long as the index equals
    // calls.size(), none has been found.
    if (summary == calls.size() && calls[i].find("write(1<") != std::string::npos &&
        calls[i].find("3 new") != std::string::npos) {
      summary = i;
    }
  }
  ASSERT_GT(lastRemoval, 0u);
  ASSERT_LT(summary, calls.size());
  // Each folder of the recorder that lost files is flushed, its whole file system with it.
  for (const std::string& folder : {rec, rec + "/DSS_FLDA"}) {
    SCOPED_TRACE(folder);
    // Searches from the last removal on for a flush through this folder's descriptor that returned
    // 0. A flush made before that removal would not cover it.
    const auto flushed = std::find_if(
        calls.begin() + static_cast<std::ptrdiff_t>(lastRemoval), calls.end(), [&](const std::string& call) {
          return call.find("syncfs(") != std::string::npos && call.find("<" + folder + ">) = 0") != std::string::npos;
        });
    ASSERT_NE(flushed, calls.end());
    EXPECT_LT(static_cast<std::size_t>(flushed - calls.begin()), summary);
  }
}

// A recorder pulled out before its deletions were written: the run says so in place of its summary, and fails.
TEST_F(CliProgramTest, ARecorderNotFlushedIsToldInPlaceOfTheSummary) {
  const std::string strace = "/usr/bin/strace";
  if (::access(strace.c_str(), X_OK) != 0) GTEST_SKIP() << "strace is missing";
  writeDictation(path("rec/A.DSS"));
  fs::create_directory(path("out"));
  for (const bool asJson : {false, true}) {
    SCOPED_TRACE(asJson);
    // The round before deleted the original and left its copy. Both are set back, so that each
    // round has a new recording to download and delete.
    writeDictation(path("rec/A.DSS"));
    fs::remove(path("out/A.DSS"));
    // Every syncfs fails with EIO. The copy gets past that by its own flush, so it is named and
    // its original deleted; what fails for good is the flush of the recorder afterwards.
    std::vector<std::string> args = {"-f",
                                     "-qq",
                                     "-o",
                                     "/dev/null",
                                     "-e",
                                     "inject=syncfs:error=EIO",
                                     LUNVIK_DOWNLOAD_PROGRAM,
                                     "--mode",
                                     "all",
                                     "--delete",
                                     "--to",
                                     path("out"),
                                     path("rec")};
    // Options are accepted behind the SOURCE as well.
    if (asJson) args.push_back("--json");
    const auto result = testing::runProgram(strace, args,
                                            {{"HOME", home_.path()},
                                             {"XDG_CONFIG_HOME", home_ / "config"},
                                             {"XDG_STATE_HOME", home_ / "state"},
                                             {"XDG_DATA_HOME", home_ / "data"},
                                             {"LANG", "C"},
                                             {"LC_ALL", "C"},
                                             {"ASAN_OPTIONS", "detect_leaks=0"}});
    EXPECT_EQ(result.status, 1) << result.err;
    const std::string told =
        "The recorder was removed before its changes were written: deleted dictations may reappear on it";
    // With --json the short reason goes into the JSON and the sentence to standard error. Without
    // it the sentence is all that standard output holds, with no summary beside it.
    if (asJson) {
      EXPECT_NE(result.out.find(R"("error":"recorder not flushed")"), std::string::npos) << result.out;
      EXPECT_NE(result.err.find(told), std::string::npos) << result.err;
    } else {
      EXPECT_EQ(result.out, told + "\n");
    }
  }
}

}  // namespace
}  // namespace lunvik
