#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "device/IMountMonitor.h"

namespace lunvik {

// Hands each mount event to every observer, in the order they registered. Main thread only. Observers may register
// or leave while an event is being delivered.
class MountEventDispatcher final : public IMountMonitor {
 public:
  MountEventDispatcher();

  MountObservation addObserver(MountObserver observer) override;
  bool isWatching() const override { return true; }

  void deliver(const MountEvent& event);

 private:
  struct Observer {
    std::uint64_t id;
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
