#pragma once

#include <string>
#include <vector>

#include "device/IDeviceRegistry.h"
#include "device/IMountTable.h"

namespace lunvik {

// When a recorder takes no changes: its file system is mounted read-only, or the disk under it is read-only (a
// locked card, a read-only loop device). Nothing is deleted from a write-protected recorder.
bool isWriteProtected(const MountEntry& entry, IDeviceRegistry& registry);

// The mount that path (absolute, its links resolved) lies on: the entry with the deepest mount path holding it and,
// of file systems stacked on that path, the one mounted last; null when no entry holds it.
const MountEntry* mountHolding(const std::vector<MountEntry>& entries, const std::string& path);

}  // namespace lunvik
