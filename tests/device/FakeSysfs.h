#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lunvik::testing {

// One disk of a fake sysfs tree. With a USB product it hangs below a USB device, otherwise below a SATA port.
struct FakeDisk {
  std::string disk;  // "sdb"
  std::string vendor;
  std::string model;
  std::optional<std::string> usbProduct;
  std::vector<std::string> partitions;  // "sdb1"
  bool diskReadOnly = false;
  bool partitionsReadOnly = false;
};

// Builds a sysfs-shaped tree (devices/, class/block/, bus/usb/devices/) under a folder, with attribute files
// written the way the kernel writes them (padded SCSI strings, trailing newlines).
class FakeSysfs {
 public:
  explicit FakeSysfs(std::string root);

  // Returns the disk's folder in the device tree.
  std::string addDisk(const FakeDisk& disk);
  // A /dev/disk/by-* style link under devRoot to the named block device node.
  static void addDevLink(const std::string& devRoot, const std::string& link, const std::string& blockName);

  const std::string& root() const { return root_; }

 private:
  std::string root_;
  int nextPort_ = 1;
};

// One line of a mountinfo file, with the kernel's octal escapes.
std::string mountInfoLine(int id, const std::string& source, const std::string& mountPath,
                          const std::string& mountOptions = "rw,relatime", const std::string& fsType = "ext4",
                          const std::string& superOptions = "rw");

}  // namespace lunvik::testing
