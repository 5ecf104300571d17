// What the command-line tool writes to standard error when its log cannot be written, and when its input holds
// control characters. The read-only case mounts a tmpfs, in a mount namespace of the test's own.

#include <sched.h>
#include <sys/mount.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "DictationFixtures.h"
#include "ProgramRunner.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

namespace fs = std::filesystem;

TEST(CliStandardErrorTest, WorksOnWhenTheLogCannotBeWritten) {
  testing::TempDir home;
  const std::string stateHome = home / "state";
  const std::string logs = stateHome + "/lunvik/logs";
  struct Case {
    const char* what;
    bool needsRoot;
    // Run inside the loop rather than while the table is built, because both cases damage the same
    // state folder and the second must not start until the first has been checked.
    std::function<void()> breakLog;
    std::string reason;
  };
  const Case cases[] = {
      {"the log folder is a plain file", false,
       [&] {
         fs::create_directories(stateHome + "/lunvik");
         testing::writeFile(logs, "not a folder");
       },
       std::make_error_code(std::errc::not_a_directory).message()},
      {"the state folder is read-only", true,
       [&] {
         // Clears the plain file left by the first case, so that only the read-only mount can
         // cause the failure.
         fs::remove_all(stateHome);
         fs::create_directories(stateHome);
         // Mounts made from here on stay in this process's own namespace, which the program
         // inherits when it is started.
         ASSERT_EQ(unshare(CLONE_NEWNS), 0);
         // A new namespace can still share mount events with its parent. Making the whole tree
         // private first keeps the tmpfs from spreading back to the host.
         ASSERT_EQ(mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0);
         // Root ignores permission bits, so a chmod would not stop the writes; a read-only mount
         // does.
         ASSERT_EQ(mount("tmpfs", stateHome.c_str(), "tmpfs", MS_RDONLY, "size=1m"), 0);
       },
       std::make_error_code(std::errc::read_only_file_system).message()},
  };
  fs::create_directories(home / "rec");
  testing::writeFile(home / "rec/A.DSS", testing::dssFile({}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsRoot && !testing::isRoot()) {
      std::printf("skipped: %s needs root for a read-only mount\n", c.what);
      continue;
    }
    c.breakLog();
    // The index in the table names the folder, out-0 then out-1, so a copy from an earlier case
    // cannot satisfy the A.DSS check. The subtraction needs c to be a reference into the array.
    const std::string out = home / ("out-" + std::to_string(&c - cases));
    fs::create_directories(out);
    const auto result =
        testing::runProgram(LUNVIK_DOWNLOAD_PROGRAM, {"--mode", "all", "--to", out, "--json", home / "rec"},
                            {{"HOME", home.path()},
                             {"XDG_CONFIG_HOME", home / "config"},
                             {"XDG_STATE_HOME", stateHome},
                             {"LANG", "C"},
                             {"LC_ALL", "C"}});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "{\"copied\":1,\"duplicates\":0,\"errors\":0,\"renamed\":0,\"skipped\":0,\"unreadable\":0}\n");
    EXPECT_TRUE(fs::exists(out + "/A.DSS"));
    // Exactly one line: the warning must appear, and must not be repeated for each message that
    // fails to reach the log.
    EXPECT_EQ(testing::linesWith(result.err, "Log files cannot be written in " + logs + ": " + c.reason), 1u)
        << result.err;
    EXPECT_EQ(testing::linesWith(result.err, "] Download finished"), 1u) << result.err;
  }
  ::umount2(stateHome.c_str(), MNT_DETACH);
}

// Arguments are outside text too, and the usage error repeats them.
TEST(CliStandardErrorTest, ControlCharactersOfArgumentsNeverReachTheTerminal) {
  const auto result =
      testing::runProgram(LUNVIK_DOWNLOAD_PROGRAM, {"--mode", "\x1b]0;pwned\x07\x1b[2J\xc2\x9b", "rec"}, {});
  EXPECT_EQ(result.status, 2);
  // Each control character becomes one question mark: ESC, BEL, ESC, and the two bytes C2 9B,
  // which together encode the single character U+009B. The printable rest, such as ]0;pwned and
  // [2J, stays.
  EXPECT_EQ(result.err.substr(0, result.err.find('\n')),
            "lunvik-download: bad mode '?]0;pwned??[2J?' (use all, eol or keyword)");
}

}  // namespace
}  // namespace lunvik
