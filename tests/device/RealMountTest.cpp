#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "FakeDevices.h"
#include "ScopedMount.h"
#include "device/ConnectionHandler.h"
#include "device/linux/LinuxMountMonitor.h"
#include "device/linux/LinuxMountTable.h"
#include "support/FakeMainThread.h"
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
    if (!testing::isRoot()) GTEST_SKIP() << "mounting needs root";
  }

  testing::TempDir dir_;
  testing::FakeMainThread mainThread_;
};

// The kernel's table and change signal with a registry that takes this tmpfs for a smart recorder.
TEST_F(RealMountTest, AMountReachesTheWatcherAndItsUnmountCallsNobody) {
  const std::string path = dir_ / "My Veyra";  // the space is escaped in the kernel's table
  std::filesystem::create_directory(path);
  const std::string source = "lunvik-test-" + std::to_string(::getpid());
  FakeRegistry registry;
  registry.addRecorder(source, "veyra0", "VRX5300");
  LinuxMountTable table("/proc/self/mountinfo");
  LinuxMountMonitor monitor(mainThread_, "/proc/self/mountinfo");
  ASSERT_TRUE(monitor.isWatching());
  RecordingListener listener;
  ConnectionHandler handler(listener, table, registry, monitor);
  std::vector<std::string> unmounted;
  MountObservation watchUnmounts = monitor.addObserver(
      kDidUnmountNotification, [&](const MountNotification& n) { unmounted.push_back(n.userInfo.at(kDevicePathKey)); });
  EXPECT_TRUE(listener.calls.empty());

  ScopedMount mount = ScopedMount::tmpfs(source, path);
  ASSERT_TRUE(mount.mounted()) << mount.error();
  ASSERT_TRUE(mainThread_.runUntil([&] { return !listener.calls.empty(); }, 1s));
  EXPECT_EQ(listener.calls, (std::vector<std::pair<std::string, std::string>>{{path, "Veyra VRX5300"}}));

  ASSERT_TRUE(mount.unmount());
  ASSERT_TRUE(
      mainThread_.runUntil([&] { return std::find(unmounted.begin(), unmounted.end(), path) != unmounted.end(); }, 1s));
  EXPECT_EQ(listener.calls.size(), 1u);
}

}  // namespace
}  // namespace lunvik
