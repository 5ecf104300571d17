#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "device/IDeviceRegistry.h"
#include "device/IMountMonitor.h"
#include "device/IMountTable.h"
#include "device/VeyraDeviceScanner.h"
#include "pendoctrl/VRXPendoCtrl.h"

namespace lunvik {

// The docked-recorder library over the device layer: judges every newly mounted volume and tells its delegate of
// each docked recorder, then answers for it by instance id.
class DockedRecorderLibrary final : public VRXPendoCtrl {
 public:
  DockedRecorderLibrary(IVRXPendoCtrlDelegate& eventDelegate, const IMountTable& mountTable, IDeviceRegistry& registry,
                        IMountMonitor& mountMonitor);
  DockedRecorderLibrary(const DockedRecorderLibrary&) = delete;
  DockedRecorderLibrary& operator=(const DockedRecorderLibrary&) = delete;

  std::int32_t getDeviceInfoFromInstanceId(std::int64_t instanceId, DeviceInfoRecord* deviceInfo,
                                           std::optional<PendoError>* error) override;
  std::int32_t getTavo3Settings(std::int64_t instanceId, DeviceSettingsRecord* settings,
                                std::optional<PendoError>* error) override;

  void onMounted(const MountNotification& notification);

 private:
  struct Recorder {
    std::string name;
    bool writeProtected = false;
  };

  const Recorder* find(std::int64_t instanceId, const void* record, std::optional<PendoError>* error) const;

  IVRXPendoCtrlDelegate& eventDelegate_;
  const IMountTable& mountTable_;
  IDeviceRegistry& registry_;
  VeyraDeviceScanner scanner_;
  // Never erased: the name pointers handed out stay valid for the library's life.
  std::map<std::int64_t, Recorder> recorders_;
  std::int64_t lastInstanceId_ = 0;
  MountObservation mountObservation_;
};

}  // namespace lunvik
