/*
 * Drives the docked recorder library with a fake mountinfo file, a fake sysfs tree and
 * hand-delivered mount notifications, and checks which volumes it reports and what it answers
 * about them. A test makes a folder, enters it in the mount table and delivers the notification;
 * the library looks the path up and calls the delegate with the path and an instance id. That id
 * is then the key for name and write protection queries. The fixture starts the library with just
 * the root mounted, so the first recorder a test docks gets id 1.
 */
#include "pendoctrl/DockedRecorderLibrary.h"

#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "FakeSysfs.h"
#include "device/MountNotificationCenter.h"
#include "device/linux/LinuxMountTable.h"
#include "device/linux/SysfsRegistry.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

namespace fs = std::filesystem;
using testing::FakeDisk;
using Events = std::vector<std::pair<std::vector<std::string>, std::int64_t>>;

// Keeps the events in order of arrival, so a test can check paths, ids and the number of reports
// together.
class RecordingDelegate final : public IVRXPendoCtrlDelegate {
 public:
  void onVolumeNameEvent(const std::vector<std::string>& volumes, std::int64_t fromDevice) override {
    events.emplace_back(volumes, fromDevice);
  }
  Events events;
};

// A monitor that cannot watch, for the case where creating the library must fail.
class NotWatching final : public IMountMonitor {
 public:
  MountObservation addObserver(const std::string&, MountObserver) override { return {}; }
  bool isWatching() const override { return false; }
};

// Volumes are folders of the test, mounted by a line in a fake mountinfo file and a notification; their disks
// live in a fake sysfs tree.
class DockedRecorderLibraryTest : public ::testing::Test {
 protected:
  DockedRecorderLibraryTest()
      : sysfs_(dir_ / "sys"), table_(dir_ / "mountinfo"), registry_(dir_ / "sys", dir_ / "dev") {
    // The three disks differ in what the tests need: sdb has a USB product name, sdc is a smart
    // recorder that must not be reported, and sdd has no product name and is read-only as a block
    // device.
    sysfs_.addDisk(FakeDisk{"sdb", "Norvane", "Tavo", "Tavo 7 Dock", {"sdb1"}});
    sysfs_.addDisk(FakeDisk{"sdc", "Norvane", "Veyra", "Veyra VRX5300", {"sdc1"}});
    sysfs_.addDisk(FakeDisk{"sdd", "Generic", "Card Reader", std::nullopt, {"sdd1"}, false, true});
    testing::writeFile(dir_ / "mountinfo", testing::mountInfoLine(1, "/dev/vda1", "/"));
    library_ = VRXPendoCtrl::initWithEventDelegate(delegate_, table_, registry_, center_);
  }

  // Makes a volume that counts as a recorder by default, through its one dictation folder. The
  // name must not be "sys", "dev" or "mountinfo", which the fixture uses in the same directory.
  std::string volume(const std::string& name, const std::vector<std::string>& folders = {"DSS_FLDA"}) {
    const std::string path = dir_ / name;
    fs::create_directory(path);
    for (const auto& folder : folders) fs::create_directory(path + "/" + folder);
    return path;
  }
  void mount(const std::string& path, const std::string& source = "/dev/sdb1", const std::string& options = "rw") {
    // The table comes first: a notification for a path that is not in it is ignored.
    mountSilently(path, source, options);
    center_.deliver({kDidMountNotification, {{kDevicePathKey, path}}});
  }
  // In the table without a notification, as before the library started.
  void mountSilently(const std::string& path, const std::string& source = "/dev/sdb1",
                     const std::string& options = "rw") {
    // Mount ids go up from 2, as the root has 1, and are not reused. Mounting a path again
    // therefore adds a line with a new id, which is how a new connection is played.
    mountInfo_ += testing::mountInfoLine(nextId_++, source, path, options);
    testing::writeFile(dir_ / "mountinfo", testing::mountInfoLine(1, "/dev/vda1", "/") + mountInfo_);
  }
  // Empties the table of every volume but the root, yet announces just the given path.
  void unmountAll(const std::string& path) {
    mountInfo_.clear();
    testing::writeFile(dir_ / "mountinfo", testing::mountInfoLine(1, "/dev/vda1", "/"));
    center_.deliver({kDidUnmountNotification, {{kDevicePathKey, path}}});
  }
  std::string nameOf(std::int64_t id) {
    // EXPECT and not ASSERT here, because ASSERT returns without a value and so works in void
    // functions alone.
    DeviceInfoRecord info{};
    std::optional<PendoError> error;
    EXPECT_NE(library_->getDeviceInfoFromInstanceId(id, &info, &error), 0);
    EXPECT_FALSE(error);
    return info.name != nullptr ? info.name : "(null)";
  }
  bool writeProtected(std::int64_t id) {
    DeviceSettingsRecord settings{};
    std::optional<PendoError> error;
    EXPECT_NE(library_->getTavo3Settings(id, &settings, &error), 0);
    return settings.writeProtection != 0;
  }

  // The order of these members matters. The directory comes first because the others are built
  // from its path, and the library comes after the table, registry, center and delegate it is
  // given, so that it is destroyed before them.
  testing::TempDir dir_;
  testing::FakeSysfs sysfs_;
  LinuxMountTable table_;
  SysfsRegistry registry_;
  MountNotificationCenter center_;
  RecordingDelegate delegate_;
  std::unique_ptr<VRXPendoCtrl> library_;
  std::string mountInfo_;
  int nextId_ = 2;
};

TEST_F(DockedRecorderLibraryTest, ReportsADockedRecorderWithItsUsbNameAndWriteProtection) {
  ASSERT_TRUE(library_);
  const std::string path = volume("TAVO");
  mount(path);
  ASSERT_EQ(delegate_.events, (Events{{{path}, 1}}));
  EXPECT_EQ(nameOf(1), "Tavo 7 Dock");
  EXPECT_FALSE(writeProtected(1));
}

TEST_F(DockedRecorderLibraryTest, TellsADockedRecorderByItsDictationFolders) {
  // The folder name must be DSS_FLD with one letter from A to G, in upper or lower case, and one
  // such folder among others is enough. The smart recorder has a fitting folder and is still left
  // out, so the disk counts too.
  const struct {
    const char* what;
    std::vector<std::string> folders;
    const char* source;
    bool reported;
  } cases[] = {
      {"DSS_FLDA", {"DSS_FLDA"}, "/dev/sdb1", true},
      {"lower case last folder", {"Music", "dss_fldg"}, "/dev/sdb1", true},
      {"mixed case", {"Dss_FldC"}, "/dev/sdd1", true},
      {"letter after G", {"DSS_FLDH"}, "/dev/sdb1", false},
      {"longer name", {"DSS_FLDA_old"}, "/dev/sdb1", false},
      {"no folders", {}, "/dev/sdb1", false},
      {"a smart recorder", {"DSS_FLDB"}, "/dev/sdc1", false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // One library serves all rows and earlier volumes stay mounted, so the events are cleared and
    // each row gets a volume of its own.
    delegate_.events.clear();
    const std::string path = volume("vol" + std::to_string(n++), c.folders);
    mount(path, c.source);
    EXPECT_EQ(delegate_.events.size(), c.reported ? 1u : 0u);
  }
  const std::string withFile = volume("file", {});
  testing::writeFile(withFile + "/DSS_FLDA", "not a folder");
  delegate_.events.clear();
  mount(withFile);
  EXPECT_TRUE(delegate_.events.empty());
}

TEST_F(DockedRecorderLibraryTest, CountsInstanceIdsPerConnectionAndKeepsNamesAlive) {
  const std::string first = volume("REC_ONE");
  const std::string second = volume("REC_TWO");
  mount(first, "/dev/sdd1");
  DeviceInfoRecord info{};
  ASSERT_NE(library_->getDeviceInfoFromInstanceId(1, &info, nullptr), 0);
  // Holds the bare pointer across 22 more mounts: the name must stay valid while the library takes
  // on new connections.
  const char* firstName = info.name;
  mount(second);
  mount(first, "/dev/sdd1");  // plugged in again: a new connection
  for (int i = 0; i < 20; ++i) mount(second);
  EXPECT_EQ(delegate_.events[0], (std::pair<std::vector<std::string>, std::int64_t>{{first}, 1}));
  EXPECT_EQ(delegate_.events[1].second, 2);
  EXPECT_EQ(delegate_.events[2], (std::pair<std::vector<std::string>, std::int64_t>{{first}, 3}));
  // Ids 1 to 3 went to the first three mounts and the loop added 20 more, which makes 23.
  EXPECT_EQ(delegate_.events.back().second, 23);
  EXPECT_STREQ(firstName, "REC_ONE") << "no USB product: the volume's folder name";
  // Connection 2 still answers, although the same path has been mounted 20 times since.
  EXPECT_EQ(nameOf(2), "Tavo 7 Dock");
}

TEST_F(DockedRecorderLibraryTest, WriteProtectedWhenTheMountOrTheBlockDeviceIsReadOnly) {
  // Ids follow the order of mounting, so 1 is rw, 2 is ro and 3 is locked. The last is mounted rw,
  // and its protection comes from the read-only disk sdd.
  mount(volume("rw"), "/dev/sdb1", "rw");
  mount(volume("ro"), "/dev/sdb1", "ro,nosuid");
  mount(volume("locked"), "/dev/sdd1", "rw");
  EXPECT_FALSE(writeProtected(1));
  EXPECT_TRUE(writeProtected(2));
  EXPECT_TRUE(writeProtected(3));
}

TEST_F(DockedRecorderLibraryTest, IgnoresNotificationsWithoutAMountedVolume) {
  const std::string path = volume("TAVO");
  center_.deliver({kDidMountNotification, {{kDevicePathKey, path}}});  // not in the table (gone again)
  center_.deliver({kDidMountNotification, {}});
  center_.deliver({kDidUnmountNotification, {{kDevicePathKey, path}}});
  EXPECT_TRUE(delegate_.events.empty());
}

TEST_F(DockedRecorderLibraryTest, QueriesFailForUnknownRecorders) {
  mount(volume("TAVO"));
  DeviceInfoRecord info{};
  DeviceSettingsRecord settings{};
  std::optional<PendoError> error;
  EXPECT_EQ(library_->getDeviceInfoFromInstanceId(2, &info, &error), 0);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->description, "No docked recorder with instance id 2");
  EXPECT_EQ(error->userInfo, "instanceId = 2");
  // A failed query leaves the record as it was.
  EXPECT_EQ(info.name, nullptr);
  // Cleared so that the next check sees the error of its own query and not this one.
  error.reset();
  EXPECT_EQ(library_->getTavo3Settings(-1, &settings, &error), 0);
  EXPECT_TRUE(error);
  // Recorder 1 exists, so the missing record is what makes this fail; a null error pointer is
  // accepted as well.
  EXPECT_EQ(library_->getTavo3Settings(1, nullptr, nullptr), 0);
}

TEST_F(DockedRecorderLibraryTest, ReportsRecordersMountedBeforeItStartedOnceEach) {
  const std::string docked = volume("TAVO");
  const std::string smart = volume("VEYRA", {"DSS_FLDA"});
  const std::string other = volume("STICK", {"Music"});
  mountSilently(docked, "/dev/sdb1", "ro");
  mountSilently(smart, "/dev/sdc1");
  mountSilently(other, "/dev/sdd1");
  // The fixture's library heard nothing of the silent mounts. The new one finds them in the table
  // while it is being created, so the event is there at once, with ids counted from 1 again.
  library_ = VRXPendoCtrl::initWithEventDelegate(delegate_, table_, registry_, center_);
  ASSERT_EQ(delegate_.events, (Events{{{docked}, 1}}));
  EXPECT_EQ(nameOf(1), "Tavo 7 Dock");
  EXPECT_TRUE(writeProtected(1));

  // The desktop's notification of the same mount comes after the start: still one download.
  center_.deliver({kDidMountNotification, {{kDevicePathKey, docked}}});
  EXPECT_EQ(delegate_.events.size(), 1u);
  EXPECT_EQ(library_->mountedRecorders(), (std::vector<MountedRecorder>{{1, docked}}));

  // Taken out and docked again at the same path: a new connection.
  unmountAll(docked);
  EXPECT_TRUE(library_->mountedRecorders().empty());
  mount(docked);
  ASSERT_EQ(delegate_.events.size(), 2u);
  // The path is the same as before, but the unmount ended connection 1, so the recorder is
  // reported again under id 2.
  EXPECT_EQ(delegate_.events[1], (std::pair<std::vector<std::string>, std::int64_t>{{docked}, 2}));
  EXPECT_EQ(library_->mountedRecorders(), (std::vector<MountedRecorder>{{2, docked}}));
}

TEST_F(DockedRecorderLibraryTest, MountedRecordersLeavesOutMountsGoneWithoutANotification) {
  const std::string first = volume("ONE");
  const std::string second = volume("TWO");
  mount(first);
  mount(second, "/dev/sdd1");
  EXPECT_EQ(library_->mountedRecorders(), (std::vector<MountedRecorder>{{1, first}, {2, second}}));
  // Both old mounts vanish from the table unannounced, then the second path returns from the same
  // device under a new mount id. A check by path alone would wrongly keep recorder 2 in the list.
  mountInfo_.clear();
  mountSilently(second, "/dev/sdd1");  // a new mount of the second volume, not yet announced
  EXPECT_TRUE(library_->mountedRecorders().empty());
}

TEST_F(DockedRecorderLibraryTest, CreationAndEnd) {
  NotWatching notWatching;
  std::optional<PendoError> error;
  EXPECT_FALSE(VRXPendoCtrl::initWithEventDelegate(delegate_, table_, registry_, notWatching, &error));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->description, "Mount notifications are unavailable");

  // Once the library is gone, a mount notification must no longer reach the delegate, though the
  // center and the delegate live on.
  library_.reset();
  mount(volume("TAVO"));
  EXPECT_TRUE(delegate_.events.empty());
}

}  // namespace
}  // namespace lunvik
