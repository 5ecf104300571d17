#pragma once

#include <memory>
#include <vector>

#include "device/IMountMonitor.h"
#include "device/MountEventDispatcher.h"

namespace lunvik {

// Passes on the events of another monitor, but holds them back while the agent looks at a disk it has mounted only
// to see whether it is a recorder: no download starts on a mount about to go. On release, a mount undone meanwhile
// is dropped with its unmount; the rest follow in order. Main thread only.
class MountHold final : public IMountMonitor {
 public:
  explicit MountHold(std::unique_ptr<IMountMonitor> monitor);

  MountObservation addObserver(MountObserver observer) override;
  bool isWatching() const override { return monitor_->isWatching(); }

  // Holds may nest: events flow again once each hold is released.
  void hold() { ++holds_; }
  void release();

 private:
  void receive(const MountEvent& event);

  std::unique_ptr<IMountMonitor> monitor_;
  MountEventDispatcher dispatcher_;
  MountObservation observation_;
  int holds_ = 0;
  std::vector<MountEvent> held_;
};

}  // namespace lunvik
