#pragma once

#include <optional>
#include <string>

#include "device/IDeviceRegistry.h"
#include "device/IMountTable.h"

namespace lunvik {

struct VeyraDeviceInfo {
  std::string mountPath;   // exactly as the mount table reports it
  std::string deviceType;  // "Veyra VRX5300" or "Veyra VRX4300"
};

// Finds the storage of a Veyra smart recorder among the mounted file systems by the vendor and model of the whole
// disk behind each mount, and tells the model by the product string of its USB device. Keeps no state: every call
// reads the table and the device tree afresh.
class VeyraDeviceScanner {
 public:
  VeyraDeviceScanner(const IMountTable& mountTable, IDeviceRegistry& registry)
      : mountTable_(mountTable), registry_(registry) {}

  // The first recognised entry in table order; none when there is none or a step fails (logged).
  std::optional<VeyraDeviceInfo> getVeyraDeviceInfo() const;

  // The device type of one entry's smart recorder; none when it is none.
  std::optional<std::string> identify(const MountEntry& entry) const;

 private:
  const IMountTable& mountTable_;
  IDeviceRegistry& registry_;
};

}  // namespace lunvik
