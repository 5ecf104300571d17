#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "device/IDeviceRegistry.h"
#include "device/IMountTable.h"

namespace lunvik {

struct VeyraDeviceInfo {
  std::string mountPath;   // exactly as the mount table reports it
  std::string deviceType;  // "Veyra VRX5300" or "Veyra VRX4300"
};

// Finds the storage of a Veyra smart recorder among the mounted file systems by the registry name of the whole
// disk behind each mount. Keeps no state: every call reads the table and the registry afresh.
class VeyraDeviceScanner {
 public:
  static constexpr std::size_t kRegistryNameSize = 128;  // bytes, the terminating NUL included
  static constexpr std::size_t kRegistryPathSize = 512;

  enum class Verdict { NotRecognised, Recognised, ScanEnded };
  struct EntryResult {
    Verdict verdict = Verdict::NotRecognised;
    std::string deviceType;  // set when recognised
  };

  VeyraDeviceScanner(const IMountTable& mountTable, IDeviceRegistry& registry)
      : mountTable_(mountTable), registry_(registry) {}

  // The first recognised entry in table order; none when there is none or a step fails (logged).
  std::optional<VeyraDeviceInfo> getVeyraDeviceInfo() const;

  // Judges one entry. ScanEnded when no matching description can be made for its disk (logged with operation).
  EntryResult identify(const MountEntry& entry, std::string_view operation) const;

 private:
  const IMountTable& mountTable_;
  IDeviceRegistry& registry_;
};

}  // namespace lunvik
