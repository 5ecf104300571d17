/*
 * Builds the library behind its interface, in two steps. The overload taking a backend checks that
 * its three parts are present and passes them to the other, which checks that mounts are being
 * watched and makes the DockedRecorderLibrary. The delegate can be called during that
 * construction, before the caller holds the returned pointer.
 */
#include "pendoctrl/VRXPendoCtrl.h"

#include "common/Log.h"
#include "device/DeviceBackend.h"
#include "pendoctrl/DockedRecorderLibrary.h"

namespace lunvik {

std::unique_ptr<VRXPendoCtrl> VRXPendoCtrl::initWithEventDelegate(IVRXPendoCtrlDelegate& eventDelegate,
                                                                  DeviceBackend& backend,
                                                                  std::optional<PendoError>* error) {
  // All three are dereferenced below, so one missing part is enough to refuse. Only references go
  // on: the library does not take ownership.
  if (!backend.mountTable || !backend.registry || !backend.mountMonitor) {
    if (error != nullptr) *error = PendoError{"The device layer is incomplete", "backend = incomplete"};
    return nullptr;
  }
  return initWithEventDelegate(eventDelegate, *backend.mountTable, *backend.registry, *backend.mountMonitor, error);
}

std::unique_ptr<VRXPendoCtrl> VRXPendoCtrl::initWithEventDelegate(IVRXPendoCtrlDelegate& eventDelegate,
                                                                  const IMountTable& mountTable,
                                                                  IDeviceRegistry& registry,
                                                                  IMountMonitor& mountMonitor,
                                                                  std::optional<PendoError>* error) {
  // Without mount notifications no docked recorder would ever be seen.
  if (!mountMonitor.isWatching()) {
    LOG_ERROR("***VRXPendoCtrl: mount notifications are unavailable in {}", "initWithEventDelegate");
    // Written only on failure; a successful start leaves *error as the caller had it.
    if (error != nullptr) *error = PendoError{"Mount notifications are unavailable", "mountMonitor = not watching"};
    return nullptr;
  }
  return std::make_unique<DockedRecorderLibrary>(eventDelegate, mountTable, registry, mountMonitor);
}

}  // namespace lunvik
