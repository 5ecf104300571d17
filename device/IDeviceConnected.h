#pragma once

#include <string>

namespace lunvik {

// Listener of the mount watcher; called on the main thread, from the watcher's constructor or its mount handler.
class IDeviceConnected {
 public:
  virtual ~IDeviceConnected() = default;
  // volumePath: the smart recorder's mount path, no separator at its end. deviceType: "Veyra VRX5300" or
  // "Veyra VRX4300".
  virtual void onVeyraConnected(const std::string& volumePath, const std::string& deviceType) = 0;
};

}  // namespace lunvik
