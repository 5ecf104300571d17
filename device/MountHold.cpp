#include "device/MountHold.h"

#include <utility>

namespace lunvik {
namespace {

std::string pathOf(const MountNotification& notification) {
  const auto found = notification.userInfo.find(kDevicePathKey);
  return found == notification.userInfo.end() ? std::string() : found->second;
}

}  // namespace

MountHold::MountHold(std::unique_ptr<IMountMonitor> monitor) : monitor_(std::move(monitor)) {
  for (const char* name : {kDidMountNotification, kDidUnmountNotification}) {
    observations_.push_back(
        monitor_->addObserver(name, [this](const MountNotification& notification) { receive(notification); }));
  }
}

MountObservation MountHold::addObserver(const std::string& name, MountObserver observer) {
  return center_.addObserver(name, std::move(observer));
}

void MountHold::receive(const MountNotification& notification) {
  if (holds_ > 0) {
    held_.push_back(notification);
  } else {
    center_.deliver(notification);
  }
}

void MountHold::release() {
  if (holds_ == 0 || --holds_ > 0) return;
  std::vector<MountNotification> pending;
  for (auto& notification : std::exchange(held_, {})) {
    if (notification.name == kDidUnmountNotification) {
      auto mount = pending.rbegin();
      while (mount != pending.rend() &&
             !(mount->name == kDidMountNotification && pathOf(*mount) == pathOf(notification))) {
        ++mount;
      }
      if (mount != pending.rend()) {
        pending.erase(std::next(mount).base());
        continue;
      }
    }
    pending.push_back(std::move(notification));
  }
  for (const auto& notification : pending) center_.deliver(notification);
}

}  // namespace lunvik
