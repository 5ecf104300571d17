/*
 * Compares the last known table with a new one by sets of keys: an entry whose key is missing from
 * the other side becomes an event, and the new table then becomes the known one.
 */
#include "device/MountChangeTracker.h"

#include <set>
#include <string>
#include <tuple>

namespace lunvik {
namespace {

using Key = std::tuple<std::uint64_t, std::string, std::string>;

// The read-only flag is left out, so a change of that flag alone yields no event.
Key keyOf(const MountEntry& entry) { return {entry.id, entry.source, entry.mountPath}; }

std::set<Key> keysOf(const std::vector<MountEntry>& table) {
  std::set<Key> keys;
  for (const auto& entry : table) keys.insert(keyOf(entry));
  return keys;
}

MountEvent eventOf(MountEventKind kind, const MountEntry& entry) {
  return MountEvent{kind, entry.mountPath, entry.id, entry.source, entry.readOnly};
}

}  // namespace

void MountChangeTracker::reset(std::vector<MountEntry> table) { known_ = std::move(table); }

std::vector<MountEvent> MountChangeTracker::update(std::vector<MountEntry> table) {
  const auto before = keysOf(known_);
  const auto after = keysOf(table);
  std::vector<MountEvent> changes;
  for (const auto& entry : known_) {
    if (!after.contains(keyOf(entry))) changes.push_back(eventOf(MountEventKind::Unmounted, entry));
  }
  for (const auto& entry : table) {
    if (!before.contains(keyOf(entry))) changes.push_back(eventOf(MountEventKind::Mounted, entry));
  }
  // Replaced only after both walks, since the first one reads the old entries.
  known_ = std::move(table);
  return changes;
}

}  // namespace lunvik
