#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "device/IDeviceRegistry.h"

namespace lunvik {

// The device tree read from sysfs: a disk's vendor and model are its device's vendor and model attributes, trimmed
// and joined by a space; its USB product is the product attribute of the USB device it hangs from. Mount sources
// under /dev are resolved in devRoot, so that /dev/disk/by-* links lead to their block device.
class SysfsRegistry final : public IDeviceRegistry {
 public:
  // The sysfs root must exist by now; it is resolved here.
  SysfsRegistry(std::string sysfsRoot, std::string devRoot);

  RegistryStatus status() override;
  DiskRecord diskBehind(const std::string& source) override;

  std::optional<std::string> usbProductName(const std::string& source) override;
  std::optional<std::string> usbSerialNumber(const std::string& source) override;
  bool isBlockDeviceReadOnly(const std::string& source) override;

 private:
  // The block device's own folder in the device tree; none when the source is no block device.
  std::optional<std::filesystem::path> blockDeviceFolder(const std::string& source) const;
  std::optional<std::filesystem::path> blockFolderByName(const std::string& name) const;
  std::optional<std::filesystem::path> canonicalRoot() const;
  // An attribute of the USB device the source belongs to; none when it is empty or there is no USB device.
  std::optional<std::string> usbDeviceAttribute(const std::string& source, const char* name);

  std::filesystem::path sysfsRoot_;
  std::filesystem::path devRoot_;
  std::filesystem::path canonicalRoot_;  // empty when the root cannot be resolved
};

}  // namespace lunvik
