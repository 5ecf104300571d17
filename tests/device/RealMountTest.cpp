/*
 * Exercises mounting against the running kernel instead of fakes. The first test sends a tmpfs
 * mount and its unmount through the monitor, the mount table and the connection handler, with only
 * the registry faked so that the mount passes for a recorder. The second checks the image helper
 * itself, over three file systems. Both tests need root and share a fixture that supplies a
 * temporary folder and a main thread, which must be run for events to be delivered.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "FakeDevices.h"
#include "device/ConnectionHandler.h"
#include "device/linux/LinuxMountMonitor.h"
#include "device/linux/LinuxMountTable.h"
#include "support/FakeMainThread.h"
#include "support/ScopedMount.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

using namespace std::chrono_literals;
using testing::FakeRegistry;
using testing::RecordingListener;
using testing::ScopedMount;

class RealMountTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip raised during set-up also keeps the test body from running.
    if (!testing::isRoot()) GTEST_SKIP() << "mounting needs root";
  }

  testing::TempDir dir_;
  testing::FakeMainThread mainThread_;
};

// The kernel's table and change signal with a registry that takes this tmpfs for a smart recorder.
TEST_F(RealMountTest, AMountReachesTheWatcherAndItsUnmountCallsNobody) {
  const std::string path = dir_ / "My Veyra";  // the space is escaped in the kernel's table
  std::filesystem::create_directory(path);
  // The process id keeps this source apart from that of another run on the same machine, so the
  // registry matches this mount alone.
  const std::string source = "lunvik-test-" + std::to_string(::getpid());
  FakeRegistry registry;
  registry.addRecorder(source, "veyra0", "VRX5300");
  LinuxMountTable table("/proc/self/mountinfo");
  LinuxMountMonitor monitor(mainThread_, "/proc/self/mountinfo");
  ASSERT_TRUE(monitor.isWatching());
  RecordingListener listener;
  ConnectionHandler handler(listener, table, registry, monitor);
  std::vector<MountEvent> ours;  // the events of this test's mount, as the kernel's table tells them
  // Other mounts on the machine may change during the test, so events are kept only for this path.
  MountObservation watch = monitor.addObserver([&](const MountEvent& event) {
    if (event.mountPath == path) ours.push_back(event);
  });
  EXPECT_TRUE(listener.calls.empty());

  ScopedMount mount = ScopedMount::tmpfs(source, path);
  ASSERT_TRUE(mount.mounted()) << mount.error();
  ASSERT_TRUE(mainThread_.runUntil([&] { return !listener.calls.empty(); }, 1s));
  EXPECT_EQ(listener.calls, (std::vector<std::pair<std::string, std::string>>{{path, "Veyra VRX5300"}}));

  ASSERT_TRUE(mount.unmount());
  // The unmount makes no listener call to wait for, so the wait is on the raw events instead: one
  // for the mount and one for the unmount.
  ASSERT_TRUE(mainThread_.runUntil([&] { return ours.size() == 2; }, 1s));
  EXPECT_EQ(listener.calls.size(), 1u);
  EXPECT_EQ(ours[0].kind, MountEventKind::Mounted);
  EXPECT_EQ(ours[0].source, source);
  EXPECT_NE(ours[0].mountId, 0u);
  EXPECT_FALSE(ours[0].readOnly);
  // The unmount event must repeat the id and source seen at mount time, which ties the two events
  // to the same mount.
  EXPECT_EQ(ours[1], (MountEvent{MountEventKind::Unmounted, path, ours[0].mountId, source, false}));
}

// The recorder images the engine's tests stand on: each file system holds the folder it was made from, with its
// modification times, and a pulled recorder answers no more reads.
TEST_F(RealMountTest, RecorderImagesHoldTheirFolderUntilPulled) {
  for (const auto fileSystem : {testing::FileSystem::kExt4, testing::FileSystem::kFat32, testing::FileSystem::kExfat}) {
    SCOPED_TRACE(testing::fileSystemName(fileSystem));
    if (!testing::fileSystemAvailable(fileSystem)) {
      // A missing tool fails the test but lets the loop go on to the other file systems.
      ADD_FAILURE() << "scripts/install-deps installs the tools for " << testing::fileSystemName(fileSystem);
      continue;
    }
    testing::TempDir dir;
    std::filesystem::create_directories(dir / "content/DSS_FLDA");
    testing::writeFile(dir / "content/DSS_FLDA/DICT0001.DSS", std::string(70000, 'x'));
    // Sets the access and modification times alike. The second is even, so FAT, which stores
    // modification times in steps of two seconds, can hold it exactly.
    const struct timespec when[2] = {{1'600'000'000, 0}, {1'600'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir / "content/DSS_FLDA/DICT0001.DSS").c_str(), when, 0), 0);
    std::filesystem::create_directory(dir / "mnt");

    ScopedMount mount = ScopedMount::image(fileSystem, dir / "content", dir / "recorder.img", dir / "mnt", false);
    ASSERT_TRUE(mount.mounted()) << mount.error();
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing two strings of 70000 characters.
    EXPECT_TRUE(testing::readFile(dir / "mnt/DSS_FLDA/DICT0001.DSS") == std::string(70000, 'x'));
    struct stat st {};
    ASSERT_EQ(::stat((dir / "mnt/DSS_FLDA/DICT0001.DSS").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1'600'000'000);

    ASSERT_TRUE(mount.pull());
    std::error_code ec;
    // Both conditions must hold for the file to count as readable, so a lookup still answered from
    // a cache does not fail the test when the content can no longer be read. The error code
    // overload keeps an I/O error from throwing.
    const bool stillReadable = std::filesystem::exists(dir / "mnt/DSS_FLDA/DICT0001.DSS", ec) &&
                               testing::readFile(dir / "mnt/DSS_FLDA/DICT0001.DSS") == std::string(70000, 'x');
    EXPECT_FALSE(stillReadable);
  }
}

}  // namespace
}  // namespace lunvik
