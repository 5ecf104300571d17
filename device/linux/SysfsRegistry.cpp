/*
 * Answers questions about a mount source by finding its block device's folder in sysfs and reading
 * small attribute files there or in folders above it. blockDeviceFolder turns a /dev path into a
 * kernel name, and blockFolderByName turns that name into a folder inside the canonical root; the
 * disk, USB and read-only lookups start from this pair. Only the canonical root is kept between
 * calls, and while it is empty the lookups find nothing.
 */
#include "device/linux/SysfsRegistry.h"

#include <fcntl.h>

#include <cerrno>
#include <vector>

#include "common/UniqueFd.h"

namespace lunvik {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kDevPrefix = "/dev/";
// Sysfs attributes are one short line; anything longer is not one.
constexpr std::size_t kAttributeLimit = 4096;

std::string trim(const std::string& text) {
  constexpr const char* kSpace = " \t\r\n";
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

std::optional<std::string> readAttribute(const fs::path& file) {
  UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return std::nullopt;
  char buffer[kAttributeLimit];
  const ssize_t size = ::read(fd.get(), buffer, sizeof buffer);
  if (size < 0) return std::nullopt;
  // An empty or blank file gives an empty string, not none, so vendorAndModelOf and
  // usbDeviceAttribute test for both.
  return trim(std::string(buffer, static_cast<std::size_t>(size)));
}

bool isUsbDevice(const fs::path& folder) {
  std::error_code ec;
  // The folder of a USB interface, such as 1-2:1.0, has neither file, so the walk up from a disk
  // passes it and stops at the device itself.
  return fs::exists(folder / "idVendor", ec) && fs::exists(folder / "product", ec);
}

bool isInside(const fs::path& folder, const fs::path& root) {
  // Compares components, not characters: under the root /sys, /sys/block gives "block" and is
  // inside, while /system gives "../system" and is not. The root itself gives "." and counts as
  // inside.
  const auto relative = folder.lexically_relative(root);
  return !relative.empty() && *relative.begin() != "..";
}

// A disk's vendor and model; none when it tells neither.
std::optional<std::string> vendorAndModelOf(const fs::path& folder) {
  const auto vendor = readAttribute(folder / "device" / "vendor");
  const auto model = readAttribute(folder / "device" / "model");
  std::string name;
  for (const auto& part : {vendor, model}) {
    // A missing part leaves no stray space: without a vendor, the model stands alone.
    if (!part || part->empty()) continue;
    if (!name.empty()) name += ' ';
    name += *part;
  }
  if (name.empty()) return std::nullopt;
  return name;
}

}  // namespace

SysfsRegistry::SysfsRegistry(std::string sysfsRoot, std::string devRoot)
    : sysfsRoot_(std::move(sysfsRoot)), devRoot_(std::move(devRoot)) {
  std::error_code ec;
  // Resolved once: every lookup checks that what it reaches lies inside the tree.
  canonicalRoot_ = fs::canonical(sysfsRoot_, ec);
  if (ec) canonicalRoot_.clear();
}

RegistryStatus SysfsRegistry::status() {
  UniqueFd root(::open(sysfsRoot_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!root.valid()) return {RegistryFailure::Unreachable, errno};
  UniqueFd devices(::open((sysfsRoot_ / "bus" / "usb" / "devices").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // A machine without a USB bus has no USB devices, which is no failure.
  if (!devices.valid() && errno != ENOENT) return {RegistryFailure::UsbUnlistable, errno};
  return {};
}

std::optional<fs::path> SysfsRegistry::canonicalRoot() const {
  if (canonicalRoot_.empty()) return std::nullopt;
  return canonicalRoot_;
}

std::optional<fs::path> SysfsRegistry::blockFolderByName(const std::string& name) const {
  // The name must stay a single component below class/block; a slash or a dot name would lead to
  // another folder.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return std::nullopt;
  const auto root = canonicalRoot();
  if (!root) return std::nullopt;
  // The kernel's class links are relative and the device tree below holds no links, so resolving this one link
  // lexically gives the canonical folder at a fraction of the cost of resolving every component.
  const fs::path link = *root / "class" / "block" / name;
  std::error_code ec;
  const fs::path target = fs::read_symlink(link, ec);
  if (ec) return std::nullopt;
  // A link target is relative to the folder that holds the link: ../../devices/x/block/sdb in
  // /sys/class/block becomes /sys/devices/x/block/sdb.
  const fs::path folder = (target.is_absolute() ? target : link.parent_path() / target).lexically_normal();
  if (!isInside(folder, *root) || !fs::is_directory(folder, ec)) return std::nullopt;
  return folder;
}

std::optional<fs::path> SysfsRegistry::blockDeviceFolder(const std::string& source) const {
  if (!source.starts_with(kDevPrefix)) return std::nullopt;
  const fs::path node = devRoot_ / source.substr(kDevPrefix.size());
  std::string name = fs::path(source).filename().string();
  std::error_code ec;
  // This is also false when the node does not exist; the last component of the source is then
  // looked up in sysfs as it stands.
  if (fs::is_symlink(node, ec)) {
    const auto target = fs::canonical(node, ec);
    if (ec) return std::nullopt;
    name = target.filename().string();
  }
  return blockFolderByName(name);
}

DiskRecord SysfsRegistry::diskBehind(const std::string& source) {
  const auto folder = blockDeviceFolder(source);
  if (!folder) return {};
  std::error_code ec;
  // The kernel puts a "partition" file in a partition's folder and nests that folder in its
  // disk's, so the parent of sdb1 is sdb. The device link that leads to vendor and model is found
  // at the whole disk.
  const bool partition = fs::exists(*folder / "partition", ec);
  const fs::path disk = partition ? folder->parent_path() : *folder;
  return DiskRecord{disk.filename().string(), vendorAndModelOf(disk)};
}

std::optional<std::string> SysfsRegistry::usbProductName(const std::string& source) {
  return usbDeviceAttribute(source, "product");
}

std::optional<std::string> SysfsRegistry::usbSerialNumber(const std::string& source) {
  return usbDeviceAttribute(source, "serial");
}

std::optional<std::string> SysfsRegistry::usbDeviceAttribute(const std::string& source, const char* name) {
  const auto folder = blockDeviceFolder(source);
  const auto root = canonicalRoot();
  if (!folder || !root) return std::nullopt;
  // Climbs from the block device towards the root and ends on leaving the tree. The second test
  // ends the walk at "/", which is its own parent.
  for (fs::path current = folder->parent_path(); isInside(current, *root) && current != current.parent_path();
       current = current.parent_path()) {
    if (!isUsbDevice(current)) continue;
    auto value = readAttribute(current / name);
    if (value && !value->empty()) return value;
    // The nearest USB device decides alone. Climbing on would reach the hub it is plugged into and
    // report the hub's attribute instead.
    return std::nullopt;
  }
  return std::nullopt;
}

bool SysfsRegistry::isBlockDeviceReadOnly(const std::string& source) {
  const auto folder = blockDeviceFolder(source);
  if (!folder) return false;
  std::error_code ec;
  std::vector<fs::path> folders{*folder};
  // A partition is read-only too when its whole disk is (a locked card, a read-only loop device).
  if (fs::exists(*folder / "partition", ec)) folders.push_back(folder->parent_path());
  for (const auto& each : folders) {
    // An attribute that cannot be read is none, which never equals "1", so a device of unknown
    // state counts as writable.
    if (readAttribute(each / "ro") == "1") return true;
  }
  return false;
}

}  // namespace lunvik
