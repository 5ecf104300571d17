#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace lunvik {

enum class MountEventKind { Mounted, Unmounted };

// One file system mounted or unmounted, as the mount table names it.
struct MountEvent {
  MountEventKind kind = MountEventKind::Mounted;
  std::string mountPath;
  std::uint64_t mountId = 0;  // the platform's mount id; 0 when it has none
  std::string source;         // for a disk, the device node
  // As the table said when the change was seen, so that a listener needs no reading of its own.
  bool readOnly = false;

  bool operator==(const MountEvent&) const = default;
};

using MountObserver = std::function<void(const MountEvent&)>;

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

// The source of mount and unmount events. Observers are added, called and removed on the main thread; each hears
// every event.
class IMountMonitor {
 public:
  virtual ~IMountMonitor() = default;
  virtual MountObservation addObserver(MountObserver observer) = 0;
  // False when the platform's change signal could not be set up: then no event will come.
  virtual bool isWatching() const = 0;
};

}  // namespace lunvik
