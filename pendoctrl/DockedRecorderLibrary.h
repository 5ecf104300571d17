#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "device/IDeviceRegistry.h"
#include "device/IMountMonitor.h"
#include "device/IMountTable.h"
#include "device/VeyraDeviceScanner.h"
#include "pendoctrl/VRXPendoCtrl.h"

namespace lunvik {

// The docked-recorder library over the device layer: judges the volumes mounted at start and every newly mounted
// one and tells its delegate of each docked recorder, then answers for it by instance id.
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
  std::vector<MountedRecorder> mountedRecorders() const override;

  void onMounted(const MountNotification& notification);
  void onUnmounted(const MountNotification& notification);

 private:
  struct Recorder {
    std::string name;
    bool writeProtected = false;
  };
  // A mount as the table names it: the same mount announced twice (at start and by its notification) is one.
  struct Mount {
    std::uint64_t id = 0;
    std::string source;
    std::string path;
    auto operator<=>(const Mount&) const = default;
  };

  // Reports the entry, whose volume holds a dictation folder, if it is a docked recorder not reported yet.
  void judge(const MountEntry& entry, const char* operation);
  const Recorder* find(std::int64_t instanceId, const void* record, std::optional<PendoError>* error) const;

  IVRXPendoCtrlDelegate& eventDelegate_;
  const IMountTable& mountTable_;
  IDeviceRegistry& registry_;
  VeyraDeviceScanner scanner_;
  // Never erased: the name pointers handed out stay valid for the library's life.
  std::map<std::int64_t, Recorder> recorders_;
  std::int64_t lastInstanceId_ = 0;
  std::map<Mount, std::int64_t> reported_;
  MountObservation mountObservation_;
  MountObservation unmountObservation_;
};

}  // namespace lunvik
