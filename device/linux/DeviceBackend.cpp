#include "device/DeviceBackend.h"

#include "device/linux/LinuxMountMonitor.h"
#include "device/linux/LinuxMountTable.h"
#include "device/linux/SysfsRegistry.h"

namespace lunvik {

namespace {
// Where the kernel tells its mounts and devices; the backends' tests hand them fake trees instead.
constexpr const char* kMountInfo = "/proc/self/mountinfo";
constexpr const char* kSysfsRoot = "/sys";
constexpr const char* kDevRoot = "/dev";  // where the /dev/disk/by-* links of mount sources are resolved
}  // namespace

DeviceBackend createDeviceBackend(IMainThread& mainThread) {
  DeviceBackend backend = createDeviceInspection();
  backend.mountMonitor = std::make_unique<LinuxMountMonitor>(mainThread, kMountInfo);
  return backend;
}

DeviceBackend createDeviceInspection() {
  DeviceBackend backend;
  backend.mountTable = std::make_unique<LinuxMountTable>(kMountInfo);
  backend.registry = std::make_unique<SysfsRegistry>(kSysfsRoot, kDevRoot);
  return backend;
}

}  // namespace lunvik
