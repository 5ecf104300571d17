/*
 * Picks the mount a path lies on by comparing path text, and takes a mount as write-protected by
 * its own flag or, failing that, by the registry's answer for its source.
 */
#include "device/WriteProtection.h"

namespace lunvik {

namespace {

// Whole components only: /media/REC does not hold /media/RECORDER.
bool holds(const std::string& mountPath, const std::string& path) {
  if (mountPath.empty() || path.compare(0, mountPath.size(), mountPath) != 0) return false;
  // A mount path ending in a slash, such as "/", already ends between components, so the path's
  // next character need not be one.
  return path.size() == mountPath.size() || mountPath.back() == '/' || path[mountPath.size()] == '/';
}

}  // namespace

bool isWriteProtected(const MountEntry& entry, IDeviceRegistry& registry) {
  return entry.readOnly || registry.isBlockDeviceReadOnly(entry.source);
}

const MountEntry* mountHolding(const std::vector<MountEntry>& entries, const std::string& path) {
  const MountEntry* found = nullptr;
  for (const auto& entry : entries) {
    if (holds(entry.mountPath, path) && (found == nullptr || entry.mountPath.size() >= found->mountPath.size())) {
      found = &entry;
    }
  }
  return found;
}

}  // namespace lunvik
