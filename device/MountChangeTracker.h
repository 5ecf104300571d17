#pragma once

#include <vector>

#include "device/IMountMonitor.h"
#include "device/IMountTable.h"

namespace lunvik {

// Turns successive readings of the mount table into mount and unmount events. A mount counts as new when its id,
// source or path is new, so a volume unmounted and mounted again between two readings is still seen.
class MountChangeTracker {
 public:
  // The table later readings are compared with; reports nothing.
  void reset(std::vector<MountEntry> table);
  // Unmounts first, in the order of the earlier table, then mounts in the order of this one.
  std::vector<MountEvent> update(std::vector<MountEntry> table);

 private:
  std::vector<MountEntry> known_;
};

}  // namespace lunvik
