/*
 * Checks what the registry reads about disks from a sysfs tree, using a fake tree and device
 * folder under a temporary directory. Queries take a mount source such as /dev/sdb1, which is
 * first traced to its whole disk; names, USB details and the read-only state are then read from
 * there or from the partition. The fixture provides a USB disk and a read-only internal one, and
 * tests add further disks where they need them.
 */
#include "device/linux/SysfsRegistry.h"

#include <cerrno>
#include <filesystem>

#include <gtest/gtest.h>

#include "FakeSysfs.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

using testing::FakeDisk;
using testing::FakeSysfs;
using testing::TempDir;

class SysfsRegistryTest : public ::testing::Test {
 protected:
  // Both members are built from paths inside dir_, so dir_ has to stay declared before them.
  SysfsRegistryTest() : sysfs_(dir_ / "sys"), registry_(dir_ / "sys", dir_ / "dev") {
    sysfs_.addDisk(FakeDisk{"sdb", "Norvane", "Veyra", "Veyra VRX5300", {"sdb1", "sdb2"}});
    // The trailing true marks the whole disk as read-only, and the missing product makes it a disk
    // without USB.
    sysfs_.addDisk(FakeDisk{"sda", "ATA", "Samsung SSD 870", std::nullopt, {"sda1"}, true});
  }

  TempDir dir_;
  FakeSysfs sysfs_;
  SysfsRegistry registry_;
};

TEST_F(SysfsRegistryTest, FindsTheWholeDiskOfAMountSource) {
  // The link leads to sdb2, so a source given by label must resolve to the partition and from
  // there to sdb.
  FakeSysfs::addDevLink(dir_ / "dev", "disk/by-label/VRX", "sdb2");
  const struct {
    const char* source;
    std::optional<std::string> disk;
  } cases[] = {
      {"/dev/sdb1", "sdb"},      {"/dev/sdb", "sdb"},         {"/dev/disk/by-label/VRX", "sdb"},
      {"/dev/sda1", "sda"},      {"/dev/sdz1", std::nullopt}, {"tmpfs", std::nullopt},
      {"/dev/..", std::nullopt}, {"/dev/", std::nullopt},     {"server:/export", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(registry_.diskBehind(c.source).diskName, c.disk);
  }
}

TEST_F(SysfsRegistryTest, NamesADiskByItsTrimmedVendorAndModel) {
  // Empty vendor and model give no name at all, not an empty one.
  sysfs_.addDisk(FakeDisk{"sdc", "", "", "Card Reader", {}});
  sysfs_.addDisk(FakeDisk{"sde", "Norvane", std::string(600, 'M'), std::nullopt, {}});
  auto name = [&](const std::string& source) { return registry_.diskBehind(source).vendorAndModel; };
  EXPECT_EQ(name("/dev/sdb2"), "Norvane Veyra");
  EXPECT_EQ(name("/dev/sda"), "ATA Samsung SSD 870");
  EXPECT_EQ(name("/dev/sdc"), std::nullopt);
  EXPECT_EQ(name("/dev/sde"), "Norvane " + std::string(600, 'M')) << "taken whole, however long";
}

TEST_F(SysfsRegistryTest, TellsUsbProductAndReadOnlyBlockDevices) {
  // Here the whole disk is writable and its partition read-only, the reverse of sda; either one is
  // enough for a source to count as read-only.
  sysfs_.addDisk(FakeDisk{"sdd", "Tavo", "Dock", "Tavo Dock", {"sdd1"}, false, true});
  EXPECT_EQ(registry_.usbProductName("/dev/sdb2"), "Veyra VRX5300");
  EXPECT_EQ(registry_.usbProductName("/dev/sda1"), std::nullopt);
  EXPECT_FALSE(registry_.isBlockDeviceReadOnly("/dev/sdb1"));
  EXPECT_TRUE(registry_.isBlockDeviceReadOnly("/dev/sda1")) << "whole disk read-only";
  EXPECT_TRUE(registry_.isBlockDeviceReadOnly("/dev/sdd1")) << "partition read-only";
  EXPECT_FALSE(registry_.isBlockDeviceReadOnly("tmpfs"));
}

TEST_F(SysfsRegistryTest, TellsTheUsbSerialNumberWhereTheDeviceHasOne) {
  namespace fs = std::filesystem;
  const fs::path disk = sysfs_.addDisk(FakeDisk{"sde", "Tavo", "Dock", "Tavo Dock", {"sde1"}});
  // Climbs six levels from the disk's folder to that of its USB device. The assertion below
  // catches a change in the fake tree's depth before the serial is written to the wrong place.
  const fs::path usbDevice = disk.parent_path().parent_path().parent_path().parent_path().parent_path().parent_path();
  ASSERT_TRUE(fs::exists(usbDevice / "product"));
  // The line break that ends the attribute must not become part of the serial.
  lunvik::testing::writeFile(usbDevice / "serial", "A1B2C3\n");
  EXPECT_EQ(registry_.usbSerialNumber("/dev/sde1"), "A1B2C3");
  EXPECT_EQ(registry_.usbSerialNumber("/dev/sdb2"), std::nullopt) << "no serial";
  EXPECT_EQ(registry_.usbSerialNumber("/dev/sda1"), std::nullopt) << "no USB device";
}

TEST_F(SysfsRegistryTest, TellsWhetherItCanServeAScan) {
  EXPECT_FALSE(registry_.status().failure);
  const RegistryStatus missing = SysfsRegistry(dir_ / "nowhere", "/dev").status();
  EXPECT_EQ(missing.failure, RegistryFailure::Unreachable);
  EXPECT_EQ(missing.error, ENOENT);
  std::filesystem::create_directories(dir_ / "bare");
  EXPECT_FALSE(SysfsRegistry(dir_ / "bare", "/dev").status().failure) << "no USB bus is no failure";
  std::filesystem::create_directories(dir_ / "odd/bus/usb");
  // A regular file stands where a folder is expected, so listing it fails with ENOTDIR, unlike the
  // bare tree, where the USB bus is simply absent.
  testing::writeFile(dir_ / "odd/bus/usb/devices", "");
  const RegistryStatus odd = SysfsRegistry(dir_ / "odd", "/dev").status();
  EXPECT_EQ(odd.failure, RegistryFailure::UsbUnlistable);
  EXPECT_EQ(odd.error, ENOTDIR);
}

}  // namespace
}  // namespace lunvik
