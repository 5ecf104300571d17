#include "device/ConnectionHandler.h"

namespace lunvik {

ConnectionHandler::ConnectionHandler(IDeviceConnected& listener, const IMountTable& mountTable,
                                     IDeviceRegistry& registry, IMountMonitor& mountMonitor)
    : DeviceConnectedListener_(listener), scanner_(mountTable, registry) {
  mountObservation_ =
      mountMonitor.addObserver(kDidMountNotification, [this](const MountNotification& n) { onMounted(n); });
  unmountObservation_ =
      mountMonitor.addObserver(kDidUnmountNotification, [this](const MountNotification& n) { onUnmounted(n); });
  // A recorder mounted before the program started sends no notification.
  if (const auto info = getVeyraDeviceInfo()) {
    DeviceConnectedListener_.onVeyraConnected(info->mountPath, info->deviceType);
  }
}

ConnectionHandler::ConnectionHandler(IDeviceConnected& listener, DeviceBackend& backend)
    : ConnectionHandler(listener, *backend.mountTable, *backend.registry, *backend.mountMonitor) {}

void ConnectionHandler::onMounted(const MountNotification& notification) {
  const auto path = notification.userInfo.find(kDevicePathKey);
  const auto info = getVeyraDeviceInfo();
  // Only the volume just mounted counts: another recorder mounted earlier has been reported already.
  if (info && path != notification.userInfo.end() && info->mountPath == path->second) {
    DeviceConnectedListener_.onVeyraConnected(info->mountPath, info->deviceType);
  }
}

void ConnectionHandler::onUnmounted(const MountNotification&) {}

std::optional<VeyraDeviceInfo> ConnectionHandler::getVeyraDeviceInfo() const { return scanner_.getVeyraDeviceInfo(); }

}  // namespace lunvik
