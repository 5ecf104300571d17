/*
 * Checks how the scanner picks a recorder out of the mounted file systems. It walks the mount
 * table in order, asks the registry for the vendor and model of the disk behind an entry and, when
 * that name fits, for the USB product that settles the type. The first entry that passes is
 * returned; unsuitable ones are skipped, while a table or registry that cannot be read ends the
 * scan with one logged error. Most tests use fakes, and the last runs the same path over files in
 * a temporary folder.
 */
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

const std::string kName = "Norvane Veyra";
const std::string kProduct5300 = "Veyra VRX5300";
const std::string kProduct4300 = "Veyra VRX4300";

// Builds a new scanner for each call, so no state carries over from one scan to the next.
std::optional<VeyraDeviceInfo> scan(const FakeMountTable& table, FakeRegistry& registry) {
  return VeyraDeviceScanner(table, registry).getVeyraDeviceInfo();
}

// One recorder candidate behind /dev/sdb1 mounted at /media/ann/REC; what the device tree tells decides.
TEST(VeyraDeviceScannerTest, JudgesTheVendorAndModelAndTheUsbProduct) {
  // The disk name must begin with the expected vendor and model in any letter case and be valid
  // UTF-8. The product then chooses the type: valid text containing VRX5300 in capitals gives that
  // model, and any other product, even one that is not UTF-8, gives VRX4300. With no product at
  // all the disk is not recognised.
  const struct {
    const char* what;
    std::optional<std::string> name;
    std::optional<std::string> product;
    std::optional<std::string> type;  // none: not recognised
  } cases[] = {
      {"exact name, model in product", kName, kProduct5300, "Veyra VRX5300"},
      {"model not in product", kName, kProduct4300, "Veyra VRX4300"},
      {"model only in lower case", kName, "veyra vrx5300", "Veyra VRX4300"},
      {"name in other letter case", "NORVANE veyra", kProduct5300, "Veyra VRX5300"},
      {"name with more characters", kName + " 2", kProduct4300, "Veyra VRX4300"},
      {"shorter beginning of the name", "Norvane Veyr", kProduct5300, std::nullopt},
      {"other name", "Generic Flash Disk", kProduct5300, std::nullopt},
      {"name not UTF-8", kName + "\xff", kProduct5300, std::nullopt},
      {"overlong UTF-8 in name", kName + "\xc0\xaf", kProduct5300, std::nullopt},
      {"product not UTF-8", kName, kProduct5300 + "\xc3", "Veyra VRX4300"},
      {"long product taken whole", kName, std::string(600, 'x') + kProduct5300, "Veyra VRX5300"},
      {"no vendor or model", std::nullopt, kProduct5300, std::nullopt},
      {"no USB product", kName, std::nullopt, std::nullopt},
      {"long name still begins right", kName + std::string(200, 'x'), kProduct5300, "Veyra VRX5300"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeMountTable table;
    table.add("/dev/sdb1", "/media/ann/REC");
    FakeRegistry registry;
    registry.diskOfSource["/dev/sdb1"] = "sdb";
    registry.disks["sdb"] = c.name;
    // Left unset when the case has no product, so the registry has none to report.
    if (c.product) registry.products["/dev/sdb1"] = *c.product;
    LogCapture log;
    const auto info = scan(table, registry);
    // Being unsuitable is an ordinary result for a disk, so nothing is logged even when the scan
    // finds no recorder.
    EXPECT_TRUE(log.messages().empty());
    if (!c.type) {
      EXPECT_FALSE(info);
      continue;
    }
    ASSERT_TRUE(info);
    EXPECT_EQ(info->mountPath, "/media/ann/REC");
    EXPECT_EQ(info->deviceType, *c.type);
  }
}

TEST(VeyraDeviceScannerTest, FirstRecognisedEntryWinsAndSkippedEntriesDoNotStopTheScan) {
  // The entries are tried from top to bottom. Those before sde1 drop out for want of a disk, a
  // fitting name or a readable source. The one for sde1 has a recorder behind it but is passed
  // over for its mount path, so sdb1 wins.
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
  // The source /dev/\xff leads to sdd, a recorder's disk, so it is the unreadable source name that
  // rules the entry out. The disk sdx is given no name.
  registry.diskOfSource = {{"/dev/vda1", "vda"}, {"/dev/sdx1", "sdx"}, {"/dev/sdc1", "sdc"}, {"/dev/\xff", "sdd"}};
  registry.disks["vda"] = "Virtio Block";
  registry.disks["sdc"] = "SanDisk Cruzer";
  registry.addRecorder("/dev/sde1", "sde", "VRX5300")
      .addRecorder("/dev/sdb1", "sdb", "VRX4300")
      .addRecorder("/dev/sdd1", "sdd", "VRX5300");
  const auto info = scan(table, registry);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->mountPath, "/media/ann/VRX 4300");
  EXPECT_EQ(info->deviceType, "Veyra VRX4300");
  // The product of sde1 was asked for before its entry was dropped, and sdd1 is missing because
  // the scan had already ended at sdb1.
  EXPECT_EQ(registry.productsAsked, (std::vector<std::string>{"/dev/sde1", "/dev/sdb1"}))
      << "only disks named like a recorder";
}

TEST(VeyraDeviceScannerTest, FailuresBeforeTheScanAreLoggedAndGiveNoResult) {
  const struct {
    const char* message;
    // Spoils either the table or the registry after both have been set up to succeed.
    std::function<void(FakeMountTable&, FakeRegistry&)> breakIt;
  } cases[] = {
      {"***Lunvik: unable to count mounted filesystems: cannot open mountinfo in getVeyraDeviceInfo",
       [](auto& t, auto&) { t.result.error = MountTableError::Open; }},
      {"***Lunvik: unable to allocate a libmount table in getVeyraDeviceInfo",
       [](auto& t, auto&) { t.result.error = MountTableError::Allocate; }},
      {"***Lunvik: unable to parse mountinfo in getVeyraDeviceInfo",
       [](auto& t, auto&) { t.result.error = MountTableError::Parse; }},
      {"***Lunvik: could not open sysfs, err = 2 in getVeyraDeviceInfo",
       [](auto&, auto& r) {
         r.registryStatus = {RegistryFailure::Unreachable, 2};
       }},
      {"***Lunvik: could not list the USB devices in sysfs, err = 13 in getVeyraDeviceInfo",
       [](auto&, auto& r) {
         r.registryStatus = {RegistryFailure::UsbUnlistable, 13};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    FakeMountTable table;
    // A valid recorder is present, so an empty result can only come from the failure put in below.
    table.add("/dev/sdb1", "/media/recorder");
    FakeRegistry registry;
    registry.addRecorder("/dev/sdb1", "sdb", "VRX5300");
    c.breakIt(table, registry);
    LogCapture log;
    EXPECT_FALSE(scan(table, registry));
    // Comparing the whole list also shows that the failure is logged once and that no further
    // errors follow.
    EXPECT_EQ(log.messages(spdlog::level::err), std::vector<std::string>{c.message});
  }
}

// The same scan over a fake mountinfo file and a fake sysfs tree.
TEST(VeyraDeviceScannerTest, RecognisesRecordersInASysfsTree) {
  testing::TempDir dir;
  testing::FakeSysfs sysfs(dir / "sys");
  sysfs.addDisk(FakeDisk{"sda", "ATA", "Samsung SSD 870", std::nullopt, {"sda1"}});
  // VRX5300 comes after 520 filler characters and a space, so a product cut off at 512 would lose
  // the model.
  sysfs.addDisk(FakeDisk{"sdb", "Norvane", "Veyra", std::string(520, 'L') + " VRX5300", {"sdb1"}});
  sysfs.addDisk(FakeDisk{"sdc", "NORVANE", "VEYRA", "Veyra VRX5300", {"sdc1"}});
  sysfs.addDisk(FakeDisk{"sdd", "Norvane", "Veyra", "Veyra VRX4300", {"sdd1"}});
  testing::FakeSysfs::addDevLink(dir / "dev", "disk/by-uuid/1234-ABCD", "sdc1");
  // The ids run 1, 3, 2, 4 while the order of the lines decides: the entry with id 3 comes before
  // the one with id 2, so the disk behind the by-uuid link is found first.
  testing::writeFile(dir / "mountinfo", testing::mountInfoLine(1, "/dev/sda1", "/") +
                                            testing::mountInfoLine(3, "/dev/disk/by-uuid/1234-ABCD", "/media/ann/VRX") +
                                            testing::mountInfoLine(2, "/dev/sdb1", "/media/ann/LONG PRODUCT") +
                                            testing::mountInfoLine(4, "/dev/sdd1", "/media/ann/OTHER"));
  LinuxMountTable table(dir / "mountinfo");
  SysfsRegistry registry(dir / "sys", dir / "dev");
  const VeyraDeviceScanner scanner(table, registry);
  const auto info = scanner.getVeyraDeviceInfo();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->mountPath, "/media/ann/VRX");
  EXPECT_EQ(info->deviceType, "Veyra VRX5300");
  const auto entries = table.read().entries;
  // The checks below use fixed positions in this list, so its length is asserted first.
  ASSERT_EQ(entries.size(), 4u);
  // This entry was not reached by the scan above, so identify judges it directly.
  EXPECT_EQ(scanner.identify(entries[2]), "Veyra VRX5300") << "a long product is taken whole";
  EXPECT_EQ(scanner.identify(entries[3]), "Veyra VRX4300");
  // The internal disk at / has neither a recorder's name nor a USB product.
  EXPECT_EQ(scanner.identify(entries[0]), std::nullopt);
}

}  // namespace
}  // namespace lunvik
