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
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DictationFixtures.h"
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

class AgentEndToEndTest : public ::testing::TestWithParam<FileSystem> {
 protected:
  void SetUp() override {
    if (!isRoot()) GTEST_SKIP() << "loop mounts need root";
    if (!fileSystemAvailable(GetParam())) GTEST_SKIP() << "no tools for " << fileSystemName(GetParam());
    ASSERT_EQ(unshare(CLONE_NEWNS), 0) << "a mount namespace of the test's own";
    ASSERT_EQ(mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0);

    fs::create_directories(home_ / "Documents");
    fs::create_directories(home_ / ".config/Lunvik");
    fs::create_directories(home_ / "run");
    fs::create_directories(logs());
    fs::permissions(home_ / "run", fs::perms::owner_all);
    writeFile(home_ / ".config/Lunvik/Lunvik4Mac.conf", "[General]\nfirstTimeStart=false\nautomaticDownloadMode=0\n");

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
    recorderMount_.reset();
  }

  std::string image() const { return home_ / "recorder.img"; }
  std::string mountPoint() const { return home_ / "media/TAVO"; }
  std::string documents() const { return home_ / "Documents"; }
  std::string logs() const { return home_ / ".local/state/lunvik/logs"; }

  void startAgent() {
    const char* program = LUNVIK_AGENT;
    agent_ = fork();
    ASSERT_GE(agent_, 0);
    if (agent_ == 0) {
      const int out = open((home_ / "agent.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(out, STDOUT_FILENO);
      dup2(out, STDERR_FILENO);
      const std::string vars[] = {"HOME=" + home_.path(),
                                  "XDG_CONFIG_HOME=" + home_ / ".config",
                                  "XDG_STATE_HOME=" + home_ / ".local/state",
                                  "XDG_RUNTIME_DIR=" + home_ / "run",
                                  "QT_QPA_PLATFORM=offscreen",
                                  std::string("PATH=") + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin")};
      std::vector<char*> env;
      for (const auto& v : vars) env.push_back(const_cast<char*>(v.c_str()));
      env.push_back(nullptr);
      char* argv[] = {const_cast<char*>(program), nullptr};
      execve(program, argv, env.data());
      _exit(127);
    }
    ASSERT_TRUE(waitForLog("Lunvik started", 1)) << readFile(home_ / "agent.out");
  }

  // Waits until the log holds the line the given number of times, woken by each write to the log folder.
  bool waitForLog(const std::string& text, int times) {
    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch < 0) return false;
    inotify_add_watch(watch, logs().c_str(), IN_MODIFY | IN_CREATE | IN_CLOSE_WRITE);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool found = false;
    while (!found && std::chrono::steady_clock::now() < deadline) {
      const std::string log = readAll(logs());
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
    recorderMount_.emplace(ScopedMount::image(GetParam(), recorder_.path(), image(), mountPoint(), readOnly));
    ASSERT_TRUE(recorderMount_->mounted()) << recorderMount_->error();
  }
  void unmountRecorder() {
    ASSERT_TRUE(recorderMount_->unmount());
    recorderMount_.reset();
  }

  TempDir home_;
  TempDir recorder_;
  pid_t agent_ = -1;
  std::optional<ScopedMount> recorderMount_;
};

TEST_P(AgentEndToEndTest, DockedRecorderIsDownloadedAndEmptiedOnlyWhenWritable) {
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
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << readFile(home_ / "agent.out");
}

INSTANTIATE_TEST_SUITE_P(Recorders, AgentEndToEndTest,
                         ::testing::Values(FileSystem::kExt4, FileSystem::kFat32, FileSystem::kExfat),
                         [](const ::testing::TestParamInfo<FileSystem>& info) {
                           return std::string(fileSystemName(info.param));
                         });

}  // namespace
}  // namespace lunvik
