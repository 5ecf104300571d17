/*
 * Builds a folder tree and mount table lines in the shape Linux gives them, for the device classes
 * to read in tests. Each disk takes the next port number, and its host, SCSI and USB or ATA folder
 * names are made from it, so two disks never share a folder. The constructor makes the common
 * folders first, because the links in class/block are created there once a disk's own folders
 * exist.
 */
#include "FakeSysfs.h"

#include <filesystem>

#include "support/TempDir.h"

namespace lunvik::testing {
namespace fs = std::filesystem;
namespace {

// Adds spaces up to the width and never shortens: "Tavo" at width 8 gets four spaces, while a
// longer text stays as it is.
std::string pad(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

void attribute(const fs::path& file, const std::string& value) { writeFile(file.string(), value + "\n"); }

// The link is relative, as in sysfs. Creating it throws if the name is taken, so a disk or
// partition name can be used once per tree.
void classLink(const fs::path& root, const std::string& name, const fs::path& target) {
  fs::create_symlink(fs::relative(target, root / "class" / "block"), root / "class" / "block" / name);
}

// Spaces separate the fields of a mountinfo line, so blanks inside a path are written as a
// backslash and three octal digits. The backslash is escaped too, or a path containing one could
// be misread as an escape.
std::string escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case ' ':
        out += "\\040";
        break;
      case '\t':
        out += "\\011";
        break;
      case '\n':
        out += "\\012";
        break;
      case '\\':
        out += "\\134";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

FakeSysfs::FakeSysfs(std::string root) : root_(std::move(root)) {
  fs::create_directories(fs::path(root_) / "class" / "block");
  fs::create_directories(fs::path(root_) / "bus" / "usb" / "devices");
  fs::create_directories(fs::path(root_) / "devices" / "virtual" / "block");
}

std::string FakeSysfs::addDisk(const FakeDisk& wanted) {
  const fs::path root = root_;
  const int port = nextPort_++;
  const std::string host = "host" + std::to_string(port);
  const std::string scsi = std::to_string(port) + ":0:0:0";
  fs::path parent;
  if (wanted.usbProduct) {
    const fs::path bus = root / "devices" / "pci0000:00" / "0000:00:14.0" / "usb1";
    fs::create_directories(bus);
    // The root hub has a vendor and a product of its own, so a search upwards from the disk gets
    // the right name only if it stops at the nearer device.
    attribute(bus / "idVendor", "1d6b");
    attribute(bus / "product", "xHCI Host Controller");
    const std::string usb = "1-" + std::to_string(port);
    const fs::path device = bus / usb;
    fs::create_directories(device);
    attribute(device / "idVendor", "0911");
    attribute(device / "product", *wanted.usbProduct);
    // The interface folder has neither attribute, so that search has to pass through it.
    parent = device / (usb + ":1.0");
  } else {
    parent = root / "devices" / "pci0000:00" / "0000:00:1f.2" / ("ata" + std::to_string(port));
  }
  const fs::path scsiDevice = parent / host / ("target" + std::to_string(port) + ":0:0") / scsi;
  fs::create_directories(scsiDevice);
  attribute(scsiDevice / "vendor", pad(wanted.vendor, 8));
  attribute(scsiDevice / "model", pad(wanted.model, 16));

  const fs::path disk = scsiDevice / "block" / wanted.disk;
  fs::create_directories(disk);
  // Resolved from the disk's folder, three steps up lead past "block" and the SCSI device to the
  // target folder, and the last part goes down to the SCSI device again.
  fs::create_directory_symlink("../../../" + scsi, disk / "device");
  attribute(disk / "ro", wanted.diskReadOnly ? "1" : "0");
  attribute(disk / "dev", "8:0");
  classLink(root, wanted.disk, disk);
  // Partition numbers follow the order of the list, not the digits in the names.
  int number = 1;
  for (const auto& name : wanted.partitions) {
    const fs::path partition = disk / name;
    fs::create_directories(partition);
    attribute(partition / "partition", std::to_string(number++));
    attribute(partition / "ro", wanted.partitionsReadOnly ? "1" : "0");
    attribute(partition / "dev", "8:1");
    classLink(root, name, partition);
  }
  return disk.string();
}

void FakeSysfs::addDevLink(const std::string& devRoot, const std::string& link, const std::string& blockName) {
  const fs::path linkPath = fs::path(devRoot) / link;
  fs::create_directories(linkPath.parent_path());
  const fs::path node = fs::path(devRoot) / blockName;
  // A node already there is kept, so several links can lead to the same one.
  if (!fs::exists(node)) writeFile(node.string(), "");
  fs::create_symlink(fs::relative(node, linkPath.parent_path()), linkPath);
}

// The fields before the lone dash describe the mount, those after it the file system. For id 37
// with the defaults: 37 1 8:37 / /media/a rw,relatime shared:37 - ext4 /dev/sdb1 rw.
std::string mountInfoLine(int id, const std::string& source, const std::string& mountPath,
                          const std::string& mountOptions, const std::string& fsType, const std::string& superOptions) {
  return std::to_string(id) + " 1 8:" + std::to_string(id) + " / " + escape(mountPath) + " " + mountOptions +
         " shared:" + std::to_string(id) + " - " + fsType + " " + escape(source) + " " + superOptions + "\n";
}

}  // namespace lunvik::testing
