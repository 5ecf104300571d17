/*
 * Events from the wrapped monitor enter through receive and either go straight to the dispatcher
 * or queue in held_ until the last release sorts them out.
 */
#include "device/MountHold.h"

#include <utility>

namespace lunvik {
namespace {

// The unmount of the very mount: same path, mount id and source.
bool undoes(const MountEvent& unmount, const MountEvent& mount) {
  return mount.kind == MountEventKind::Mounted && mount.mountPath == unmount.mountPath &&
         mount.mountId == unmount.mountId && mount.source == unmount.source;
}

}  // namespace

MountHold::MountHold(std::unique_ptr<IMountMonitor> monitor) : monitor_(std::move(monitor)) {
  observation_ = monitor_->addObserver([this](const MountEvent& event) { receive(event); });
}

MountObservation MountHold::addObserver(MountObserver observer) { return dispatcher_.addObserver(std::move(observer)); }

void MountHold::receive(const MountEvent& event) {
  if (holds_ > 0) {
    held_.push_back(event);
  } else {
    dispatcher_.deliver(event);
  }
}

void MountHold::release() {
  // A release without a hold is ignored. After two holds, the first release lowers the count to 1
  // and delivers nothing.
  if (holds_ == 0 || --holds_ > 0) return;
  std::vector<MountEvent> pending;
  for (auto& event : std::exchange(held_, {})) {
    if (event.kind == MountEventKind::Unmounted) {
      // Searches from the newest event back. An unmount whose mount came before the hold finds no
      // partner and is delivered.
      auto mount = pending.rbegin();
      while (mount != pending.rend() && !undoes(event, *mount)) ++mount;
      if (mount != pending.rend()) {
        // A reverse iterator's base lies one element further on, hence the step before converting.
        pending.erase(std::next(mount).base());
        continue;
      }
    }
    pending.push_back(std::move(event));
  }
  for (const auto& event : pending) dispatcher_.deliver(event);
}

}  // namespace lunvik
