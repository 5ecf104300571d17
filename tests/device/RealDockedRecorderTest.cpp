/*
 * Mounts a real ext4 image read-only and expects the scanner to report it as a write-protected
 * recorder. The scanner starts before the mount, so the event has to arrive through the backend
 * and the main thread, which the test runs until the listener has recorded it. Mounting needs
 * root, so the test is skipped for other users.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "device/DeviceBackend.h"
#include "device/DockedRecorderScanner.h"
#include "support/FakeMainThread.h"
#include "support/ScopedMount.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

using namespace std::chrono_literals;

class RecordingListener final : public IDockedRecorderListener {
 public:
  void onDockedRecorder(const DockedRecorder& recorder) override { events.push_back(recorder); }
  std::vector<DockedRecorder> events;
};

// A read-only loop mount of an ext4 image holding DSS_FLDA, seen through the kernel's own table and sysfs.
TEST(RealDockedRecorderTest, AReadOnlyImageIsADockedRecorderWithWriteProtection) {
  if (!testing::isRoot()) GTEST_SKIP() << "mounting needs root";
  testing::TempDir dir;
  std::filesystem::create_directories(dir / "content/DSS_FLDA");
  testing::writeFile(dir / "content/DSS_FLDA/LETTER01.DS2", "dictation");
  const std::string path = dir / "TAVO";
  std::filesystem::create_directory(path);

  testing::FakeMainThread mainThread;
  DeviceBackend backend = createDeviceBackend(mainThread);
  // The scanner is handed this listener and the backend, so both are declared first and outlive
  // it.
  RecordingListener listener;
  std::unique_ptr<DockedRecorderScanner> scanner = DockedRecorderScanner::start(listener, backend);
  ASSERT_TRUE(scanner);

  testing::ScopedMount mount = testing::ScopedMount::ext4Image(dir / "content", dir / "tavo.img", path, true);
  ASSERT_TRUE(mount.mounted()) << mount.error();
  // Events are matched by mount path because the machine may have other recorders docked. The
  // pointer leads into the events vector, so it holds only until another event is pushed.
  auto ours = [&]() -> const DockedRecorder* {
    for (const auto& recorder : listener.events) {
      if (recorder.mountPath == path) return &recorder;
    }
    return nullptr;
  };
  ASSERT_TRUE(mainThread.runUntil([&] { return ours() != nullptr; }, 1s));
  EXPECT_EQ(ours()->name, "TAVO") << "a loop device has no USB product";
  EXPECT_TRUE(ours()->writeProtected);
  EXPECT_EQ(scanner->connectedRecorders(), std::vector<DockedRecorder>{*ours()});
  EXPECT_TRUE(mount.unmount());
}

}  // namespace
}  // namespace lunvik
