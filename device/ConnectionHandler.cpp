#include "device/ConnectionHandler.h"

namespace lunvik {

ConnectionHandler::ConnectionHandler(IDeviceConnected& listener, const IMountTable& mountTable,
                                     IDeviceRegistry& registry, IMountMonitor& mountMonitor)
    : DeviceConnectedListener_(listener), scanner_(mountTable, registry) {
  observation_ = mountMonitor.addObserver([this](const MountEvent& event) { onMountEvent(event); });
  // A recorder mounted before the program started sends no event.
  if (const auto info = getVeyraDeviceInfo()) {
    DeviceConnectedListener_.onVeyraConnected(info->mountPath, info->deviceType);
  }
}

ConnectionHandler::ConnectionHandler(IDeviceConnected& listener, DeviceBackend& backend)
    : ConnectionHandler(listener, *backend.mountTable, *backend.registry, *backend.mountMonitor) {}

void ConnectionHandler::onMountEvent(const MountEvent& event) {
  // An unmount changes nothing: a recorder is judged afresh on every mount.
  if (event.kind != MountEventKind::Mounted) return;
  const auto info = getVeyraDeviceInfo();
  // Only the volume just mounted counts: another recorder mounted earlier has been reported already.
  if (info && info->mountPath == event.mountPath) {
    DeviceConnectedListener_.onVeyraConnected(info->mountPath, info->deviceType);
  }
}

std::optional<VeyraDeviceInfo> ConnectionHandler::getVeyraDeviceInfo() const { return scanner_.getVeyraDeviceInfo(); }

}  // namespace lunvik
