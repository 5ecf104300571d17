/*
 * Mounts a real ext4 image read-only and checks that the library reports it as a docked recorder.
 * Events reach the recording delegate while the fake main thread is run, and the list it keeps
 * yields the instance id that the info and settings queries take. The library is set up before the
 * mount, so the volume appears while it is already in place.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "support/ScopedMount.h"
#include "device/DeviceBackend.h"
#include "pendoctrl/VRXPendoCtrl.h"
#include "support/FakeMainThread.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

using namespace std::chrono_literals;

class RecordingDelegate final : public IVRXPendoCtrlDelegate {
 public:
  void onVolumeNameEvent(const std::vector<std::string>& volumes, std::int64_t fromDevice) override {
    events.emplace_back(volumes, fromDevice);
  }
  std::vector<std::pair<std::vector<std::string>, std::int64_t>> events;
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
  RecordingDelegate delegate;
  std::unique_ptr<VRXPendoCtrl> library = VRXPendoCtrl::initWithEventDelegate(delegate, backend);
  ASSERT_TRUE(library);

  testing::ScopedMount mount = testing::ScopedMount::ext4Image(dir / "content", dir / "tavo.img", path, true);
  ASSERT_TRUE(mount.mounted()) << mount.error();
  // Gives the id of the event whose volume list is exactly this mount, so another volume on the
  // machine is not mistaken for it; 0 stands for not seen yet, which is why the wait below tests
  // for non-zero.
  auto ours = [&] {
    for (const auto& [volumes, id] : delegate.events) {
      if (volumes == std::vector<std::string>{path}) return id;
    }
    return std::int64_t{0};
  };
  ASSERT_TRUE(mainThread.runUntil([&] { return ours() != 0; }, 1s));

  DeviceInfoRecord info{};
  DeviceSettingsRecord settings{};
  std::optional<PendoError> error;
  ASSERT_NE(library->getDeviceInfoFromInstanceId(ours(), &info, &error), 0);
  EXPECT_STREQ(info.name, "TAVO") << "a loop device has no USB product";
  ASSERT_NE(library->getTavo3Settings(ours(), &settings, &error), 0);
  EXPECT_NE(settings.writeProtection, 0);
  EXPECT_TRUE(mount.unmount());
}

}  // namespace
}  // namespace lunvik
