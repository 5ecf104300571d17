/*
 * Runs UDisks2RecorderMounter against a fake disk service and checks which disks it mounts, which
 * it leaves mounted and which mounts the downloads get to hear of. Requests travel over a private
 * bus; the fake's hooks feed matching mount and unmount events into source_, from where they pass
 * through hold_ to an observer that stands for the downloads. A test sets the settings and any
 * disks already present, starts the mounter, adds disks and waits for diskSettled before it
 * compares.
 */
#include "automount/UDisks2RecorderMounter.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QEventLoop>
#include <QTimer>

#include "FakeUDisks2.h"
#include "common/MemorySettings.h"
#include "common/SettingsKeys.h"
#include "support/LogCapture.h"

namespace lunvik {
namespace {

using testing::CallsByDisk;
using testing::FakeDisk;
using testing::FakeUDisks2;
using testing::PrivateBus;

// These differ in what the mounter judges by. sdb1 and sde1 are removable USB disks with a
// recorder's folders; sdc1 lacks such a folder, sdd1 is USB but not removable, and sda2 is
// neither.
const FakeDisk kRecorder{"sdb1", "usb", true, "vfat", {"DSS_FLDA"}};
const FakeDisk kStick{"sdc1", "usb", true, "vfat", {"Photos"}};
const FakeDisk kInternal{"sda2", "", false, "ext4", {"DSS_FLDA"}};
const FakeDisk kFixedUsb{"sdd1", "usb", false, "vfat", {"DSS_FLDA"}};
const FakeDisk kExfatRecorder{"sde1", "usb", true, "exfat", {"Android/data/com.speech/files/dictations"}};

class UDisks2RecorderMounterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::registerUDisks2Types();
    ASSERT_FALSE(bus_.address().isEmpty()) << "no dbus-daemon";
    service_ = std::make_unique<FakeUDisks2>(QDBusConnection::connectToBus(bus_.address(), "service"));
    settings_.setBool(settings::kMountUnmountedRecorders, true);
    // The kernel's mount table as the downloads see it, through the hold.
    service_->onMounted = [this](const std::string&, const std::string& path) {
      // The fake calls this before it sends the reply to Mount, so the hold sees the event before
      // the mounter learns that its mount succeeded. A Mount refused as already mounted gives no
      // event.
      source_->deliver({MountEventKind::Mounted, path, 0, "", false});
    };
    service_->unmountHook = [this](const std::string&, const std::string& path) {
      source_->deliver({MountEventKind::Unmounted, path, 0, "", false});
    };
    observation_ = hold_.addObserver([this](const MountEvent& event) {
      if (event.kind != MountEventKind::Mounted) return;
      // The fake's mount folders are named after their disks, so the last component identifies the
      // disk.
      seenMounts_.push_back(std::filesystem::path(event.mountPath).filename().string());
    });
  }
  void TearDown() override {
    // The mounter goes first: it was given the hold and the settings, and talks to the service
    // over "client".
    mounter_.reset();
    service_.reset();
    QDBusConnection::disconnectFromBus("client");
    QDBusConnection::disconnectFromBus("service");
  }

  void startMounter() {
    mounter_ = std::make_unique<UDisks2RecorderMounter>(QDBusConnection::connectToBus(bus_.address(), "client"),
                                                        settings_, &hold_);
    // Connected before start(), so that no disk settled early is missed.
    QObject::connect(mounter_.get(), &UDisks2RecorderMounter::diskSettled, [this](const QString& path) {
      settled_.insert(path.section('/', -1).toStdString());
      // Without a waiting loop the name is just remembered, and a later wait returns at once.
      // std::includes needs sorted ranges, which the sets give; further settled disks do no harm.
      if (loop_ && std::includes(settled_.begin(), settled_.end(), awaited_.begin(), awaited_.end())) loop_->quit();
    });
    ASSERT_TRUE(mounter_->start());
  }

  // Runs the event loop until the agent is done with every disk named; a hang fails instead of blocking the run.
  void waitUntilSettled(const std::set<std::string>& names) {
    if (std::includes(settled_.begin(), settled_.end(), names.begin(), names.end())) return;
    QEventLoop loop;
    awaited_ = names;
    loop_ = &loop;
    QTimer::singleShot(30000, &loop, [&] {
      ADD_FAILURE() << "the agent never settled every disk";
      loop.quit();
    });
    loop.exec();
    // The loop is local, so a disk settling after this must not find a pointer to it.
    loop_ = nullptr;
  }

  PrivateBus bus_;
  MemorySettings settings_;
  // Owned by hold_, which takes it over in the next initialiser; this pointer is kept only to
  // deliver events, and has to be declared first.
  MountEventDispatcher* source_ = new MountEventDispatcher;
  MountHold hold_{std::unique_ptr<IMountMonitor>(source_)};
  MountObservation observation_;
  // The disks whose mounts reached the downloads, in order.
  std::vector<std::string> seenMounts_;
  std::unique_ptr<FakeUDisks2> service_;
  std::unique_ptr<UDisks2RecorderMounter> mounter_;
  std::set<std::string> settled_;
  std::set<std::string> awaited_;
  QEventLoop* loop_ = nullptr;
};

TEST_F(UDisks2RecorderMounterTest, OnlyARemovableUsbRecorderIsMountedAndOnlyItStays) {
  // Present before the agent looked: not the agent's to mount.
  service_->add({"sdf1", "usb", true, "vfat", {"DSS_FLDB"}}, false);
  testing::LogCapture log;
  startMounter();
  // The file system is announced before its drive, so the mounter must cope with a disk whose bus
  // and removability it cannot look up yet.
  service_->add(kRecorder, true, true);
  service_->add(kStick);
  service_->add(kInternal);
  service_->add(kFixedUsb);
  service_->add(kExfatRecorder);
  // sdg1 is mounted before it is announced, so no Mount is expected. sdh1 looks unmounted, but its
  // Mount is answered with AlreadyMounted.
  service_->add({"sdg1", "usb", true, "vfat", {"DSS_FLDA"}, true});
  service_->add({"sdh1", "usb", true, "vfat", {"DSS_FLDA"}, false, true});
  waitUntilSettled({"sdb1", "sdc1", "sda2", "sdd1", "sde1", "sdg1", "sdh1"});

  const CallsByDisk expected = {
      {"sdb1", {{"Mount", "ro"}}},
      {"sdc1", {{"Mount", "ro"}, {"Unmount", ""}}},
      {"sde1", {{"Mount", "ro"}}},
      {"sdh1", {{"Mount", "ro"}}},
  };
  // A disk missing from the map got no call at all: sdf1, sda2, sdd1 and sdg1. sdh1 has the
  // refused Mount and no Unmount, since that mount is not the mounter's to undo.
  EXPECT_EQ(service_->calls(), expected);
  // sdg1 and sdh1 were mounted by someone else.
  EXPECT_EQ(service_->mounted(), (std::set<std::string>{"sdb1", "sde1", "sdg1", "sdh1"}));
  // The recorders kept reach the downloads, once each; the stick looked at never does.
  std::sort(seenMounts_.begin(), seenMounts_.end());
  EXPECT_EQ(seenMounts_, (std::vector<std::string>{"sdb1", "sde1"}));
  EXPECT_TRUE(log.contains("Mounting /dev/sdb1 read-only to look for a recorder"));
  EXPECT_TRUE(log.contains("No recorder on /dev/sdc1: unmounting it"));
  EXPECT_TRUE(log.contains("Left /dev/sdh1 alone: mounted by someone else"));
  EXPECT_TRUE(log.contains("Not mounting /dev/sdd1: not removable"));
}

TEST_F(UDisks2RecorderMounterTest, ARecorderWhoseFilesAreToBeDeletedIsRemountedWritable) {
  settings_.setBool(settings::kDeleteFilesAfterDownload, true);
  startMounter();
  service_->add(kRecorder);
  service_->add(kStick);
  waitUntilSettled({"sdb1", "sdc1"});

  const CallsByDisk expected = {
      {"sdb1", {{"Mount", "ro"}, {"Unmount", ""}, {"Mount", "rw"}}},
      {"sdc1", {{"Mount", "ro"}, {"Unmount", ""}}},
  };
  // The look is read-only even when files are to be deleted; the recorder then needs an Unmount
  // before the writable Mount, as the fake refuses to mount a mounted disk.
  EXPECT_EQ(service_->calls(), expected);
  EXPECT_EQ(service_->mounted(), std::set<std::string>{"sdb1"});
  // Only the writable mount: no download starts on the look's.
  EXPECT_EQ(seenMounts_, std::vector<std::string>{"sdb1"});
}

TEST_F(UDisks2RecorderMounterTest, NothingIsMountedWhileTheSettingIsOff) {
  settings_.setBool(settings::kMountUnmountedRecorders, false);
  startMounter();
  service_->add(kRecorder);
  service_->add(kExfatRecorder);
  // Disks settle even when nothing is done with them, so the empty results below mean a decision
  // was made, not that it is still pending.
  waitUntilSettled({"sdb1", "sde1"});
  EXPECT_TRUE(service_->calls().empty());
  EXPECT_TRUE(service_->mounted().empty());
}

}  // namespace
}  // namespace lunvik

int main(int argc, char** argv) {
  // The event loops and the bus connections need an application object, so it is made before any
  // test runs.
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
