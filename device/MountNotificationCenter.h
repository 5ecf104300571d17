#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "device/IMountMonitor.h"

namespace lunvik {

// Hands each mount notification to the observers of its name, in the order they registered. Main thread only.
// Observers may register or leave while a notification is being delivered.
class MountNotificationCenter final : public IMountMonitor {
 public:
  MountNotificationCenter();

  MountObservation addObserver(const std::string& name, MountObserver observer) override;
  bool isWatching() const override { return true; }

  void deliver(const MountNotification& notification);

 private:
  struct Observer {
    std::uint64_t id;
    std::string name;
    MountObserver call;
    bool active = true;
  };
  struct State {
    std::vector<std::shared_ptr<Observer>> observers;
    std::uint64_t nextId = 1;
  };
  std::shared_ptr<State> state_;
};

}  // namespace lunvik
