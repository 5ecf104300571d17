#pragma once

#include <memory>
#include <string>
#include <vector>

#include "device/IMountMonitor.h"
#include "device/MountNotificationCenter.h"

namespace lunvik {

// Passes on the notifications of another monitor, but holds them back while the agent looks at a disk it has
// mounted only to see whether it is a recorder: no download starts on a mount about to go. On release, a mount
// undone meanwhile is dropped with its unmount; the rest follow in order. Main thread only.
class MountHold final : public IMountMonitor {
 public:
  explicit MountHold(std::unique_ptr<IMountMonitor> monitor);

  MountObservation addObserver(const std::string& name, MountObserver observer) override;
  bool isWatching() const override { return monitor_->isWatching(); }

  // Holds may nest: notifications flow again once each hold is released.
  void hold() { ++holds_; }
  void release();

 private:
  void receive(const MountNotification& notification);

  std::unique_ptr<IMountMonitor> monitor_;
  MountNotificationCenter center_;
  std::vector<MountObservation> observations_;
  int holds_ = 0;
  std::vector<MountNotification> held_;
};

}  // namespace lunvik
