#include "device/DeviceBackend.h"

#include "device/linux/LinuxMountMonitor.h"
#include "device/linux/LinuxMountTable.h"
#include "device/linux/SysfsRegistry.h"

namespace lunvik {

DeviceBackend createDeviceBackend(IMainThread& mainThread, const DevicePaths& paths) {
  DeviceBackend backend = createDeviceInspection(paths);
  backend.mountMonitor = std::make_unique<LinuxMountMonitor>(mainThread, paths.mountInfo);
  return backend;
}

DeviceBackend createDeviceInspection(const DevicePaths& paths) {
  DeviceBackend backend;
  backend.mountTable = std::make_unique<LinuxMountTable>(paths.mountInfo);
  backend.registry = std::make_unique<SysfsRegistry>(paths.sysfsRoot, paths.devRoot);
  return backend;
}

}  // namespace lunvik
