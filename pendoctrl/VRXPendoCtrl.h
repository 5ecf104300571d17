#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lunvik {

// The record the library fills about a docked recorder; only the name pointer at offset 48 is the program's.
struct DeviceInfoRecord {
  std::uint8_t reserved0[48];
  const char* name;  // NUL-terminated, owned by the library, valid for the library's life
  std::uint8_t reserved1[8];
};
static_assert(sizeof(DeviceInfoRecord) == 64);

// The recorder's settings; the first byte is the write protection (nonzero: on).
struct DeviceSettingsRecord {
  std::uint8_t writeProtection;
  std::uint8_t reserved[63];
};

struct PendoError {
  std::string description;
  std::string userInfo;
};

// The library's event delegate; events arrive on the main thread.
class IVRXPendoCtrlDelegate {
 public:
  virtual ~IVRXPendoCtrlDelegate() = default;
  virtual void onVolumeNameEvent(const std::vector<std::string>& volumes, std::int64_t fromDevice) = 0;
};

// The docked-recorder library. Queries return nonzero on success and fill *error on failure.
class VRXPendoCtrl {
 public:
  virtual ~VRXPendoCtrl() = default;
  virtual std::int32_t getDeviceInfoFromInstanceId(std::int64_t instanceId, DeviceInfoRecord* deviceInfo,
                                                   std::optional<PendoError>* error) = 0;
  virtual std::int32_t getTavo3Settings(std::int64_t instanceId, DeviceSettingsRecord* settings,
                                        std::optional<PendoError>* error) = 0;
  // ... creation (initWithEventDelegate) is the device helper's to define.
};

}  // namespace lunvik
