// lunvik-download into a network folder, a Samba share through smbnetfs or an sshfs folder served on a loopback of
// the test's own, from a recorder on a loop-mounted ext4 image: a healthy share takes every recording, and one
// whose server is gone or whose network dropped keeps them all on the recorder, says why, and ends soon. Needs root.

#include <sched.h>
#include <sys/mount.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProgramRunner.h"
#include "support/NetworkShare.h"
#include "support/ScopedMount.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

namespace fs = std::filesystem;
using testing::NetworkShare;
using testing::readFile;

enum class Fault { kServerStopped, kNetworkDropped };

struct Case {
  NetworkShare::Kind kind;
  Fault fault;
  // What standard error says of the download folder: either text, which is met first.
  std::vector<const char*> told;
};

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  return std::string(info.param.kind == NetworkShare::Kind::kSamba ? "Samba" : "Sshfs") +
         (info.param.fault == Fault::kServerStopped ? "ServerStopped" : "NetworkDropped");
}

// A DSS file of a Norvane recorder whose audio bytes differ from file to file.
std::string dssBytes(char fill) {
  std::string bytes(1024 + 200'000, fill);
  std::fill(bytes.begin(), bytes.begin() + 1024, '\0');
  bytes[0] = 2;
  bytes[8] = 3;
  return bytes;
}

class CliNetworkFolderTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    if (const std::string missing = NetworkShare::unavailable(GetParam().kind); !missing.empty()) {
      GTEST_SKIP() << missing;
    }
    if (!testing::fileSystemAvailable(testing::FileSystem::kExt4)) GTEST_SKIP() << "mkfs.ext4 is missing";
    // The share's mount and the recorder's stay out of the tests running beside this one.
    ASSERT_EQ(::unshare(CLONE_NEWNS), 0);
    ASSERT_EQ(::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0);
    std::string error;
    ASSERT_TRUE(testing::enterOwnNetwork(error)) << error;
    share_ = NetworkShare::start(GetParam().kind, work_ / "share");
    ASSERT_TRUE(share_->error().empty()) << share_->name() << ": " << share_->error();
    fs::create_directories(share_->path() + "/Dictations");
  }

  testing::ProgramResult run(const std::vector<std::string>& args) {
    return testing::runProgram(LUNVIK_DOWNLOAD_PROGRAM, args,
                               {{"HOME", home_.path()},
                                {"XDG_CONFIG_HOME", home_ / "config"},
                                {"XDG_STATE_HOME", home_ / "state"},
                                {"LANG", "C"},
                                {"LC_ALL", "C"}});
  }

  testing::TempDir home_;
  testing::TempDir work_;
  std::unique_ptr<NetworkShare> share_;
};

TEST_P(CliNetworkFolderTest, AHealthyShareTakesEveryRecordingAndABrokenOneKeepsThemAll) {
  const char* const names[] = {"A.DSS", "B.DSS", "DSS_FLDA/C.DSS"};
  char fill = 'a';
  for (const char* name : names) {
    fs::create_directories(fs::path(work_ / (std::string("tree/") + name)).parent_path());
    testing::writeFile(work_ / (std::string("tree/") + name), dssBytes(fill++));
  }
  testing::writeFile(work_ / "tree/A.DSS.xml", "<dictation/>");
  fs::create_directories(work_ / "recorder");
  const auto recorder =
      testing::ScopedMount::ext4Image(work_ / "tree", work_ / "recorder.img", work_ / "recorder", false);
  ASSERT_TRUE(recorder.mounted()) << recorder.error();
  const std::string downloads = share_->path() + "/Dictations";

  const auto healthy = run({"--mode", "all", "--delete", "--json", "--to", downloads, work_ / "recorder"});
  EXPECT_EQ(healthy.status, 0) << healthy.err;
  EXPECT_EQ(healthy.out, "{\"copied\":3,\"duplicates\":0,\"errors\":0,\"renamed\":0,\"skipped\":0,\"unreadable\":0}\n");
  for (const char* name : names) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(fs::exists(work_ / (std::string("recorder/") + name)));
    // Whole on the server, but for the EOL mark written into its copy.
    std::string copy = readFile(share_->served() + "/Dictations/" + name);
    std::string original = readFile(work_ / (std::string("tree/") + name));
    ASSERT_EQ(copy.size(), original.size());
    copy[36] = original[36];
    copy[37] = original[37];
    EXPECT_TRUE(copy == original);
  }
  EXPECT_FALSE(fs::exists(work_ / "recorder/A.DSS.xml"));

  // New dictations on the recorder, then the share breaks before the next run.
  // Dated an hour before the first ones: the share keeps whole seconds, so a same-second date would make them
  // the copies already there.
  for (const char* name : names) {
    const fs::path path = work_ / (std::string("recorder/") + name);
    testing::writeFile(path, dssBytes(fill++));
    fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(1));
  }
  if (GetParam().fault == Fault::kServerStopped) {
    share_->stopServer();
  } else {
    ASSERT_TRUE(share_->dropNetwork());
  }
  // sshfs unmounts the share once it has given up on its server, a second or two later: the run starts after.
  if (GetParam().kind == NetworkShare::Kind::kSsh) {
    ASSERT_TRUE(share_->awaitClientGone());
  }
  const auto started = std::chrono::steady_clock::now();
  const auto broken = run({"--mode", "all", "--delete", "--json", "--to", downloads, work_ / "recorder"});
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(broken.status, 1) << broken.err;
  EXPECT_TRUE(std::any_of(GetParam().told.begin(), GetParam().told.end(), [&](const char* text) {
    return broken.err.find(text) != std::string::npos;
  })) << broken.err;
  for (const char* name : names) EXPECT_TRUE(fs::exists(work_ / (std::string("recorder/") + name))) << name;
  // One wait for the client's own timeout at most.
  EXPECT_LT(took, std::chrono::seconds(20));
}

const std::vector<const char*> kUnreachable = {"is on a network share that cannot be reached",
                                               "The network folder is unreachable"};
// smbnetfs answers for the download folder from its cache while it holds it (then each file fails), or fails the
// run's look at the folder. sshfs unmounts the share once it has given up: the folder's path then leads nowhere.
const std::vector<const char*> kMissing = {"does not exist"};

INSTANTIATE_TEST_SUITE_P(Faults, CliNetworkFolderTest,
                         ::testing::Values(Case{NetworkShare::Kind::kSamba, Fault::kServerStopped, kUnreachable},
                                           Case{NetworkShare::Kind::kSamba, Fault::kNetworkDropped, kUnreachable},
                                           Case{NetworkShare::Kind::kSsh, Fault::kServerStopped, kMissing},
                                           Case{NetworkShare::Kind::kSsh, Fault::kNetworkDropped, kMissing}),
                         caseName);

}  // namespace
}  // namespace lunvik
