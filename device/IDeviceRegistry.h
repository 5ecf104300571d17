#pragma once

#include <optional>
#include <string>

namespace lunvik {

// Why the device tree cannot serve a scan at all.
enum class RegistryFailure {
  Unreachable,    // the device tree itself cannot be opened
  UsbUnlistable,  // the list of USB devices cannot be opened
};

struct RegistryStatus {
  std::optional<RegistryFailure> failure;  // none: usable
  int error = 0;                           // the errno of the failure
};

// What the device tree tells of the whole disk behind one mount source.
struct DiskRecord {
  std::optional<std::string> diskName;  // the kernel's name of the whole disk ("sdb"); none: the source is no disk
  // The disk's vendor and model as the device tells them, trimmed and joined by a space; none when it tells neither.
  std::optional<std::string> vendorAndModel;
};

// The platform's tree of devices, as far as recognising a recorder and describing a docked one need it.
class IDeviceRegistry {
 public:
  virtual ~IDeviceRegistry() = default;

  // Asked once before a scan.
  virtual RegistryStatus status() = 0;
  virtual DiskRecord diskBehind(const std::string& source) = 0;

  // The product string of the USB device a mount source belongs to; none when it has none.
  virtual std::optional<std::string> usbProductName(const std::string& source) = 0;
  // The serial number of that USB device; none when it has none or the registry cannot read it.
  virtual std::optional<std::string> usbSerialNumber(const std::string& /*source*/) { return std::nullopt; }
  // Whether the block device behind a mount source is read-only.
  virtual bool isBlockDeviceReadOnly(const std::string& source) = 0;
};

}  // namespace lunvik
