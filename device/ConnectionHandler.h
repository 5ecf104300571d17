#pragma once

#include <optional>

#include "device/DeviceBackend.h"
#include "device/IDeviceConnected.h"
#include "device/IDeviceRegistry.h"
#include "device/IMountMonitor.h"
#include "device/IMountTable.h"
#include "device/VeyraDeviceScanner.h"

namespace lunvik {

// Tells its listener when the storage of a Veyra smart recorder has been mounted: once at creation for a recorder
// already mounted, then on every mount of the recorder's own volume. Main thread only.
class ConnectionHandler {
 public:
  // Registers for mount events and looks once; the listener may be called before this returns.
  ConnectionHandler(IDeviceConnected& listener, const IMountTable& mountTable, IDeviceRegistry& registry,
                    IMountMonitor& mountMonitor);
  ConnectionHandler(IDeviceConnected& listener, DeviceBackend& backend);
  ConnectionHandler(const ConnectionHandler&) = delete;
  ConnectionHandler& operator=(const ConnectionHandler&) = delete;

  void onMountEvent(const MountEvent& event);

  std::optional<VeyraDeviceInfo> getVeyraDeviceInfo() const;

 private:
  IDeviceConnected& DeviceConnectedListener_;
  VeyraDeviceScanner scanner_;
  MountObservation observation_;
};

}  // namespace lunvik
