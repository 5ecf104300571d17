#pragma once

#include <memory>

#include "common/IMainThread.h"
#include "device/IDeviceRegistry.h"
#include "device/IMountMonitor.h"
#include "device/IMountTable.h"

namespace lunvik {

// The platform's mount table, device registry and mount monitor, made in one place for the shell.
struct DeviceBackend {
  std::unique_ptr<IMountTable> mountTable;
  std::unique_ptr<IDeviceRegistry> registry;
  std::unique_ptr<IMountMonitor> mountMonitor;
};

// The monitor starts watching at once and delivers its events through mainThread, which must outlive it.
// Whatever uses the backend must be destroyed before it.
DeviceBackend createDeviceBackend(IMainThread& mainThread);
// The mount table and registry alone (no monitor), for a program that looks at its volumes once.
DeviceBackend createDeviceInspection();

}  // namespace lunvik
