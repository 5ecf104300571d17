/*
 * Checks how docked recorders are found, named and reported, with the Linux mount table and sysfs
 * classes reading files in a temporary folder. A test makes a volume folder, adds a line for it to
 * the mountinfo file and delivers the event; the scanner then looks for dictation folders in the
 * volume and takes the name and write protection from the registry and the event. Volumes already
 * in the table are reported at the start, so such tests write the table first and then start a
 * scanner. The last test runs the scanner beside the smart recorder's handler and counts table
 * readings.
 */
#include "device/DockedRecorderScanner.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "FakeDevices.h"
#include "FakeSysfs.h"
#include "device/ConnectionHandler.h"
#include "device/MountEventDispatcher.h"
#include "device/linux/LinuxMountTable.h"
#include "device/linux/SysfsRegistry.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

namespace fs = std::filesystem;
using testing::FakeDisk;
using Events = std::vector<DockedRecorder>;

// Keeps the reports in order. It is a different class from testing::RecordingListener, which
// records the smart recorder's calls and is written with its namespace below.
class RecordingListener final : public IDockedRecorderListener {
 public:
  void onDockedRecorder(const DockedRecorder& recorder) override { events.push_back(recorder); }
  Events events;
};

// A monitor that cannot deliver events: it hands out an empty observation and says it is not
// watching, which makes the scanner's start fail.
class NotWatching final : public IMountMonitor {
 public:
  MountObservation addObserver(MountObserver) override { return {}; }
  bool isWatching() const override { return false; }
};

// Volumes are folders of the test, mounted by a line in a fake mountinfo file and an event; their disks live in a
// fake sysfs tree.
class DockedRecorderScannerTest : public ::testing::Test {
 protected:
  // The three disks differ in what decides a report: sdb has a USB product name, sdc has the smart
  // recorder's model and is not reported here, and sdd has no USB product and a read-only
  // partition.
  DockedRecorderScannerTest()
      : sysfs_(dir_ / "sys"), table_(dir_ / "mountinfo"), registry_(dir_ / "sys", dir_ / "dev") {
    sysfs_.addDisk(FakeDisk{"sdb", "Norvane", "Tavo", "Tavo 7 Dock", {"sdb1"}});
    sysfs_.addDisk(FakeDisk{"sdc", "Norvane", "Veyra", "Veyra VRX5300", {"sdc1"}});
    sysfs_.addDisk(FakeDisk{"sdd", "Generic", "Card Reader", std::nullopt, {"sdd1"}, false, true});
    // The file has to exist before the start, which reads the table for recorders already mounted.
    testing::writeFile(dir_ / "mountinfo", testing::mountInfoLine(1, "/dev/vda1", "/"));
    scanner_ = DockedRecorderScanner::start(listener_, table_, registry_, mounts_);
  }

  // Only creates the folders; the volume counts as mounted once a line in the table or an event
  // names its path.
  std::string volume(const std::string& name, const std::vector<std::string>& folders = {"DSS_FLDA"}) {
    const std::string path = dir_ / name;
    fs::create_directory(path);
    for (const auto& folder : folders) fs::create_directory(path + "/" + folder);
    return path;
  }
  // In the table, then announced as the monitor announces it.
  void mount(const std::string& path, const std::string& source = "/dev/sdb1", const std::string& options = "rw") {
    const MountEntry entry = mountSilently(path, source, options);
    mounts_.deliver({MountEventKind::Mounted, path, entry.id, source, entry.readOnly});
  }
  // In the table without an event, as before the scanner started.
  MountEntry mountSilently(const std::string& path, const std::string& source = "/dev/sdb1",
                           const std::string& options = "rw") {
    // Id 1 belongs to the root line, so these begin at 2. An id is never used twice, so a second
    // mount at the same path is seen as a new one.
    const int id = nextId_++;
    mountInfo_ += testing::mountInfoLine(id, source, path, options);
    // The file is written whole each time: the root line, then the lines gathered so far in
    // mountInfo_.
    testing::writeFile(dir_ / "mountinfo", testing::mountInfoLine(1, "/dev/vda1", "/") + mountInfo_);
    // Reading the entry back gives the caller the flag as the table class parsed it, so
    // "ro,nosuid" arrives in the event as readOnly.
    for (const MountEntry& entry : table_.read().entries) {
      if (entry.id == static_cast<std::uint64_t>(id)) return entry;
    }
    ADD_FAILURE() << "mount " << id << " is not in the table";
    return {};
  }
  // Removes every line but the root's, whichever path is given, and announces only that path. The
  // ids go on counting, so a later mount still gets a new one.
  void unmountAll(const std::string& path) {
    mountInfo_.clear();
    testing::writeFile(dir_ / "mountinfo", testing::mountInfoLine(1, "/dev/vda1", "/"));
    mounts_.deliver({MountEventKind::Unmounted, path, 0, "", false});
  }
  // EXPECT_LT records a failure without leaving the method, so the index is tested again and an
  // empty recorder returned instead of reading past the end.
  DockedRecorder at(std::size_t index) {
    EXPECT_LT(index, listener_.events.size());
    return index < listener_.events.size() ? listener_.events[index] : DockedRecorder{};
  }

  // The order matters. The later members are built from paths in dir_, and scanner_ is destroyed
  // before the dispatcher, the listener, the registry and the table it was started with.
  testing::TempDir dir_;
  testing::FakeSysfs sysfs_;
  LinuxMountTable table_;
  SysfsRegistry registry_;
  MountEventDispatcher mounts_;
  RecordingListener listener_;
  std::unique_ptr<DockedRecorderScanner> scanner_;
  std::string mountInfo_;
  int nextId_ = 2;
};

TEST_F(DockedRecorderScannerTest, ReportsADockedRecorderWithItsUsbNameAndWriteProtection) {
  ASSERT_TRUE(scanner_);
  const std::string path = volume("TAVO");
  mount(path);
  EXPECT_EQ(listener_.events, (Events{{"Tavo 7 Dock", path, false}}));
}

// One matching folder is enough, in any letter case, but the whole name has to match and its last
// letter may not go past G. The smart recorder on sdc holds such a folder too and is left out
// because of its disk.
TEST_F(DockedRecorderScannerTest, TellsADockedRecorderByItsDictationFolders) {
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
    listener_.events.clear();
    // A new folder for each case keeps the folders of one case from counting in the next.
    const std::string path = volume("vol" + std::to_string(n++), c.folders);
    mount(path, c.source);
    // Volumes of earlier cases are still in the table, so a count of 1 also shows that they are
    // not reported again.
    EXPECT_EQ(listener_.events.size(), c.reported ? 1u : 0u);
  }
  const std::string withFile = volume("file", {});
  // The name alone does not count; a plain file called DSS_FLDA is no dictation folder.
  testing::writeFile(withFile + "/DSS_FLDA", "not a folder");
  listener_.events.clear();
  mount(withFile);
  EXPECT_TRUE(listener_.events.empty());
}

TEST_F(DockedRecorderScannerTest, ReportsEachConnectionWithItsNameOrItsFolderName) {
  const std::string first = volume("REC_ONE");
  const std::string second = volume("REC_TWO");
  mount(first, "/dev/sdd1");
  mount(second);
  mount(first, "/dev/sdd1");  // plugged in again: a new connection
  // Each mount adds a line with a new id, so the same path is a new connection every time, even
  // with no unmount between: 3 + 20 = 23 reports.
  for (int i = 0; i < 20; ++i) mount(second);
  ASSERT_EQ(listener_.events.size(), 23u);
  EXPECT_EQ(at(0), (DockedRecorder{"REC_ONE", first, true})) << "no USB product: the volume's folder name";
  EXPECT_EQ(at(1), (DockedRecorder{"Tavo 7 Dock", second, false}));
  EXPECT_EQ(at(2), (DockedRecorder{"REC_ONE", first, true}));
  EXPECT_EQ(at(22).mountPath, second);
}

TEST_F(DockedRecorderScannerTest, WriteProtectedWhenTheMountOrTheBlockDeviceIsReadOnly) {
  mount(volume("rw"), "/dev/sdb1", "rw");
  mount(volume("ro"), "/dev/sdb1", "ro,nosuid");
  // The mount is writable and so is the disk; only the ro attribute of the partition sdd1 makes
  // this one write-protected.
  mount(volume("locked"), "/dev/sdd1", "rw");
  ASSERT_EQ(listener_.events.size(), 3u);
  EXPECT_FALSE(at(0).writeProtected);
  EXPECT_TRUE(at(1).writeProtected);
  EXPECT_TRUE(at(2).writeProtected);
}

TEST_F(DockedRecorderScannerTest, IgnoresEventsWithoutAVolumeHoldingDictations) {
  const std::string path = volume("TAVO");
  const std::string emptyMountPoint = volume("GONE", {});  // what a mount gone again leaves
  mounts_.deliver({MountEventKind::Mounted, emptyMountPoint, 40, "/dev/sdb1", false});
  mounts_.deliver({MountEventKind::Mounted, "", 0, "", false});
  // This volume does hold a dictation folder, so only the kind of event keeps it from being
  // reported.
  mounts_.deliver({MountEventKind::Unmounted, path, 41, "/dev/sdb1", false});
  EXPECT_TRUE(listener_.events.empty());
}

TEST_F(DockedRecorderScannerTest, ReportsRecordersMountedBeforeItStartedOnceEach) {
  const std::string docked = volume("TAVO");
  const std::string smart = volume("VEYRA", {"DSS_FLDA"});
  const std::string other = volume("STICK", {"Music"});
  // The entry is kept because the event below repeats its id, which marks it as the mount already
  // found at the start.
  const MountEntry dockedEntry = mountSilently(docked, "/dev/sdb1", "ro");
  mountSilently(smart, "/dev/sdc1");
  mountSilently(other, "/dev/sdd1");
  // Replaces the fixture's scanner, which started when only the root was mounted. The new one
  // reports during start, before the old one is destroyed; no event comes in between, so the old
  // one adds nothing.
  scanner_ = DockedRecorderScanner::start(listener_, table_, registry_, mounts_);
  const DockedRecorder expected{"Tavo 7 Dock", docked, true};
  ASSERT_EQ(listener_.events, (Events{expected}));

  // The desktop's event of the same mount comes after the start: still one download.
  mounts_.deliver({MountEventKind::Mounted, docked, dockedEntry.id, dockedEntry.source, dockedEntry.readOnly});
  EXPECT_EQ(listener_.events.size(), 1u);
  EXPECT_EQ(scanner_->connectedRecorders(), (Events{expected}));

  // Taken out and docked again at the same path: a new connection.
  unmountAll(docked);
  EXPECT_TRUE(scanner_->connectedRecorders().empty());
  // Mounted writable this time, so the expected flag changes from true to false and a leftover of
  // the first connection would show.
  mount(docked);
  ASSERT_EQ(listener_.events.size(), 2u);
  EXPECT_EQ(at(1), (DockedRecorder{"Tavo 7 Dock", docked, false}));
  EXPECT_EQ(scanner_->connectedRecorders(), (Events{at(1)}));
}

TEST_F(DockedRecorderScannerTest, ConnectedRecordersLeavesOutMountsGoneWithoutAnEvent) {
  const std::string first = volume("ONE");
  const std::string second = volume("TWO");
  mount(first);
  mount(second, "/dev/sdd1");
  EXPECT_EQ(scanner_->connectedRecorders(), (Events{at(0), at(1)}));
  // The two mounts had ids 2 and 3. The table now holds only id 4, at the second path, so neither
  // known mount is found there, although the path is.
  mountInfo_.clear();
  mountSilently(second, "/dev/sdd1");  // a new mount of the second volume, not yet announced
  EXPECT_TRUE(scanner_->connectedRecorders().empty());
}

TEST_F(DockedRecorderScannerTest, CreationAndEnd) {
  NotWatching notWatching;
  testing::LogCapture log;
  // Without a watching monitor, start gives a null pointer and logs one error. The capture is made
  // first so that it sees the message.
  EXPECT_FALSE(DockedRecorderScanner::start(listener_, table_, registry_, notWatching));
  EXPECT_EQ(log.messages(spdlog::level::err),
            std::vector<std::string>{"***DockedRecorderScanner: mount events are unavailable in start"});

  // Destroying the scanner ends its observation, so the mount that follows is not reported.
  scanner_.reset();
  mount(volume("TAVO"));
  EXPECT_TRUE(listener_.events.empty());
}

// Both kinds of recorder as the agent watches them: a mount event costs one reading of the table, by the smart
// recorder's scan; the docked-recorder scanner takes the mount from the event.
TEST(RecorderWatchTest, OneReadingOfTheMountTablePerMountEventServesBothKinds) {
  testing::TempDir dir;
  const std::string docked = dir / "TAVO";
  fs::create_directories(docked + "/DSS_FLDA");
  testing::FakeMountTable table;
  table.add("/dev/vda1", "/");
  testing::FakeRegistry registry;
  // The source has a USB product but no disk in the fake registry, so nothing marks it as a smart
  // recorder.
  registry.products["/dev/sdb1"] = "Tavo 7 Dock";
  MountEventDispatcher mounts;
  testing::RecordingListener smartListener;
  RecordingListener dockedListener;
  ConnectionHandler smart(smartListener, table, registry, mounts);
  const auto scanner = DockedRecorderScanner::start(dockedListener, table, registry, mounts);
  ASSERT_TRUE(scanner);

  // Both volumes are added after the handler and the scanner exist, so neither is reported at
  // creation and the reports below come from the events.
  table.add("/dev/sdc1", "/media/u/VRX");
  registry.addRecorder("/dev/sdc1", "sdc", "VRX5300");
  table.add("/dev/sdb1", docked, true);
  int reads = table.reads;
  mounts.deliver({MountEventKind::Mounted, "/media/u/VRX", 2, "/dev/sdc1", false});
  EXPECT_EQ(table.reads, reads + 1);
  reads = table.reads;
  mounts.deliver({MountEventKind::Mounted, docked, 3, "/dev/sdb1", true});
  // The smart recorder's handler reads the table for this event too, but the recorder it finds is
  // mounted at another path, so smartListener gets no second call.
  EXPECT_EQ(table.reads, reads + 1);
  EXPECT_EQ(smartListener.calls, (std::vector<std::pair<std::string, std::string>>{{"/media/u/VRX", "Veyra VRX5300"}}));
  EXPECT_EQ(dockedListener.events, (Events{{"Tavo 7 Dock", docked, true}}));
}

}  // namespace
}  // namespace lunvik
