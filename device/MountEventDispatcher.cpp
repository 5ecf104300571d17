/*
 * Observers live in a shared state that the dispatcher owns and the handed-out observations refer
 * to weakly, so either side may be destroyed first.
 */
#include "device/MountEventDispatcher.h"

#include <algorithm>

namespace lunvik {

MountEventDispatcher::MountEventDispatcher() : state_(std::make_shared<State>()) {}

MountObservation MountEventDispatcher::addObserver(MountObserver observer) {
  auto entry = std::make_shared<Observer>(Observer{state_->nextId++, std::move(observer)});
  state_->observers.push_back(entry);
  return MountObservation([weakState = std::weak_ptr<State>(state_), id = entry->id] {
    auto state = weakState.lock();
    if (!state) return;
    auto& observers = state->observers;
    auto it = std::find_if(observers.begin(), observers.end(), [id](const auto& o) { return o->id == id; });
    if (it == observers.end()) return;
    (*it)->active = false;
    // Delivery may still hold this observer in its copy of the list; the cleared flag keeps it
    // from being called there.
    observers.erase(it);
  });
}

void MountEventDispatcher::deliver(const MountEvent& event) {
  // A copy, so that observers added or removed by a call do not disturb the walk.
  const auto observers = state_->observers;
  for (const auto& observer : observers) {
    // An observer added during this walk is not in the copy and hears its first event at the next
    // delivery.
    if (observer->active) observer->call(event);
  }
}

}  // namespace lunvik
