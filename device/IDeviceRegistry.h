#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lunvik {

// Why the registry cannot serve a scan at all.
enum class RegistryFailure {
  Unreachable,       // the registry itself cannot be opened
  NoUsbDescription,  // no description of USB devices can be made
  UsbQueryFailed,    // the USB devices cannot be listed
};

struct RegistryStatus {
  std::optional<RegistryFailure> failure;  // none: usable
  std::int32_t code = 0;                   // the platform's result code of the failure, where it has one
};

// What the registry holds for the whole disk behind one mount source.
struct DiskRecord {
  std::optional<std::string> diskName;  // none: the source is no disk
  // False when no description of the disk can be made to ask the registry with; a scan ends there.
  bool describable = true;
  // None when the disk has no registry object or its name cannot be read.
  std::optional<std::string> registryName;
};

// The platform's registry of devices, as far as recognising a recorder and describing a docked one need it.
class IDeviceRegistry {
 public:
  virtual ~IDeviceRegistry() = default;

  // Asked once before a scan.
  virtual RegistryStatus status() = 0;
  virtual DiskRecord diskBehind(const std::string& source) = 0;
  // The full path of the disk's object in the device tree, models of the devices it hangs from included; none when
  // it cannot be read. Apart from the name, since it can cost a walk up the whole tree.
  virtual std::optional<std::string> registryPath(const std::string& diskName) = 0;

  // The product string of the USB device a mount source belongs to; none when it has none.
  virtual std::optional<std::string> usbProductName(const std::string& source) = 0;
  // The serial number of that USB device; none when it has none or the registry cannot read it.
  virtual std::optional<std::string> usbSerialNumber(const std::string& /*source*/) { return std::nullopt; }
  // Whether the block device behind a mount source is read-only.
  virtual bool isBlockDeviceReadOnly(const std::string& source) = 0;
};

}  // namespace lunvik
