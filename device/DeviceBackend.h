#pragma once

#include <memory>
#include <string>

#include "common/IMainThread.h"
#include "device/IDeviceRegistry.h"
#include "device/IMountMonitor.h"
#include "device/IMountTable.h"

namespace lunvik {

// Where the platform's backend reads its inputs; tests point these at fake trees. A platform ignores the paths it
// has no use for.
struct DevicePaths {
  std::string mountInfo = "/proc/self/mountinfo";
  std::string sysfsRoot = "/sys";
  std::string devRoot = "/dev";  // where the /dev/disk/by-* links of mount sources are resolved
};

// The platform's mount table, device registry and mount monitor, made in one place for the shell.
struct DeviceBackend {
  std::unique_ptr<IMountTable> mountTable;
  std::unique_ptr<IDeviceRegistry> registry;
  std::unique_ptr<IMountMonitor> mountMonitor;
};

// The monitor starts watching at once and delivers its notifications through mainThread, which must outlive it.
// Whatever uses the backend must be destroyed before it.
DeviceBackend createDeviceBackend(IMainThread& mainThread, const DevicePaths& paths = {});
// The mount table and registry alone (no monitor), for a program that looks at its volumes once.
DeviceBackend createDeviceInspection(const DevicePaths& paths = {});

}  // namespace lunvik
