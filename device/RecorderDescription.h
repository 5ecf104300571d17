#pragma once

#include <string>
#include <vector>

#include "common/IDownloadHistory.h"
#include "device/IDeviceRegistry.h"
#include "device/IMountTable.h"

namespace lunvik {

// What the mount table and the device registry tell of the recorder a job's root folder lies on: the mount holding
// it, the USB device's product name (else the mount's folder name) and serial number where they can be read. A
// folder on no USB device is described by its own path alone.
RecorderIdentity describeRecorder(const std::string& root, const std::string& kind,
                                  const std::vector<MountEntry>& mounts, IDeviceRegistry& registry);

}  // namespace lunvik
