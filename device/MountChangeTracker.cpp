#include "device/MountChangeTracker.h"

#include <set>
#include <string>
#include <tuple>

namespace lunvik {
namespace {

using Key = std::tuple<std::uint64_t, std::string, std::string>;

Key keyOf(const MountEntry& entry) { return {entry.id, entry.source, entry.mountPath}; }

std::set<Key> keysOf(const std::vector<MountEntry>& table) {
  std::set<Key> keys;
  for (const auto& entry : table) keys.insert(keyOf(entry));
  return keys;
}

MountNotification notification(const char* name, const std::string& path) {
  return MountNotification{name, {{kDevicePathKey, path}}};
}

}  // namespace

void MountChangeTracker::reset(std::vector<MountEntry> table) { known_ = std::move(table); }

std::vector<MountNotification> MountChangeTracker::update(std::vector<MountEntry> table) {
  const auto before = keysOf(known_);
  const auto after = keysOf(table);
  std::vector<MountNotification> changes;
  for (const auto& entry : known_) {
    if (!after.contains(keyOf(entry))) changes.push_back(notification(kDidUnmountNotification, entry.mountPath));
  }
  for (const auto& entry : table) {
    if (!before.contains(keyOf(entry))) changes.push_back(notification(kDidMountNotification, entry.mountPath));
  }
  known_ = std::move(table);
  return changes;
}

}  // namespace lunvik
