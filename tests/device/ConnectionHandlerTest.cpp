/*
 * Checks when a smart recorder is reported to the listener, and with which path and device type.
 * The fixture supplies a fake mount table and registry and sends events through a real dispatcher.
 * The handler reads the table when it is created and again on a mount event, so a test has to add
 * a volume to the table before it announces the mount.
 */
#include "device/ConnectionHandler.h"

#include <gtest/gtest.h>

#include "FakeDevices.h"
#include "device/MountEventDispatcher.h"

namespace lunvik {
namespace {

using testing::FakeMountTable;
using testing::FakeRegistry;
using testing::RecordingListener;
using Calls = std::vector<std::pair<std::string, std::string>>;

class ConnectionHandlerTest : public ::testing::Test {
 protected:
  // Two ordinary disks are there from the start, so the recorder has to be picked out from among
  // other volumes.
  ConnectionHandlerTest() {
    table_.add("/dev/vda1", "/").add("/dev/sdc1", "/media/ann/STICK");
    registry_.diskOfSource = {{"/dev/vda1", "vda"}, {"/dev/sdc1", "sdc"}};
    registry_.disks["vda"] = "Virtio Block";
    registry_.disks["sdc"] = "SanDisk Cruzer";
  }

  // The disk name is cut from the source: substr(5, 3) skips "/dev/" and takes "sdb" from
  // "/dev/sdb1". Sources must therefore have a disk name of three letters.
  void addRecorder(const std::string& source, const std::string& path, const std::string& model) {
    table_.add(source, path);
    registry_.addRecorder(source, source.substr(5, 3), model);
  }
  // The event carries only the path, so the model has to come from the table and the registry.
  void mount(const std::string& path) { mounts_.deliver({MountEventKind::Mounted, path, 0, "", false}); }

  FakeMountTable table_;
  FakeRegistry registry_;
  MountEventDispatcher mounts_;
  RecordingListener listener_;
};

TEST_F(ConnectionHandlerTest, ReportsARecorderAlreadyMountedOnceDuringCreation) {
  addRecorder("/dev/sdb1", "/media/ann/VRX", "VRX5300");
  ConnectionHandler handler(listener_, table_, registry_, mounts_);
  EXPECT_EQ(listener_.calls, (Calls{{"/media/ann/VRX", "Veyra VRX5300"}}));

  mount("/media/ann/STICK");
  EXPECT_EQ(listener_.calls.size(), 1u) << "another volume's mount does not report the recorder again";
}

TEST_F(ConnectionHandlerTest, ReportsTheRecorderOnEachMountOfItsOwnVolume) {
  ConnectionHandler handler(listener_, table_, registry_, mounts_);
  EXPECT_TRUE(listener_.calls.empty());
  addRecorder("/dev/sdb1", "/media/ann/VRX", "VRX4300");
  mount("/media/ann/VRX");
  mount("/media/ann/VRX");
  EXPECT_EQ(listener_.calls, (Calls{{"/media/ann/VRX", "Veyra VRX4300"}, {"/media/ann/VRX", "Veyra VRX4300"}}));
}

TEST_F(ConnectionHandlerTest, ReportsNothingWhenTheMountedPathIsNotTheFirstRecorders) {
  addRecorder("/dev/sdb1", "/media/ann/VRX", "VRX5300");
  ConnectionHandler handler(listener_, table_, registry_, mounts_);
  // Creation has already reported VRX; after clearing, only calls caused by the events below would
  // show.
  listener_.calls.clear();
  addRecorder("/dev/sdd1", "/media/ann/VRX2", "VRX5300");
  mount("/media/ann/VRX2");                                      // a second recorder, later in the table
  mount("/media/ann/vrx");                                       // other letter case
  mounts_.deliver({MountEventKind::Mounted, "", 0, "", false});  // no path
  mounts_.deliver({MountEventKind::Unmounted, "/media/ann/VRX", 0, "", false});
  EXPECT_TRUE(listener_.calls.empty());
}

TEST_F(ConnectionHandlerTest, StopsListeningWhenDestroyed) {
  { ConnectionHandler handler(listener_, table_, registry_, mounts_); }
  addRecorder("/dev/sdb1", "/media/ann/VRX", "VRX5300");
  // Compared with the count after the mount, this shows that the handler does not even read the
  // table once it is gone.
  const int reads = table_.reads;
  mount("/media/ann/VRX");
  EXPECT_EQ(table_.reads, reads);
  EXPECT_TRUE(listener_.calls.empty());
}

}  // namespace
}  // namespace lunvik
