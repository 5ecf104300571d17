#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lunvik {

class IDeviceRegistry;
class IMountMonitor;
class IMountTable;
struct DeviceBackend;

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

// A docked recorder the library has reported and whose volume is still mounted.
struct MountedRecorder {
  std::int64_t instanceId = 0;
  std::string volume;

  friend bool operator==(const MountedRecorder&, const MountedRecorder&) = default;
};

// The library's event delegate; events arrive on the main thread.
class IVRXPendoCtrlDelegate {
 public:
  virtual ~IVRXPendoCtrlDelegate() = default;
  virtual void onVolumeNameEvent(const std::vector<std::string>& volumes, std::int64_t fromDevice) = 0;
};

// The docked-recorder library. It reports a docked Tavo recorder when its storage is newly mounted, and once at
// start each one mounted already: a volume whose root holds one of the folders DSS_FLDA to DSS_FLDG (in any letter
// case) and which is no Veyra smart recorder. A mount is reported once however often it is announced. Each
// connection gets the next instance id, counting from 1. Main thread only.
// Queries return nonzero on success and fill *error on failure.
class VRXPendoCtrl {
 public:
  // Starts the library with its event delegate, which must outlive it, as must the device layer given. Null when
  // the library cannot start (no mount notifications to be had); then *error, if given, says why. The recorders
  // mounted already are reported before it returns.
  static std::unique_ptr<VRXPendoCtrl> initWithEventDelegate(IVRXPendoCtrlDelegate& eventDelegate,
                                                             DeviceBackend& backend,
                                                             std::optional<PendoError>* error = nullptr);
  static std::unique_ptr<VRXPendoCtrl> initWithEventDelegate(IVRXPendoCtrlDelegate& eventDelegate,
                                                             const IMountTable& mountTable, IDeviceRegistry& registry,
                                                             IMountMonitor& mountMonitor,
                                                             std::optional<PendoError>* error = nullptr);

  virtual ~VRXPendoCtrl() = default;
  virtual std::int32_t getDeviceInfoFromInstanceId(std::int64_t instanceId, DeviceInfoRecord* deviceInfo,
                                                   std::optional<PendoError>* error) = 0;
  virtual std::int32_t getTavo3Settings(std::int64_t instanceId, DeviceSettingsRecord* settings,
                                        std::optional<PendoError>* error) = 0;
  // The recorders reported whose mount is still in the mount table, in instance id order.
  virtual std::vector<MountedRecorder> mountedRecorders() const { return {}; }
};

}  // namespace lunvik
