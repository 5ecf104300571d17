#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace lunvik {

inline constexpr const char* kDidMountNotification = "NSWorkspaceDidMountNotification";
inline constexpr const char* kDidUnmountNotification = "NSWorkspaceDidUnmountNotification";
// User-info key of the path of the volume just mounted or unmounted.
inline constexpr const char* kDevicePathKey = "NSDevicePath";

struct MountNotification {
  std::string name;
  std::map<std::string, std::string> userInfo;

  bool operator==(const MountNotification&) const = default;
};

using MountObserver = std::function<void(const MountNotification&)>;

// Keeps one observer registered for as long as it lives.
class MountObservation {
 public:
  MountObservation() = default;
  explicit MountObservation(std::function<void()> remove) : remove_(std::move(remove)) {}
  ~MountObservation() { reset(); }
  MountObservation(MountObservation&& other) noexcept : remove_(std::exchange(other.remove_, {})) {}
  MountObservation& operator=(MountObservation&& other) noexcept {
    if (this != &other) {
      reset();
      remove_ = std::exchange(other.remove_, {});
    }
    return *this;
  }
  MountObservation(const MountObservation&) = delete;
  MountObservation& operator=(const MountObservation&) = delete;

  void reset() {
    if (remove_) std::exchange(remove_, {})();
  }

 private:
  std::function<void()> remove_;
};

// The source of mount and unmount notifications. Observers are added, called and removed on the main thread.
class IMountMonitor {
 public:
  virtual ~IMountMonitor() = default;
  virtual MountObservation addObserver(const std::string& name, MountObserver observer) = 0;
  // False when the platform's change signal could not be set up: then no notification will come.
  virtual bool isWatching() const = 0;
};

}  // namespace lunvik
