#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lunvik {

// One object of the device registry; whatever it holds is released with it.
class IRegistryEntry {
 public:
  virtual ~IRegistryEntry() = default;
  // The object's registry name; none on failure.
  virtual std::optional<std::string> name() const = 0;
  // The object's full path in the given plane; none on failure.
  virtual std::optional<std::string> path(std::string_view plane) const = 0;
};

// A description that matches one whole disk.
struct DiskMatching {
  std::string diskName;
};

// The platform's registry of devices, as far as recognising a recorder needs it.
class IDeviceRegistry {
 public:
  virtual ~IDeviceRegistry() = default;

  // The registry's main port: 0, or the platform's result code.
  virtual std::int32_t openMainPort() = 0;
  // Whether a matching description for USB devices can be made.
  virtual bool makeUsbDeviceMatching() = 0;
  // Queries the USB devices: 0, or the platform's result code.
  virtual std::int32_t queryUsbDevices() = 0;

  // The name of the whole disk behind a mount source (a partition's parent); none when the source is no disk.
  virtual std::optional<std::string> wholeDiskName(const std::string& source) = 0;
  // None when no description can be made for that disk.
  virtual std::optional<DiskMatching> makeDiskMatching(const std::string& diskName) = 0;
  // The disk's registry object; null when there is none.
  virtual std::unique_ptr<IRegistryEntry> findService(const DiskMatching& matching) = 0;

  // The product string of the USB device a mount source belongs to; none when it has none.
  virtual std::optional<std::string> usbProductName(const std::string& source) = 0;
  // Whether the block device behind a mount source is read-only.
  virtual bool isBlockDeviceReadOnly(const std::string& source) = 0;
};

}  // namespace lunvik
