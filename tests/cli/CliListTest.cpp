// lunvik-download --list: what the headers of a tree's dictations say, read as a job reads them, with nothing
// copied, changed or deleted.

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DictationFixtures.h"
#include "ProgramRunner.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

namespace fs = std::filesystem;
using namespace lunvik::testing;

constexpr timespec kWritten = {1600000000, 0};  // 2020-09-13 12:26:40 UTC

void writeDictation(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  writeFile(path, bytes);
  const timespec times[2] = {kWritten, kWritten};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Every entry of the tree with its bytes and modification time, to show that a listing changed nothing.
std::map<std::string, std::string> snapshot(const std::string& root) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    struct stat status {};
    ::lstat(entry.path().c_str(), &status);
    std::string state = std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec);
    if (entry.is_regular_file()) state += ":" + readFile(entry.path().string());
    entries[entry.path().string()] = state;
  }
  return entries;
}

class CliListTest : public ::testing::Test {
 protected:
  ProgramResult run(std::vector<std::string> args) {
    args.insert(args.begin(), "--list");
    return runProgram(LUNVIK_DOWNLOAD_PROGRAM, args,
                      {{"HOME", home_.path()},
                       {"XDG_CONFIG_HOME", home_ / "config"},
                       {"XDG_STATE_HOME", home_ / "state"},
                       {"LANG", "C"},
                       {"LC_ALL", "C"},
                       {"TZ", "UTC"}});
  }
  // A recorder: a finished Norvane dictation with keywords in the root beside its side file and a file that is no
  // dictation, one of another origin in DSS_FLDA (finished whatever its status says, as for a job), and an MP3
  // without a dictation header.
  void makeRecorder() {
    HeaderFields norvane;
    norvane.keywords = {"Smith", "Letter", "", "", "Urgent"};
    HeaderFields foreign;
    foreign.licenseId = 1;
    foreign.statusWord = 0x0008;
    writeDictation(recorder_ / "A.DSS", dssFile(norvane));
    writeFile(recorder_ / "A.DSS.xml", "<dictation/>");
    writeFile(recorder_ / "notes.txt", "not a dictation");
    writeDictation(recorder_ / "DSS_FLDA/B.DS2", dssFile(foreign));
    writeDictation(recorder_ / "C.MP3", mpegAudio());
  }

  TempDir home_;
  TempDir recorder_;
};

TEST_F(CliListTest, JsonLinesTellEachHeaderInTheOrderAJobTakesThemAndTouchNothing) {
  makeRecorder();
  const auto before = snapshot(recorder_.path());
  const auto result = run({"--json", recorder_.path()});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const std::string size = std::to_string(dssFile({}).size());
  const std::string mp3Size = std::to_string(mpegAudio().size());
  const std::string tail = R"(,"modified":"2020-09-13T12:26:40Z"})";
  const std::string a =
      R"({"path":")" + (recorder_ / "A.DSS") +
      R"(","kind":"DSS","norvane":true,"licenseId":3,"eol":true,"keywords":["Smith","Letter","","","Urgent"],"size":)" +
      size + tail;
  const std::string c =
      R"({"path":")" + (recorder_ / "C.MP3") +
      R"(","kind":"MP3","norvane":false,"licenseId":0,"eol":false,"keywords":["","","","",""],"size":)" + mp3Size +
      tail;
  const std::string b =
      R"({"path":")" + (recorder_ / "DSS_FLDA/B.DS2") +
      R"(","kind":"DS2","norvane":false,"licenseId":1,"eol":true,"keywords":["","","","",""],"size":)" + size + tail;
  // The root's entries come in listing order, which the test does not choose; the recorder folder's come after.
  const bool aFirst = result.out.find("A.DSS") < result.out.find("C.MP3");
  EXPECT_EQ(result.out, (aFirst ? a + "\n" + c : c + "\n" + a) + "\n" + b + "\n");
  EXPECT_EQ(snapshot(recorder_.path()), before);
  EXPECT_FALSE(fs::exists(home_ / "Documents"));
}

TEST_F(CliListTest, TableAlignsTheColumnsUnderTheirHeadings) {
  HeaderFields fields;
  fields.keywords = {"Smith", "", "", "", ""};
  writeDictation(recorder_ / "DSS_FLDA/LONGER-NAME.DSS", dssFile(fields));
  writeDictation(recorder_ / "A.DSS", dssFile({}));
  const auto result = run({recorder_.path()});
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string size = std::to_string(dssFile({}).size());
  const std::string pad(4 - size.size(), ' ');
  EXPECT_EQ(result.out, "KIND  NORVANE  LICENCE  EOL  " + std::string(size.size() > 4 ? size.size() - 4 : 0, ' ') +
                            "SIZE  MODIFIED          KEYWORD1  KEYWORD2  KEYWORD3  KEYWORD4  KEYWORD5  NAME\n"
                            "DSS   yes            3  yes  " +
                            pad + size + "  2020-09-13 12:26  -         -         -         -         -         " +
                            (recorder_ / "A.DSS") +
                            "\n"
                            "DSS   yes            3  yes  " +
                            pad + size + "  2020-09-13 12:26  Smith     -         -         -         -         " +
                            (recorder_ / "DSS_FLDA/LONGER-NAME.DSS") + "\n");
}

// Names and keywords come from the recorder: on a terminal they cannot drive it, and each JSON line stays valid
// JSON (controls escaped, bytes that are not UTF-8 replaced).
TEST_F(CliListTest, HostileNamesNeitherDriveTheTerminalNorBreakTheJson) {
  struct Case {
    std::string name;
    std::string shown;
    std::string json;
  };
  const Case cases[] = {
      {"\x1b]0;pwned\x07\"q\\.DSS", "?]0;pwned?\"q\\.DSS", R"(\u001b]0;pwned\u0007\"q\\.DSS)"},
      {"\xc2\x9b"
       "2J\xff\xc3\xa9.DSS",
       "?2J\xff\xc3\xa9.DSS", "\\u009b2J\\ufffd\xc3\xa9.DSS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    const TempDir recorder;
    HeaderFields fields;
    fields.keywords = {"K\x1b[2J", "", "", "", ""};
    writeDictation(recorder / c.name, dssFile(fields));
    const auto table = run({recorder.path()});
    EXPECT_EQ(table.status, 0) << table.err;
    EXPECT_NE(table.out.find("  K?[2J  "), std::string::npos) << table.out;
    EXPECT_NE(table.out.find(recorder / c.shown + "\n"), std::string::npos) << table.out;
    EXPECT_EQ(table.out.find('\x1b'), std::string::npos);
    const auto json = run({"--json", recorder.path()});
    EXPECT_NE(json.out.find(R"({"path":")" + (recorder / c.json) + R"(",)"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find(R"("keywords":["K\u001b[2J",)"), std::string::npos) << json.out;
  }
}

// What cannot be read is told on standard error and fails the run; everything else is still listed.
TEST_F(CliListTest, WhatCannotBeReadIsToldAndFailsTheRun) {
  writeDictation(recorder_ / "A.DSS", dssFile({}));
  fs::create_directories(recorder_ / "FOLDER.DSS");
  fs::create_symlink("/etc/passwd", recorder_ / "LINK.DSS");
  const std::string missing = home_ / "no-such-recorder";
  const auto result = run({"--json", missing, recorder_.path()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(linesWith(result.err, "lunvik-download: " + missing + ": No such file or directory"), 1u) << result.err;
  EXPECT_EQ(linesWith(result.err, "lunvik-download: " + (recorder_ / "FOLDER.DSS") + ": not a plain file"), 1u)
      << result.err;
  EXPECT_EQ(linesWith(result.err, "lunvik-download: " + (recorder_ / "LINK.DSS") + ": not a plain file"), 1u)
      << result.err;
  EXPECT_EQ(linesWith(result.out, "\"path\":"), 1u) << result.out;
  EXPECT_EQ(linesWith(result.out, recorder_ / "A.DSS"), 1u) << result.out;
}

}  // namespace
}  // namespace lunvik
