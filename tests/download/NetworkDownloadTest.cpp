// The engine downloading into a network folder as offices have one, a Samba share through smbnetfs or an sshfs
// folder, each served on a loopback of the test's own, while the server goes down or the network drops in the
// middle of a copy. Needs root; each test process has its own network and mount namespaces.

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DownloadTestSupport.h"
#include "JobOptions.h"
#include "RecordingListener.h"
#include "common/ILocalizer.h"
#include "common/MemorySettings.h"
#include "common/SettingsKeys.h"
#include "download/DownloadManager.h"
#include "download/IDownloadProgress.h"
#include "download/SpeechFileDownloader.h"
#include "support/FakeMainThread.h"
#include "support/NetworkShare.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

namespace fs = std::filesystem;
using testing::NetworkShare;
using Clock = std::chrono::steady_clock;

constexpr const char* kUnreachable = "DOWNLOAD_CAUSE_NETWORK_FOLDER_UNREACHABLE";

using Listener = testing::RecordingListener;
using testing::KeyLocalizer;

// Breaks the network folder as the job comes to its third file: mid-copy, after its bytes went out and before the
// copy is closed, flushed and named, so that each of those steps meets the fault; or else just before it.
class FaultAtThirdFile final : public IDownloadProgress {
 public:
  FaultAtThirdFile(bool midCopy, std::function<void()> fault) : midCopy_(midCopy), fault_(std::move(fault)) {}
  void onProgress(std::int64_t filesDone, std::int64_t, std::int64_t bytesCopied, const std::string&) override {
    if (filesDone != 2 || done_) return;
    if (!startBytes_ && midCopy_) {
      startBytes_ = bytesCopied;
    } else if (!midCopy_ || bytesCopied > *startBytes_) {
      done_ = true;
      fault_();
    }
  }
  bool happened() const { return done_; }

 private:
  bool midCopy_;
  std::function<void()> fault_;
  std::optional<std::int64_t> startBytes_;
  bool done_ = false;
};

enum class Fault { kServerStopped, kNetworkDropped };

struct Case {
  NetworkShare::Kind kind;
  Fault fault;
  bool deleteAfter;
  // The download folder below the share's root; empty for the root itself, whose path names the mount point beneath
  // once sshfs has given up and unmounted it. The fault then comes between two files, when sshfs is gone already.
  const char* folder = "Dictations";
};

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  return std::string(info.param.kind == NetworkShare::Kind::kSamba ? "Samba" : "Sshfs") +
         (info.param.fault == Fault::kServerStopped ? "ServerStopped" : "NetworkDropped") +
         (info.param.deleteAfter ? "Deleting" : "Keeping") + (*info.param.folder == '\0' ? "AtTheRoot" : "");
}

std::string withoutStatus(std::string bytes) {
  if (bytes.size() >= 38) bytes[36] = bytes[37] = 0;
  return bytes;
}

std::vector<std::int64_t> counts(const JobResult& r) {
  return {r.copiedCount, r.duplicateCount, r.errorCount, r.renamedCount, r.skippedCount};
}

struct NetworkDownloadTest : ::testing::TestWithParam<Case> {
  testing::TempDir dir;
  testing::FakeMainThread main;
  MemorySettings settings;
  KeyLocalizer localizer;
  std::unique_ptr<NetworkShare> share;
  std::string recorder = dir / "recorder";
  std::map<std::string, std::string> originals;  // name below the recorder -> bytes
  std::string downloads;

  void SetUp() override {
    if (const std::string missing = NetworkShare::unavailable(GetParam().kind); !missing.empty()) {
      GTEST_SKIP() << missing;
    }
    std::string error;
    ASSERT_TRUE(testing::enterOwnNetwork(error)) << error;
    settings.registerDefaults(settings::defaultSettings(dir / "Documents"));
    share = NetworkShare::start(GetParam().kind, dir / "share");
    ASSERT_TRUE(share->error().empty()) << share->name() << ": " << share->error();
    downloads = share->path() + "/" + GetParam().folder;
    fs::create_directories(downloads);
    for (const char* name : {"A.DSS", "B.DSS", "C.DSS", "D.DSS", "DSS_FLDA/E.DSS", "DSS_FLDA/F.DSS"}) {
      dictation(name);
    }
  }

  void dictation(const std::string& name) {
    fs::create_directories(fs::path(recorder + "/" + name).parent_path());
    testing::DssHeader header;
    header.status = 0x0008;
    header.audioBytes = 300'000;
    header.audioByte = static_cast<char>('A' + originals.size());
    const std::string bytes = testing::makeDss(header);
    testing::writeFile(recorder + "/" + name, bytes);
    testing::setModificationTime(recorder + "/" + name, 1'700'000'000 + static_cast<std::int64_t>(originals.size()), 0);
    originals[name] = bytes;
  }

  // No recording is gone from the recorder unless the server holds a whole copy of it, and every copy the job
  // counts is one the server holds.
  void expectNothingLost(const JobResult& result) {
    std::int64_t onServer = 0;
    for (const auto& [name, bytes] : originals) {
      SCOPED_TRACE(name);
      const std::string original = recorder + "/" + name;
      const std::string served = share->served() + "/" + GetParam().folder + "/" + name;
      const bool copied = fs::exists(served) && withoutStatus(testing::readFile(served)) == withoutStatus(bytes);
      onServer += copied ? 1 : 0;
      if (fs::exists(original)) {
        EXPECT_EQ(testing::readFile(original), bytes);
      } else {
        EXPECT_TRUE(copied) << "deleted without a whole copy on the server";
      }
    }
    EXPECT_LE(result.copiedCount + result.renamedCount, onServer) << "copies counted that the server does not hold";
  }
};

TEST_P(NetworkDownloadTest, ABrokenNetworkFolderKeepsEveryRecordingAndTellsWhyInBoundedTime) {
  const Case& c = GetParam();
  Listener listener;
  const bool atRoot = *c.folder == '\0';
  FaultAtThirdFile progress(!atRoot, [&] {
    if (c.fault == Fault::kServerStopped) {
      share->stopServer();
      if (atRoot) {
        EXPECT_TRUE(share->awaitClientGone());
      }
    } else {
      EXPECT_TRUE(share->dropNetwork());
    }
  });
  DownloadManager manager(listener, main, localizer, &progress);
  const auto started = Clock::now();
  manager.start({recorder}, testing::jobOptions(settings, downloads, c.deleteAfter));
  ASSERT_TRUE(main.runUntil([&] { return listener.finished; }, std::chrono::seconds(60)));
  manager.waitForJobsToEnd();
  const auto took = Clock::now() - started;
  SCOPED_TRACE(share->name());
  ASSERT_TRUE(progress.happened());
  ASSERT_TRUE(listener.result.has_value());
  const JobResult& result = *listener.result;

  expectNothingLost(result);
  // The two files before the fault were copied (and, when deleting, kept for want of a durable flush); the one
  // the fault met and those after it failed.
  EXPECT_GE(result.errorCount, 4) << ::testing::PrintToString(counts(result));
  EXPECT_EQ(result.copiedCount + result.errorCount, 6) << ::testing::PrintToString(counts(result));
  ASSERT_FALSE(listener.causes.empty());
  for (const auto& cause : listener.causes) EXPECT_EQ(cause, kUnreachable);
  // One wait for the client's own timeout, not one for every file left.
  EXPECT_LT(took, std::chrono::seconds(20));
}

INSTANTIATE_TEST_SUITE_P(Faults, NetworkDownloadTest,
                         ::testing::Values(Case{NetworkShare::Kind::kSamba, Fault::kServerStopped, false},
                                           Case{NetworkShare::Kind::kSamba, Fault::kServerStopped, true},
                                           Case{NetworkShare::Kind::kSamba, Fault::kNetworkDropped, false},
                                           Case{NetworkShare::Kind::kSamba, Fault::kNetworkDropped, true},
                                           Case{NetworkShare::Kind::kSsh, Fault::kServerStopped, false},
                                           Case{NetworkShare::Kind::kSsh, Fault::kServerStopped, true},
                                           Case{NetworkShare::Kind::kSsh, Fault::kNetworkDropped, false},
                                           Case{NetworkShare::Kind::kSsh, Fault::kNetworkDropped, true},
                                           Case{NetworkShare::Kind::kSsh, Fault::kServerStopped, true, ""}),
                         caseName);

}  // namespace
}  // namespace lunvik
