#include "device/VeyraDeviceScanner.h"

#include <gtest/gtest.h>

#include "FakeDevices.h"
#include "FakeSysfs.h"
#include "device/linux/LinuxMountTable.h"
#include "device/linux/SysfsRegistry.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

using testing::FakeDisk;
using testing::FakeMountTable;
using testing::FakeRegistry;
using testing::LogCapture;

const std::string kName = "Norvane Veyra Media";
const std::string kPath5300 = "IOService:/usb/Veyra VRX5300@1/disk4";
const std::string kPath4300 = "IOService:/usb/Veyra VRX4300@1/disk4";

std::optional<VeyraDeviceInfo> scan(const FakeMountTable& table, FakeRegistry& registry) {
  return VeyraDeviceScanner(table, registry).getVeyraDeviceInfo();
}

// One recorder candidate behind /dev/disk4s2 mounted at /Volumes/REC; what the registry tells decides.
TEST(VeyraDeviceScannerTest, JudgesTheRegistryNameAndPath) {
  const struct {
    const char* what;
    std::optional<std::string> name;
    std::optional<std::string> path;
    std::optional<std::string> type;  // none: not recognised
  } cases[] = {
      {"exact name, model in path", kName, kPath5300, "Veyra VRX5300"},
      {"model not in path", kName, kPath4300, "Veyra VRX4300"},
      {"model only in lower case", kName, "IOService:/usb/veyra vrx5300@1", "Veyra VRX4300"},
      {"name in other letter case", "NORVANE veyra MEDIA", kPath5300, "Veyra VRX5300"},
      {"name with more characters", kName + " 2", kPath4300, "Veyra VRX4300"},
      {"shorter beginning of the name", "Norvane Veyra Medi", kPath5300, std::nullopt},
      {"other name", "Generic Flash Disk Media", kPath5300, std::nullopt},
      {"name not UTF-8", kName + "\xff", kPath5300, std::nullopt},
      {"overlong UTF-8 in name", kName + "\xc0\xaf", kPath5300, std::nullopt},
      {"path not UTF-8", kName, kPath5300 + "\xc3", "Veyra VRX4300"},
      {"path of 511 bytes fits", kName, kPath5300 + std::string(511 - kPath5300.size(), 'x'), "Veyra VRX5300"},
      {"path of 512 bytes does not", kName, kPath5300 + std::string(512 - kPath5300.size(), 'x'), std::nullopt},
      {"name lookup fails", std::nullopt, kPath5300, std::nullopt},
      {"path lookup fails", kName, std::nullopt, std::nullopt},
      {"name cut to the buffer still begins right", kName + std::string(200, 'x'), kPath5300, "Veyra VRX5300"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeMountTable table;
    table.add("/dev/disk4s2", "/Volumes/REC");
    FakeRegistry registry;
    registry.diskOfSource["/dev/disk4s2"] = "disk4";
    registry.disks["disk4"] = FakeRegistry::Disk{c.name, c.path};
    LogCapture log;
    const auto info = scan(table, registry);
    EXPECT_TRUE(log.messages().empty());
    if (!c.type) {
      EXPECT_FALSE(info);
      continue;
    }
    ASSERT_TRUE(info);
    EXPECT_EQ(info->mountPath, "/Volumes/REC");
    EXPECT_EQ(info->deviceType, *c.type);
  }
}

TEST(VeyraDeviceScannerTest, FirstRecognisedEntryWinsAndSkippedEntriesDoNotStopTheScan) {
  FakeMountTable table;
  table.add("/dev/vda1", "/")
      .add("tmpfs", "/run")
      .add("/dev/sdx1", "/media/no-service")
      .add("/dev/sdc1", "/media/stick")
      .add("/dev/\xff", "/media/odd")
      .add("/dev/sde1", "/media/ann/\xff")  // a recorder whose mount path is not text
      .add("/dev/sdb1", "/media/ann/VRX 4300")
      .add("/dev/sdd1", "/media/ann/VRX 5300");
  FakeRegistry registry;
  registry.diskOfSource = {{"/dev/vda1", "vda"}, {"/dev/sdx1", "sdx"}, {"/dev/sdc1", "sdc"}, {"/dev/\xff", "sdd"}};
  registry.disks["vda"] = {"Virtio Block Media", "IOService:/pci/vda"};
  registry.disks["sdc"] = {"SanDisk Cruzer Media", "IOService:/usb/sdc"};
  registry.addRecorder("/dev/sde1", "sde", "VRX5300")
      .addRecorder("/dev/sdb1", "sdb", "VRX4300")
      .addRecorder("/dev/sdd1", "sdd", "VRX5300");
  const auto info = scan(table, registry);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->mountPath, "/media/ann/VRX 4300");
  EXPECT_EQ(info->deviceType, "Veyra VRX4300");
  EXPECT_EQ(registry.pathsAsked, (std::vector<std::string>{"sde", "sdb"})) << "only disks named like a recorder";
}

TEST(VeyraDeviceScannerTest, FailedMatchingDescriptionEndsTheScan) {
  FakeMountTable table;
  table.add("/dev/sdc1", "/media/stick").add("/dev/sdb1", "/media/recorder");
  FakeRegistry registry;
  registry.diskOfSource["/dev/sdc1"] = "sdc";
  registry.unmatchable.insert("sdc");
  registry.addRecorder("/dev/sdb1", "sdb", "VRX5300");
  LogCapture log;
  EXPECT_FALSE(scan(table, registry));
  EXPECT_EQ(log.messages(spdlog::level::err),
            std::vector<std::string>{"***VRXPendoCtrl: IOBSDNameMatching returned a NULL dictionary in "
                                     "getVeyraDeviceInfo"});
}

TEST(VeyraDeviceScannerTest, FailuresBeforeTheScanAreLoggedAndGiveNoResult) {
  const struct {
    const char* message;
    std::function<void(FakeMountTable&, FakeRegistry&)> breakIt;
  } cases[] = {
      {"***Lunvik4Mac: unable to count mounted filesystems: getfsstat in getVeyraDeviceInfo",
       [](auto& t, auto&) { t.result.error = MountTableError::Count; }},
      {"***Lunvik4Mac: unable to allocate statfs structs in getVeyraDeviceInfo",
       [](auto& t, auto&) { t.result.error = MountTableError::Allocate; }},
      {"***Lunvik4Mac: unable to getfsstat in getVeyraDeviceInfo",
       [](auto& t, auto&) { t.result.error = MountTableError::Fill; }},
      {"***Lunvik4Mac: could not create master port, err = -536870212 in getVeyraDeviceInfo",
       [](auto&, auto& r) {
         r.registryStatus = {RegistryFailure::Unreachable, -536870212};
       }},
      {"***Lunvik4Mac: could not create matching dictionary, err = 0 in getVeyraDeviceInfo",
       [](auto&, auto& r) {
         r.registryStatus = {RegistryFailure::NoUsbDescription, 0};
       }},
      {"***Lunvik4Mac: could not find any matching services, err = 13 in getVeyraDeviceInfo",
       [](auto&, auto& r) {
         r.registryStatus = {RegistryFailure::UsbQueryFailed, 13};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    FakeMountTable table;
    table.add("/dev/sdb1", "/media/recorder");
    FakeRegistry registry;
    registry.addRecorder("/dev/sdb1", "sdb", "VRX5300");
    c.breakIt(table, registry);
    LogCapture log;
    EXPECT_FALSE(scan(table, registry));
    EXPECT_EQ(log.messages(spdlog::level::err), std::vector<std::string>{c.message});
  }
}

// The same scan over a fake mountinfo file and a fake sysfs tree.
TEST(VeyraDeviceScannerTest, RecognisesRecordersInASysfsTree) {
  testing::TempDir dir;
  testing::FakeSysfs sysfs(dir / "sys");
  sysfs.addDisk(FakeDisk{"sda", "ATA", "Samsung SSD 870", std::nullopt, {"sda1"}});
  sysfs.addDisk(FakeDisk{"sdb", "Norvane", "Veyra", std::string(520, 'L'), {"sdb1"}});
  sysfs.addDisk(FakeDisk{"sdc", "NORVANE", "VEYRA", "Veyra VRX5300", {"sdc1"}});
  sysfs.addDisk(FakeDisk{"sdd", "Norvane", "Veyra", "Veyra VRX4300", {"sdd1"}});
  testing::FakeSysfs::addDevLink(dir / "dev", "disk/by-uuid/1234-ABCD", "sdc1");
  testing::writeFile(dir / "mountinfo", testing::mountInfoLine(1, "/dev/sda1", "/") +
                                            testing::mountInfoLine(2, "/dev/sdb1", "/media/ann/LONG PATH") +
                                            testing::mountInfoLine(3, "/dev/disk/by-uuid/1234-ABCD", "/media/ann/VRX") +
                                            testing::mountInfoLine(4, "/dev/sdd1", "/media/ann/OTHER"));
  LinuxMountTable table(dir / "mountinfo");
  SysfsRegistry registry(dir / "sys", dir / "dev");
  const auto info = VeyraDeviceScanner(table, registry).getVeyraDeviceInfo();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->mountPath, "/media/ann/VRX");
  EXPECT_EQ(info->deviceType, "Veyra VRX5300");
}

}  // namespace
}  // namespace lunvik
