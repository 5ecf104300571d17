/*
 * Runs UDisks2Ejector against a fake disk service on a private bus and checks the outcome it
 * reports, the calls the service recorded and what is still mounted. Both ends live in this
 * process, joined to the bus as "client" and "service". Disks are added without an announcement,
 * so the ejector finds them by reading the service's objects. The ejector answers through a
 * callback, which the fixture's eject() turns into a plain return value by running an event loop.
 */
#include "automount/UDisks2Ejector.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QEventLoop>
#include <QTimer>

#include "FakeUDisks2.h"
#include "support/LogCapture.h"
#include "support/ScopedMount.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

using testing::CallsByDisk;
using testing::FakeDisk;
using testing::FakeUDisks2;
using testing::PrivateBus;

FakeDisk mountedAt(std::string name, std::string mountPath, std::string drive = {}) {
  // The last initialiser is mounted: without it add() would ignore mountPath and the disk would
  // report no mount point. An empty drive makes the fake use the disk's own name for its drive.
  FakeDisk disk{std::move(name), "usb", true, "vfat", {}, true};
  disk.mountPath = std::move(mountPath);
  disk.drive = std::move(drive);
  return disk;
}

class UDisks2EjectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::registerUDisks2Types();
    ASSERT_FALSE(bus_.address().isEmpty()) << "no dbus-daemon";
    service_ = std::make_unique<FakeUDisks2>(QDBusConnection::connectToBus(bus_.address(), "service"));
  }
  void TearDown() override {
    // The service holds a copy of its connection, and a connection closes only when the last copy
    // is gone, so it goes first. Connection names are shared by the whole process: left in place,
    // "client" and "service" would hand the next test connections to this test's bus.
    service_.reset();
    QDBusConnection::disconnectFromBus("client");
    QDBusConnection::disconnectFromBus("service");
  }

  struct Result {
    EjectOutcome outcome = EjectOutcome::kFailed;
    std::string message;
  };

  // Ejects and waits for the outcome; a hang fails instead of blocking the run.
  Result eject(const std::string& mountRoot) {
    // A second eject() in one test gets the same "client" connection back, as the name is still
    // registered.
    UDisks2Ejector ejector(QDBusConnection::connectToBus(bus_.address(), "client"));
    std::optional<Result> result;
    QEventLoop loop;
    ejector.eject(mountRoot, [&](EjectOutcome outcome, const std::string& message) {
      result = Result{outcome, message};
      loop.quit();
    });
    QTimer::singleShot(20000, &loop, [&] { loop.quit(); });
    // An answer given inside eject() calls quit() before the loop runs, which has no effect, so
    // exec() would then wait for the timeout.
    if (!result) loop.exec();
    EXPECT_TRUE(result.has_value()) << "the ejector never answered";
    // With no answer this gives kFailed and an empty message, so the caller's checks can go on
    // without reading an empty optional.
    return result.value_or(Result{});
  }

  PrivateBus bus_;
  std::unique_ptr<FakeUDisks2> service_;
};

TEST_F(UDisks2EjectorTest, EveryFileSystemOfTheDiskIsUnmountedThenItsDrivePoweredOff) {
  // sdb1 and sdb2 share the drive "sdb", so naming one mount must unmount both and power off once;
  // sdc1 has its own drive and must stay.
  service_->add(mountedAt("sdb1", "/media/user/RECORDER", "sdb"), false);
  service_->add(mountedAt("sdb2", "/media/user/SYSTEM", "sdb"), false);
  service_->add(mountedAt("sdc1", "/media/user/STICK"), false);
  testing::LogCapture log;
  const Result result = eject("/media/user/RECORDER");
  EXPECT_EQ(result.outcome, EjectOutcome::kEjected);
  const CallsByDisk expected = {
      {"sdb1", {{"Unmount", ""}}},
      {"sdb2", {{"Unmount", ""}}},
      {"sdb", {{"PowerOff", ""}}},
  };
  EXPECT_EQ(service_->calls(), expected);
  EXPECT_EQ(service_->mounted(), std::set<std::string>{"sdc1"});
  EXPECT_TRUE(log.contains("Unmounting /dev/sdb1 to eject the recorder"));
  EXPECT_TRUE(log.contains("Ejected the recorder at /media/user/RECORDER: unmounted and powered off"));
}

TEST_F(UDisks2EjectorTest, ARefusalOrAnUnknownMountLeavesTheDiskMountedAndSaysWhy) {
  FakeDisk busy = mountedAt("sdb1", "/media/user/RECORDER");
  busy.busy = true;
  service_->add(busy, false);
  FakeDisk fixed = mountedAt("sdd1", "/media/user/FIXED");
  fixed.canPowerOff = false;
  service_->add(fixed, false);

  Result result = eject("/media/user/RECORDER");
  EXPECT_EQ(result.outcome, EjectOutcome::kBusy);
  EXPECT_EQ(result.message, "Error unmounting: target is busy");
  // The fake records a call before it refuses it, hence the Unmount. This disk's drive is also
  // called sdb1, so a PowerOff after the refusal would show up in the same list.
  EXPECT_EQ(service_->calls(), (CallsByDisk{{"sdb1", {{"Unmount", ""}}}}));
  EXPECT_TRUE(service_->mounted().count("sdb1"));

  result = eject("/media/user/ELSEWHERE");
  EXPECT_EQ(result.outcome, EjectOutcome::kUnknownMount);
  EXPECT_EQ(service_->calls().size(), 1u);

  // Unmounted is safe to unplug, even where the drive cannot be powered off.
  result = eject("/media/user/FIXED");
  EXPECT_EQ(result.outcome, EjectOutcome::kUnmounted);
  EXPECT_EQ(service_->calls().at("sdd1"), (std::vector<testing::Call>{{"Unmount", ""}}));
  EXPECT_FALSE(service_->calls().count("sdd"));
}

TEST_F(UDisks2EjectorTest, WithoutTheServiceNothingIsEjected) {
  // The bus itself keeps running, so the client still connects but finds nobody owning the
  // service's name.
  service_.reset();
  QDBusConnection::disconnectFromBus("service");
  EXPECT_EQ(eject("/media/user/RECORDER").outcome, EjectOutcome::kNoService);
}

bool isMountPoint(const std::string& path) {
  struct stat here {
  }, above{};
  // A mounted file system has another device number than the directory above its root. A path that
  // cannot be read counts as not mounted.
  return ::stat(path.c_str(), &here) == 0 && ::stat((path + "/..").c_str(), &above) == 0 && here.st_dev != above.st_dev;
}

TEST_F(UDisks2EjectorTest, ARealImageIsUnmountedByTheService) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting an image needs root";
  testing::TempDir dir;
  std::filesystem::create_directories(dir / "contents/DSS_FLDA");
  std::filesystem::create_directories(dir / "RECORDER");
  // Declared after dir, so that if the test ends early the image is unmounted before its folder is
  // deleted. The optional lets the hook below unmount by resetting it.
  std::optional<testing::ScopedMount> mount;
  mount.emplace(testing::ScopedMount::image(testing::FileSystem::kFat32, dir / "contents", dir / "recorder.img",
                                            dir / "RECORDER", false));
  ASSERT_TRUE(mount->mounted()) << mount->error();
  service_->unmountHook = [&](const std::string&, const std::string&) { mount.reset(); };
  service_->add(mountedAt("sdb1", dir / "RECORDER"), false);
  ASSERT_TRUE(isMountPoint(dir / "RECORDER"));

  // Named by a path that leads to it through a link, as a desktop's folder may.
  std::filesystem::create_directory_symlink(dir / "RECORDER", dir / "link");
  EXPECT_EQ(eject(dir / "link").outcome, EjectOutcome::kEjected);
  EXPECT_FALSE(isMountPoint(dir / "RECORDER"));
  // Empty only if the hook ran, so the unmount went through the service.
  EXPECT_FALSE(mount.has_value());
}

}  // namespace
}  // namespace lunvik
