// The agent as a user runs it: started with its settings, logs and Documents in a temporary home, it downloads a
// docked recorder's image (ext4, and FAT32 and exFAT as recorders have them) when it is mounted. Needs root (loop
// mounts) and runs in a mount namespace of its own, so that recorders mounted by other tests running at the same time
// never reach this agent, nor it theirs.

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "DictationFixtures.h"
#include "cli/ProgramRunner.h"
#include "common/UniqueFd.h"
#include "support/PrivateSession.h"
#include "support/ScopedMount.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

namespace fs = std::filesystem;
using namespace lunvik::testing;

std::string readAll(const std::string& folder) {
  std::string text;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) text += readFile(entry.path().string());
  return text;
}

bool notEol(const std::string& dss) { return dss.size() > 37 && (static_cast<unsigned char>(dss[36]) & 0x08) != 0; }

class AgentEndToEndTest : public ::testing::Test {
 protected:
  // The recorder's file system.
  virtual FileSystem fileSystem() const { return FileSystem::kExt4; }

  void SetUp() override {
    if (!isRoot()) GTEST_SKIP() << "loop mounts need root";
    if (!fileSystemAvailable(fileSystem())) GTEST_SKIP() << "no tools for " << fileSystemName(fileSystem());
    ASSERT_EQ(unshare(CLONE_NEWNS), 0) << "a mount namespace of the test's own";
    ASSERT_EQ(mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0);

    fs::create_directories(home_ / "Documents");
    fs::create_directories(home_ / ".config/Lunvik");
    fs::create_directories(home_ / "run");
    fs::create_directories(logs());
    fs::permissions(home_ / "run", fs::perms::owner_all);
    writeFile(home_ / ".config/Lunvik/Lunvik.conf", "[General]\nfirstTimeStart=false\nautomaticDownloadMode=0\n");

    // The recorder: a Norvane dictation not yet finished in the root with its side file, one in DSS_FLDA, and a
    // dictation of another origin.
    HeaderFields unfinished;
    unfinished.statusWord = 0x0008;
    HeaderFields foreign;
    foreign.licenseId = 1;
    fs::create_directories(recorder_ / "DSS_FLDA");
    writeFile(recorder_ / "A.dss", dssFile(unfinished));
    writeFile(recorder_ / "A.dss.xml", "<dictation/>");
    writeFile(recorder_ / "DSS_FLDA/B.dss", dssFile(unfinished));
    writeFile(recorder_ / "D.dss", dssFile(foreign));
    fs::create_directories(mountPoint());
  }

  void TearDown() override {
    if (agent_ > 0) {
      kill(agent_, SIGTERM);
      int status = 0;
      waitpid(agent_, &status, 0);
    }
    endDiskService();
    recorderMount_.reset();
  }

  std::string image() const { return home_ / "recorder.img"; }
  std::string mountPoint() const { return home_ / "media/TAVO"; }
  std::string documents() const { return home_ / "Documents"; }
  std::string logs() const { return home_ / ".local/state/lunvik/logs"; }
  std::string output() const { return readFile(home_ / "agent.out"); }
  std::string errors() const { return readFile(home_ / "agent.err"); }
  std::map<std::string, std::string> environment() const {
    auto vars = extraEnvironment_;
    vars.insert({{"HOME", home_.path()},
                 {"XDG_CONFIG_HOME", home_ / ".config"},
                 {"XDG_STATE_HOME", home_ / ".local/state"},
                 {"XDG_RUNTIME_DIR", home_ / "run"},
                 {"PATH", std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin"}});
    return vars;
  }

  // Headless: no display at all, so that the notifications go to standard output. Started, it has said so in its
  // log, or on standard error where it has none.
  // traceTo: started under strace, which writes every system call of every thread there.
  void startAgent(bool headless = false, bool logToFiles = true, const std::string& traceTo = "") {
    const char* program = LUNVIK_AGENT;
    auto vars = environment();
    if (!headless) vars["QT_QPA_PLATFORM"] = "offscreen";
    std::vector<std::string> strings;
    for (const auto& [name, value] : vars) strings.push_back(name + "=" + value);
    std::vector<char*> env;
    for (auto& v : strings) env.push_back(v.data());
    env.push_back(nullptr);
    // Made before the agent starts, so that what an agent before it wrote is never taken for this one's.
    const UniqueFd out(open((home_ / "agent.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    const UniqueFd err(open((home_ / "agent.err").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    ASSERT_TRUE(out.valid() && err.valid());
    agent_ = fork();
    ASSERT_GE(agent_, 0);
    if (agent_ == 0) {
      if (descriptorLimit_ > 0) {
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = descriptorLimit_;
        setrlimit(RLIMIT_NOFILE, &limit);
      }
      dup2(out.get(), STDOUT_FILENO);
      dup2(err.get(), STDERR_FILENO);
      if (!traceTo.empty()) {
        const char* argv[] = {"/usr/bin/strace", "-f", "-ttt", "-y", "-o", traceTo.c_str(), program, nullptr};
        execve(argv[0], const_cast<char**>(argv), env.data());
        _exit(127);
      }
      char* argv[] = {const_cast<char*>(program), nullptr};
      execve(program, argv, env.data());
      _exit(127);
    }
    if (logToFiles) {
      ASSERT_TRUE(waitForLog("Lunvik started", 1)) << output() << errors();
    } else {
      ASSERT_TRUE(waitForOutput("agent.err", "Lunvik started")) << output() << errors();
    }
  }

  bool waitForLog(const std::string& text, int times) {
    return waitFor(
        logs(), [this] { return readAll(logs()); }, text, times);
  }
  // name: "agent.out" (standard output) or "agent.err" (standard error).
  bool waitForOutput(const std::string& name, const std::string& text) {
    return waitFor(
        home_.path(), [this, name] { return readFile(home_ / name); }, text, 1);
  }

  // Waits until the text read holds the line the given number of times, woken by each write in the folder.
  bool waitFor(const std::string& folder, const std::function<std::string()>& current, const std::string& text,
               int times) {
    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch < 0) return false;
    inotify_add_watch(watch, folder.c_str(), IN_MODIFY | IN_CREATE | IN_CLOSE_WRITE);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool found = false;
    while (!found && std::chrono::steady_clock::now() < deadline) {
      const std::string log = current();
      int count = 0;
      for (auto at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
      found = count >= times;
      if (found) break;
      pollfd ready{watch, POLLIN, 0};
      if (poll(&ready, 1, 1000) > 0) {
        char events[4096];
        while (read(watch, events, sizeof events) > 0) {
        }
      }
    }
    close(watch);
    return found;
  }

  // A fresh image of the recorder's files each time.
  void mountRecorder(bool readOnly) {
    recorderMount_.emplace(ScopedMount::image(fileSystem(), recorder_.path(), image(), mountPoint(), readOnly));
    ASSERT_TRUE(recorderMount_->mounted()) << recorderMount_->error();
  }
  void unmountRecorder() {
    ASSERT_TRUE(recorderMount_->unmount());
    recorderMount_.reset();
  }

  // A private system bus with the disk service's stand-in on it, serving the recorder's image: announced once the
  // agent asks, or mounted writable from the start. The programs started from now on use that bus.
  void startDiskService(bool mounted) {
    bus_.emplace();
    const std::string address = bus_->address();
    ASSERT_FALSE(address.empty()) << "dbus-daemon did not start";
    // The stand-in ends when its input closes, after unmounting what it mounted.
    int input[2];
    ASSERT_EQ(pipe2(input, O_CLOEXEC), 0);
    UniqueFd inputRead(input[0]);
    serviceInput_ = UniqueFd(input[1]);
    const UniqueFd out(open((home_ / "udisks.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    service_ = fork();
    ASSERT_GE(service_, 0);
    if (service_ == 0) {
      dup2(inputRead.get(), STDIN_FILENO);
      dup2(out.get(), STDOUT_FILENO);
      const std::string image = this->image(), mount = mountPoint();
      // Its mounts are for the agent to see: it stays in the test's mount namespace.
      setenv("LUNVIK_TEST_SHARED_MOUNTS", "1", 1);
      execl(LUNVIK_FAKE_UDISKS2, LUNVIK_FAKE_UDISKS2, address.c_str(), recorder_.path().c_str(), image.c_str(),
            mount.c_str(), mounted ? "mounted" : "announced", static_cast<char*>(nullptr));
      _exit(127);
    }
    inputRead.reset();
    ASSERT_TRUE(waitForOutput("udisks.out", "ready")) << readFile(home_ / "udisks.out");
    extraEnvironment_["DBUS_SYSTEM_BUS_ADDRESS"] = address;
  }
  void endDiskService() {
    if (service_ > 0) {
      serviceInput_.reset();
      waitpid(service_, nullptr, 0);
      service_ = -1;
    }
    bus_.reset();
  }
  static bool isMountPoint(const std::string& path) {
    struct stat here {
    }, above{};
    return ::stat(path.c_str(), &here) == 0 && ::stat((path + "/..").c_str(), &above) == 0 &&
           here.st_dev != above.st_dev;
  }

  TempDir home_;
  TempDir recorder_;
  std::optional<testing::PrivateBus> bus_;
  pid_t service_ = -1;
  UniqueFd serviceInput_;
  std::map<std::string, std::string> extraEnvironment_;
  pid_t agent_ = -1;
  // The agent's soft limit of open descriptors; 0 keeps the test's.
  rlim_t descriptorLimit_ = 0;
  std::optional<ScopedMount> recorderMount_;
};

// Recorders come formatted FAT32 or exFAT; ext4 stands for the file systems with every feature.
class RecorderFileSystemTest : public AgentEndToEndTest, public ::testing::WithParamInterface<FileSystem> {
 protected:
  FileSystem fileSystem() const override { return GetParam(); }
};

TEST_P(RecorderFileSystemTest, DockedRecorderIsDownloadedAndEmptiedOnlyWhenWritable) {
  startAgent();
  const std::string summary = "Notification: Download finished: 3 new, 0 already there, 0 failed, 0 renamed, 0 skipped";

  mountRecorder(true);
  ASSERT_TRUE(waitForLog(summary, 1)) << readAll(logs());
  std::string log = readAll(logs());
  EXPECT_NE(log.find("Write protection for device is ON"), std::string::npos);
  EXPECT_NE(log.find("Delete Files is OFF"), std::string::npos);
  EXPECT_NE(log.find("Notification: Download started: Downloading dictations from recorder"), std::string::npos);
  EXPECT_NE(log.find("(The recorder is write-protected: its files are kept.)"), std::string::npos);
  // Norvane copies are marked finished; the recorder keeps everything.
  EXPECT_FALSE(notEol(readFile(documents() + "/A.dss")));
  EXPECT_FALSE(notEol(readFile(documents() + "/DSS_FLDA/B.dss")));
  EXPECT_EQ(readFile(documents() + "/D.dss"), readFile(recorder_ / "D.dss"));
  for (const char* name : {"A.dss", "A.dss.xml", "DSS_FLDA/B.dss", "D.dss"}) {
    EXPECT_TRUE(fs::exists(mountPoint() + "/" + name)) << name;
  }
  EXPECT_TRUE(notEol(readFile(mountPoint() + "/A.dss")));
  unmountRecorder();

  // Writable, with deletion on (its default), into an empty download folder.
  fs::remove_all(documents());
  fs::create_directories(documents());
  mountRecorder(false);
  ASSERT_TRUE(waitForLog(summary, 2)) << readAll(logs());
  log = readAll(logs());
  EXPECT_NE(log.find("Write protection for device is OFF"), std::string::npos);
  EXPECT_NE(log.find("Delete Files is ON"), std::string::npos);
  for (const char* name : {"A.dss", "A.dss.xml", "DSS_FLDA/B.dss", "D.dss"}) {
    EXPECT_FALSE(fs::exists(mountPoint() + "/" + name)) << name;
  }
  EXPECT_TRUE(fs::is_directory(mountPoint() + "/DSS_FLDA"));
  for (const char* name : {"A.dss", "DSS_FLDA/B.dss", "D.dss"}) EXPECT_TRUE(fs::exists(documents() + "/" + name));

  // The session ending stops the agent cleanly.
  ASSERT_EQ(kill(agent_, SIGTERM), 0);
  int status = -1;
  ASSERT_EQ(waitpid(agent_, &status, 0), agent_);
  agent_ = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << output() << errors();
}

// A recorder left docked while the session starts sends no mount notification: it is downloaded all the same, once.
TEST_F(AgentEndToEndTest, RecorderMountedBeforeTheAgentStartsIsDownloadedOnce) {
  const std::string summary = "Notification: Download finished: 3 new, 0 already there, 0 failed, 0 renamed, 0 skipped";
  mountRecorder(true);
  startAgent();
  ASSERT_TRUE(waitForLog(summary, 1)) << readAll(logs());
  EXPECT_NE(readAll(logs()).find("docked recorder 1 "), std::string::npos);

  // Docked again: the next download is the second, so the first mount was not taken twice.
  unmountRecorder();
  fs::remove_all(documents());
  fs::create_directories(documents());
  mountRecorder(true);
  ASSERT_TRUE(waitForLog(summary, 2)) << readAll(logs());
  const std::string log = readAll(logs());
  EXPECT_NE(log.find("docked recorder 2 "), std::string::npos);
  EXPECT_EQ(log.find("docked recorder 3 "), std::string::npos);
  std::size_t starts = 0;
  for (auto at = log.find("Notification: Download started"); at != std::string::npos;
       at = log.find("Notification: Download started", at + 1)) {
    ++starts;
  }
  EXPECT_EQ(starts, 2u);
}

// Where nothing automounts, the agent mounts a recorder through the disk service itself: read-only while its files
// are to be kept, writable when they are to be deleted; the download runs on that mount as on any other, and on
// that one only. The parameter: whether the files are deleted after the download.
class DiskServiceTest : public AgentEndToEndTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DiskServiceTest, ARecorderLeftUnmountedIsMountedThroughTheDiskServiceAndDownloaded) {
  if (!fileSystemAvailable(FileSystem::kFat32)) GTEST_SKIP() << "no tools for FAT32";
  const bool deleting = GetParam();
  writeFile(home_ / ".config/Lunvik/Lunvik.conf",
            std::string("[General]\nfirstTimeStart=false\nautomaticDownloadMode=0\nmountUnmountedRecorders=true\n"
                        "deleteFilesAfterDownload=") +
                (deleting ? "true" : "false") + "\nejectRecorderWhenDone=" + (deleting ? "true" : "false") + "\n");
  startDiskService(false);
  if (HasFatalFailure()) return;
  startAgent();
  const bool downloaded =
      waitForLog("Notification: Download finished: 3 new, 0 already there, 0 failed, 0 renamed, 0 skipped", 1);
  // Ejecting is on where the files are deleted: the stand-in unmounts the image for real.
  const bool ejected = !deleting || waitForLog("Ejected the recorder at", 1);
  const std::string log = readAll(logs());
  kill(agent_, SIGTERM);
  waitpid(agent_, nullptr, 0);
  agent_ = -1;
  ASSERT_TRUE(downloaded) << log;
  ASSERT_TRUE(ejected) << log;
  if (deleting) {
    EXPECT_NE(log.find("Ejected the recorder at " + mountPoint() + ": unmounted and powered off"), std::string::npos)
        << log;
    // After the job's last deletion.
    EXPECT_LT(log.rfind("Deleting original file"), log.find("Unmounting /dev/sdb1 to eject the recorder")) << log;
    EXPECT_FALSE(isMountPoint(mountPoint()));
  } else {
    EXPECT_EQ(log.find("eject"), std::string::npos) << log;
    EXPECT_TRUE(isMountPoint(mountPoint()));
  }
  endDiskService();
  EXPECT_NE(log.find("Mounting /dev/sdb1 read-only to look for a recorder"), std::string::npos) << log;
  if (deleting) {
    EXPECT_NE(log.find("Recorder on /dev/sdb1: mounted at " + mountPoint()), std::string::npos) << log;
    EXPECT_NE(log.find("Write protection for device is OFF"), std::string::npos) << log;
  } else {
    EXPECT_NE(log.find("Recorder on /dev/sdb1: kept mounted read-only at " + mountPoint()), std::string::npos) << log;
    EXPECT_NE(log.find("Write protection for device is ON"), std::string::npos) << log;
  }
  EXPECT_NE(log.find(deleting ? "Delete Files is ON" : "Delete Files is OFF"), std::string::npos) << log;
  // One download: none started on the mount that was only looked at.
  EXPECT_EQ(linesWith(log, "Starting download: mode 0"), 1u) << log;
  for (const char* name : {"A.dss", "DSS_FLDA/B.dss", "D.dss"}) EXPECT_TRUE(fs::exists(documents() + "/" + name));
}

INSTANTIATE_TEST_SUITE_P(Deletion, DiskServiceTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "FilesDeleted" : "FilesKept"; });

TEST_F(AgentEndToEndTest, CommandLineEjectsTheRecorderOfItsSourceAfterTheRun) {
  if (!fileSystemAvailable(FileSystem::kFat32)) GTEST_SKIP() << "no tools for FAT32";
  fs::create_directories(recorder_ / "DSS_FLDB");
  startDiskService(true);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(isMountPoint(mountPoint()));
  // A folder that is no recorder is never ejected, and says so.
  fs::create_directories(home_ / "plain");
  const auto refused = testing::runProgram(
      LUNVIK_DOWNLOAD_PROGRAM, {"--eject", "--mode", "all", "--to", documents(), home_ / "plain"}, environment());
  EXPECT_EQ(refused.status, 1) << refused.err;
  EXPECT_NE(refused.err.find("The recorder stays mounted: "), std::string::npos) << refused.err;
  EXPECT_TRUE(isMountPoint(mountPoint()));

  // Named twice, through two of its folders: one disk, ejected once.
  const auto result = testing::runProgram(LUNVIK_DOWNLOAD_PROGRAM,
                                          {"--eject", "--delete", "--mode", "all", "--to", documents(),
                                           mountPoint() + "/DSS_FLDA", mountPoint() + "/DSS_FLDB"},
                                          environment());
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.err.find("You can unplug the recorder now: TAVO is ejected.\n"), std::string::npos) << result.err;
  EXPECT_EQ(linesWith(result.err, "eject"), 1u) << result.err;
  EXPECT_FALSE(isMountPoint(mountPoint()));
  EXPECT_TRUE(fs::exists(documents() + "/B.dss"));

  // A recorder the disk service did not mount: told, and it stays mounted.
  const std::string other = home_ / "media/OTHER";
  fs::create_directories(other);
  auto tmpfs = ScopedMount::tmpfs("recorder", other);
  ASSERT_TRUE(tmpfs.mounted()) << tmpfs.error();
  fs::create_directories(other + "/DSS_FLDA");
  const auto again =
      testing::runProgram(LUNVIK_DOWNLOAD_PROGRAM, {"--eject", "--to", documents(), other}, environment());
  EXPECT_EQ(again.status, 1) << again.err;
  EXPECT_TRUE(isMountPoint(other));
  EXPECT_NE(again.err.find("was not mounted through the disk service"), std::string::npos) << again.err;
}

bool holdsControlCharacters(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c < 0x20 && c != '\n') || c == 0x7F) return true;
    if (c == 0xC2 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80) return true;
  }
  return false;
}

// Names on a recorder are outside input: shown by the headless agent they must not drive the terminal, and logged
// they must neither split a line nor forge one. Folders named like dictations fail in this mode, so each name is
// shown in an error notification.
TEST_F(AgentEndToEndTest, HostileNamesNeitherDriveTheTerminalNorForgeLogLines) {
  struct Case {
    std::string name;
    std::string shown;
    std::string logged;
  };
  const Case cases[] = {
      {"\x1b]0;pwned\x07\x1b[2J X.DSS", "?]0;pwned??[2J X.DSS", R"(\x1b]0;pwned\x07\x1b[2J X.DSS)"},
      {"Y\xc2\x9b"
       "2J\r\nDownload finished: 9 new\x7f.DSS",
       "Y?2J??Download finished: 9 new?.DSS", R"(Y\xc2\x9b2J\x0d\x0aDownload finished: 9 new\x7f.DSS)"},
  };
  for (const Case& c : cases) fs::create_directory(recorder_ / c.name);
  startAgent(true);

  mountRecorder(true);
  // The panel's line is logged before it is printed, but info lines reach the file only when flushed: wait for both.
  ASSERT_TRUE(waitForOutput("agent.out", "Download finished: 3 new")) << output();
  ASSERT_TRUE(waitForLog("Notification: Download finished: 3 new", 1)) << readAll(logs());
  const std::string out = output();
  const std::string log = readAll(logs());
  // Standard error says what a headless agent does and how to stop it; standard output stays the notifications'.
  const std::string err = readFile(home_ / "agent.err");
  EXPECT_NE(err.find("lunvik: running without a display: "), std::string::npos) << err;
  EXPECT_NE(err.find("lunvik --quit\n"), std::string::npos) << err;
  EXPECT_FALSE(holdsControlCharacters(out)) << out;
  EXPECT_FALSE(holdsControlCharacters(log)) << log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(linesWith(out, "Download error: Could not download " + c.shown), 1u) << out;
    EXPECT_EQ(linesWith(log, "Notification: Download error: Could not download " + c.logged), 1u) << log;
  }
  // One line per notification: started, two errors, finished.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 4) << out;
  EXPECT_EQ(linesWith(out, "Download finished: "), 2u) << out;  // the real one, and the one within a name
  EXPECT_EQ(out.find("\nDownload finished: 9 new"), std::string::npos) << out;
  EXPECT_EQ(log.find("\nDownload finished: 9 new"), std::string::npos) << log;
}

// However many files fail, the headless agent tells each failure once and its summary as soon as the job has ended,
// not one message per display slot. Folders named like dictations fail in this mode.
TEST_F(AgentEndToEndTest, FiftyFailuresAreToldAtOnceEachOnceAndTheSummaryRightAfter) {
  constexpr int kFailures = 50;
  for (int i = 0; i < kFailures; ++i) fs::create_directory(recorder_ / ("F" + std::to_string(100 + i) + ".DSS"));
  startAgent(true);

  const auto mounted = std::chrono::steady_clock::now();
  mountRecorder(true);
  ASSERT_TRUE(waitForOutput("agent.out", "Download finished: 3 new")) << output();
  const auto told = std::chrono::steady_clock::now() - mounted;
  // One slot of 5 s each would have taken over four minutes; the copying itself takes well under a second here.
  EXPECT_LT(told, std::chrono::seconds(5)) << std::chrono::duration_cast<std::chrono::milliseconds>(told).count();
  const std::string out = output();
  for (int i = 0; i < kFailures; ++i) {
    EXPECT_EQ(linesWith(out, "Download error: Could not download F" + std::to_string(100 + i) + ".DSS"), 1u) << out;
  }
  // Started first, the summary last.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), kFailures + 2) << out;
  EXPECT_EQ(out.rfind("Download finished: 3 new"), out.rfind('\n', out.size() - 2) + 1) << out;
}

// Without its log the agent still starts, says once on standard error which folder failed and why, and downloads.
TEST_F(AgentEndToEndTest, WorksOnWhenItsLogCannotBeWritten) {
  const std::string stateHome = home_ / ".local/state";
  struct Case {
    const char* what;
    std::function<void()> breakLog;
    std::string reason;
  };
  const Case cases[] = {
      {"the log folder is a plain file",
       [&] {
         fs::remove_all(logs());
         writeFile(logs(), "not a folder");
       },
       std::make_error_code(std::errc::not_a_directory).message()},
      {"the state folder is read-only",
       [&] {
         fs::remove_all(stateHome);
         fs::create_directories(stateHome);
         ASSERT_EQ(mount("tmpfs", stateHome.c_str(), "tmpfs", MS_RDONLY, "size=1m"), 0);
       },
       std::make_error_code(std::errc::read_only_file_system).message()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.breakLog();
    startAgent(true, false);
    const std::string told = "Log files cannot be written in " + logs() + ": " + c.reason;
    EXPECT_EQ(linesWith(errors(), told), 1u) << errors();

    mountRecorder(true);
    EXPECT_TRUE(waitForOutput("agent.out", "Download finished: 3 new")) << output() << errors();
    EXPECT_NE(errors().find("Notification: Download finished: 3 new"), std::string::npos) << errors();
    unmountRecorder();
    fs::remove_all(documents());
    fs::create_directories(documents());

    ASSERT_EQ(kill(agent_, SIGTERM), 0);
    int status = -1;
    ASSERT_EQ(waitpid(agent_, &status, 0), agent_);
    agent_ = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << errors();
    umount2(stateHome.c_str(), MNT_DETACH);
  }
}

double secondsSinceEpoch() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// An idle agent sleeps: once its start-up lines are in its log, no thread of it wakes for seconds. A thread may at
// most enter a wait without a timeout (the log's writer going back to sleep); any timed wait, or any wait that
// ends, is a wake-up.
TEST_F(AgentEndToEndTest, AnIdleAgentMakesNoSystemCall) {
  if (::access("/usr/bin/strace", X_OK) != 0) GTEST_SKIP() << "strace is missing";
  const std::string trace = home_ / "agent.strace";
  startAgent(true, true, trace);
  const double quietFrom = secondsSinceEpoch();
  std::this_thread::sleep_for(std::chrono::seconds(3));
  const double quietUntil = secondsSinceEpoch();
  // The agent is the child of strace; ended, strace ends with it.
  std::istringstream children(
      readFile("/proc/" + std::to_string(agent_) + "/task/" + std::to_string(agent_) + "/children"));
  pid_t agent = 0;
  ASSERT_TRUE(children >> agent);
  ASSERT_EQ(kill(agent, SIGTERM), 0);
  int status = -1;
  ASSERT_EQ(waitpid(agent_, &status, 0), agent_);
  agent_ = -1;

  std::istringstream lines(readFile(trace));
  std::map<std::string, int> untimedWaits;  // by thread
  std::string wakeUps;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string thread;
    double at = 0;
    if (!(fields >> thread >> at) || at <= quietFrom || at >= quietUntil) continue;
    const bool untimedWait = line.starts_with(thread + " ") && line.find(" futex(") != std::string::npos &&
                             line.find(", NULL") != std::string::npos && line.ends_with("<unfinished ...>");
    if (!untimedWait || ++untimedWaits[thread] > 1) wakeUps += line + "\n";
  }
  EXPECT_EQ(wakeUps, "");
}

// With deletion on, the agent flushes the recorder after the job's last deletion on it and before it shows the
// summary: told finished, the user may pull it at once.
TEST_F(AgentEndToEndTest, TheRecorderIsFlushedAfterItsDeletionsBeforeTheSummaryIsShown) {
  if (::access("/usr/bin/strace", X_OK) != 0) GTEST_SKIP() << "strace is missing";
  const std::string trace = home_ / "agent.strace";
  startAgent(true, true, trace);
  mountRecorder(false);
  ASSERT_TRUE(waitForOutput("agent.out", "Download finished: 3 new")) << output();
  std::istringstream children(
      readFile("/proc/" + std::to_string(agent_) + "/task/" + std::to_string(agent_) + "/children"));
  pid_t agent = 0;
  ASSERT_TRUE(children >> agent);
  ASSERT_EQ(kill(agent, SIGTERM), 0);
  int status = -1;
  ASSERT_EQ(waitpid(agent_, &status, 0), agent_);
  agent_ = -1;
  for (const char* name : {"A.dss", "DSS_FLDA/B.dss", "D.dss"}) EXPECT_FALSE(fs::exists(mountPoint() + "/" + name));

  std::vector<std::string> calls;
  std::istringstream lines(readFile(trace));
  for (std::string line; std::getline(lines, line);) calls.push_back(line);
  std::size_t lastRemoval = calls.size();
  std::size_t summary = calls.size();
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].find(" unlinkat(") != std::string::npos && calls[i].find("<" + mountPoint()) != std::string::npos) {
      lastRemoval = i;
    }
    if (summary == calls.size() && calls[i].find(" write(1<") != std::string::npos &&
        calls[i].find("Download finished") != std::string::npos) {
      summary = i;
    }
  }
  ASSERT_LT(lastRemoval, calls.size());
  ASSERT_LT(summary, calls.size());
  EXPECT_LT(lastRemoval, summary);
  for (const std::string& folder : {mountPoint(), mountPoint() + "/DSS_FLDA"}) {
    SCOPED_TRACE(folder);
    std::size_t flushed = calls.size();
    for (std::size_t i = lastRemoval; i < calls.size() && flushed == calls.size(); ++i) {
      if (calls[i].find(" syncfs(") != std::string::npos &&
          calls[i].find("<" + folder + ">) = 0") != std::string::npos) {
        flushed = i;
      }
    }
    EXPECT_LT(flushed, summary);
  }
}

// A running agent asked from the command line quits as on SIGTERM: at once, with status 0.
TEST_F(AgentEndToEndTest, QuitAsksTheRunningAgentToQuit) {
  startAgent(true);
  const UniqueFd agent(static_cast<int>(syscall(SYS_pidfd_open, agent_, 0)));
  ASSERT_TRUE(agent.valid());
  const auto result = runProgram(LUNVIK_AGENT, {"--quit"}, environment());
  EXPECT_EQ(result.status, 0) << result.err;
  // Only an agent that never quits is waited for this long.
  pollfd ended{agent.get(), POLLIN, 0};
  ASSERT_EQ(poll(&ended, 1, 60000), 1) << "the agent runs on";
  int status = -1;
  ASSERT_EQ(waitpid(agent_, &status, 0), agent_);
  agent_ = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << errors();
  EXPECT_TRUE(waitForLog("Asked to quit", 1)) << readAll(logs());
}

// 1,100 clients of the user connect to the agent's socket and never send, under a desktop session's limit of 1,024
// descriptors: the agent holds only a few of them, and each briefly, so that it still downloads a recorder mounted
// meanwhile, and keeps its socket, so that a later start still finds it.
TEST_F(AgentEndToEndTest, IdleClientsOfItsSocketNeitherStarveNorHideTheAgent) {
  constexpr int kClients = 1100;
  descriptorLimit_ = 1024;
  startAgent(true);
  const std::string socket = home_ / ("run/lunvik-" + std::to_string(getuid()) + ".socket");
  int ready[2];
  ASSERT_EQ(pipe2(ready, O_CLOEXEC), 0);
  const pid_t clients = fork();
  ASSERT_GE(clients, 0);
  if (clients == 0) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::max<rlim_t>(limit.rlim_cur, 2 * kClients);
    setrlimit(RLIMIT_NOFILE, &limit);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
    int connected = 0;
    for (int i = 0; i < kClients; ++i) {
      const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) break;
      ++connected;
    }
    const ssize_t told = write(ready[1], &connected, sizeof connected);
    static_cast<void>(told);
    pause();
    _exit(0);
  }
  close(ready[1]);
  const std::unique_ptr<pid_t, void (*)(pid_t*)> clientsGuard(new pid_t(clients), [](pid_t* pid) {
    kill(*pid, SIGKILL);
    waitpid(*pid, nullptr, 0);
    delete pid;
  });
  int connected = 0;
  ASSERT_EQ(read(ready[0], &connected, sizeof connected), static_cast<ssize_t>(sizeof connected));
  close(ready[0]);
  EXPECT_EQ(connected, kClients);

  mountRecorder(true);
  ASSERT_TRUE(waitForLog("Notification: Download finished: 3 new, 0 already there, 0 failed, 0 renamed, 0 skipped", 1))
      << readAll(logs());
  for (const char* name : {"A.dss", "DSS_FLDA/B.dss", "D.dss"}) EXPECT_TRUE(fs::exists(documents() + "/" + name));
  EXPECT_TRUE(fs::exists(socket));

  // A later start finds it, here to ask it to quit.
  const UniqueFd agent(static_cast<int>(syscall(SYS_pidfd_open, agent_, 0)));
  ASSERT_TRUE(agent.valid());
  const auto result = runProgram(LUNVIK_AGENT, {"--quit"}, environment());
  EXPECT_EQ(result.status, 0) << result.err;
  pollfd ended{agent.get(), POLLIN, 0};
  ASSERT_EQ(poll(&ended, 1, 60000), 1) << "the agent runs on";
  int status = -1;
  ASSERT_EQ(waitpid(agent_, &status, 0), agent_);
  agent_ = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << errors();
}

// Unticked in the Preferences, the login item is left to the user: a start writes none.
TEST_F(AgentEndToEndTest, StartAtLoginSwitchedOffWritesNoLoginItem) {
  writeFile(home_ / ".config/Lunvik/Lunvik.conf", "[General]\nfirstTimeStart=false\nstartAtLogin=false\n");
  startAgent(true);
  EXPECT_FALSE(fs::exists(home_ / ".config/autostart/lunvik.desktop"));
}

std::vector<std::string> filesUnder(const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

// Asking the agent what it is, or asking wrongly, neither starts one (an agent started would never end here) nor
// writes anything into the user's home: no login item, no socket, no log.
TEST(AgentCommandLine, OptionsAnswerWithoutStartingAnAgent) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;  // all of standard output, or a part of it when it ends in "..."
    std::string err;
  };
  const std::string tryHelp = "Try 'lunvik --help' for more information.\n";
  const Case cases[] = {
      {{"--help"}, 0, "Usage: lunvik [OPTION]\n...", ""},
      {{"-h"}, 0, "Usage: lunvik [OPTION]\n...", ""},
      {{"--quit", "--help"}, 0, "Usage: lunvik [OPTION]\n...", ""},
      {{"--version"}, 0, "lunvik " LUNVIK_VERSION "\n", ""},
      {{"--quit"}, 1, "", "lunvik: no agent is running\n"},
      {{"--bogus"}, 2, "", "lunvik: unknown option '--bogus'\n" + tryHelp},
      {{"--help", "-x\x1b[2J"}, 2, "", "lunvik: unknown option '-x?[2J'\n" + tryHelp},
      {{"file.dss"}, 2, "", "lunvik: unexpected argument 'file.dss'\n" + tryHelp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    TempDir home;
    fs::create_directories(home / "run");
    fs::permissions(home / "run", fs::perms::owner_all);
    const std::vector<std::string> before = filesUnder(home.path());
    const auto result = runProgram(LUNVIK_AGENT, c.args,
                                   {{"HOME", home.path()},
                                    {"XDG_CONFIG_HOME", home / ".config"},
                                    {"XDG_STATE_HOME", home / ".local/state"},
                                    {"XDG_RUNTIME_DIR", home / "run"},
                                    {"PATH", "/usr/bin:/bin"}});
    EXPECT_EQ(result.status, c.status) << result.err;
    if (c.out.ends_with("...")) {
      EXPECT_TRUE(result.out.starts_with(c.out.substr(0, c.out.size() - 3))) << result.out;
    } else {
      EXPECT_EQ(result.out, c.out);
    }
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(filesUnder(home.path()), before);
  }
}

// The help is read in a terminal of 80 columns.
TEST(AgentCommandLine, HelpFitsEightyColumns) {
  const auto result = runProgram(LUNVIK_AGENT, {"--help"}, {{"PATH", "/usr/bin:/bin"}});
  std::istringstream lines(result.out);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

// The command-line tool shares the agent's log folder: its runs keep their own ten files and leave the one the
// running agent writes into.
TEST_F(AgentEndToEndTest, CommandLineRunsLeaveTheAgentsLogFile) {
  startAgent(true);
  fs::create_directories(home_ / "empty");
  for (int i = 0; i < 20; ++i) {
    const auto result = testing::runProgram(LUNVIK_DOWNLOAD_PROGRAM,
                                            {"--mode", "all", "--to", documents(), home_ / "empty"}, environment());
    ASSERT_EQ(result.status, 0) << result.err;
  }

  // The agent's log, as the agent holds it open, and as the folder names it.
  std::vector<std::string> held;
  const std::string fds = "/proc/" + std::to_string(agent_) + "/fd";
  for (const auto& entry : fs::directory_iterator(fds)) {
    std::error_code ec;
    const std::string target = fs::read_symlink(entry.path(), ec).string();
    if (ec || !target.starts_with(logs() + "/")) continue;
    held.push_back(target);
    struct stat open {};
    struct stat named {};
    ASSERT_EQ(stat(entry.path().c_str(), &open), 0);
    ASSERT_EQ(stat(target.c_str(), &named), 0) << target << " is gone";
    EXPECT_EQ(open.st_ino, named.st_ino) << target;
    EXPECT_EQ(open.st_dev, named.st_dev) << target;
  }
  ASSERT_EQ(held.size(), 1u) << ::testing::PrintToString(held);
  EXPECT_EQ(fs::path(held[0]).filename().string().rfind("lunvik-2", 0), 0u) << held[0];

  std::size_t toolFiles = 0;
  for (const auto& entry : fs::directory_iterator(logs())) {
    toolFiles += entry.path().filename().string().starts_with("lunvik-download-") ? 1 : 0;
  }
  EXPECT_EQ(toolFiles, 10u);
}

INSTANTIATE_TEST_SUITE_P(Recorders, RecorderFileSystemTest,
                         ::testing::Values(FileSystem::kExt4, FileSystem::kFat32, FileSystem::kExfat),
                         [](const ::testing::TestParamInfo<FileSystem>& info) {
                           return std::string(fileSystemName(info.param));
                         });

}  // namespace
}  // namespace lunvik
