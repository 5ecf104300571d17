/*
 * Volumes arrive by two routes, the mount table read once at construction and the mount events
 * after it, and both end in judge, which filters, records and reports them. The map reported_ ties
 * the parts together: judge fills it, an unmount clears the path from it, and connectedRecorders
 * matches it against a fresh reading of the table. The folder test comes before judge, so product
 * names are looked up only for volumes that hold a recorder folder.
 */
#include "device/DockedRecorderScanner.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string_view>

#include "common/Log.h"
#include "common/RecorderLayout.h"
#include "device/WriteProtection.h"

namespace lunvik {
namespace fs = std::filesystem;
namespace {

std::string folderName(const std::string& volume) {
  const std::string name = fs::path(volume).filename().string();
  // A path ending in a separator has an empty filename: "/media/rec" gives "rec", but
  // "/media/rec/" is returned whole.
  return name.empty() ? volume : name;
}

// Of file systems stacked on one path, the one mounted last is the one seen there.
std::vector<const MountEntry*> visibleEntries(const std::vector<MountEntry>& entries) {
  // The keys are views into the entries, which must therefore outlive the map. A later entry
  // overwrites an earlier one at the same path.
  std::map<std::string_view, const MountEntry*> top;
  for (const auto& each : entries) top[each.mountPath] = &each;
  std::vector<const MountEntry*> out;
  for (const auto& each : entries) {
    // Compares addresses, not contents. With ids 30 and 41 both at /media/rec, only 41 passes, and
    // the survivors keep the table's order.
    if (top[each.mountPath] == &each) out.push_back(&each);
  }
  return out;
}

// The kernel's own trees and the root never hold a recorder; listing them at start is only cost.
bool isSystemPath(std::string_view path) {
  if (path == "/") return true;
  for (std::string_view tree : {"/proc", "/sys", "/dev"}) {
    // The character after the prefix must be a separator, so "/dev" and "/dev/shm" match while
    // "/devices" does not.
    if (path.starts_with(tree) && (path.size() == tree.size() || path[tree.size()] == '/')) return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<DockedRecorderScanner> DockedRecorderScanner::start(IDockedRecorderListener& listener,
                                                                    DeviceBackend& backend) {
  return start(listener, *backend.mountTable, *backend.registry, *backend.mountMonitor);
}

std::unique_ptr<DockedRecorderScanner> DockedRecorderScanner::start(IDockedRecorderListener& listener,
                                                                    const IMountTable& mountTable,
                                                                    IDeviceRegistry& registry,
                                                                    IMountMonitor& mountMonitor) {
  if (!mountMonitor.isWatching()) {
    LOG_ERROR("***DockedRecorderScanner: mount events are unavailable in {}", "start");
    return nullptr;
  }
  return std::make_unique<DockedRecorderScanner>(listener, mountTable, registry, mountMonitor);
}

DockedRecorderScanner::DockedRecorderScanner(IDockedRecorderListener& listener, const IMountTable& mountTable,
                                             IDeviceRegistry& registry, IMountMonitor& mountMonitor)
    : listener_(listener), mountTable_(mountTable), registry_(registry), smartRecorders_(mountTable, registry) {
  // Registered before the table is read, so that a mount arriving in between is not missed; if
  // both routes bring the same mount, reported_ stops the second report.
  observation_ = mountMonitor.addObserver([this](const MountEvent& event) { onMountEvent(event); });
  // A recorder mounted before the program started sends no event.
  const MountTableRead table = mountTable_.read();
  // The observer stays registered after a failed reading, so later mounts are still judged.
  if (table.error) {
    LOG_ERROR("***DockedRecorderScanner: unable to read the mount table in {}", "start");
    return;
  }
  for (const MountEntry* entry : visibleEntries(table.entries)) {
    if (isSystemPath(entry->mountPath) || !holdsRecorderFolder(entry->mountPath)) continue;
    judge(*entry, "start");
  }
}

void DockedRecorderScanner::onMountEvent(const MountEvent& event) {
  if (event.kind == MountEventKind::Unmounted) {
    // Without this, a recorder coming back with the same id, source and path, as can happen where
    // ids are 0, would count as reported already.
    std::erase_if(reported_, [&](const auto& each) { return each.first.path == event.mountPath; });
    return;
  }
  if (event.mountPath.empty() || !holdsRecorderFolder(event.mountPath)) return;
  // The event tells what the table said, so no reading of its own is needed.
  judge(MountEntry{event.mountId, event.source, event.mountPath, event.readOnly}, "onMountEvent");
}

void DockedRecorderScanner::judge(const MountEntry& entry, const char* operation) {
  const Mount mount{entry.id, entry.source, entry.mountPath};
  if (reported_.contains(mount)) return;
  // A smart recorder is not entered in reported_, so it is identified again if its mount is
  // announced again.
  if (smartRecorders_.identify(entry)) return;

  const std::string& volume = entry.mountPath;
  Reported reported{++connections_, DockedRecorder{registry_.usbProductName(entry.source).value_or(folderName(volume)),
                                                   volume, isWriteProtected(entry, registry_)}};
  LOG_INFO("***DockedRecorderScanner: docked recorder {} \"{}\" at {}, write protection {} in {}", reported.connection,
           reported.recorder.name, volume, reported.recorder.writeProtected ? "ON" : "OFF", operation);
  // The listener gets a local copy, which stays valid even if its call leads to the map entry
  // being erased. The entry is stored first, so connectedRecorders can already find it during that
  // call.
  const DockedRecorder recorder = reported.recorder;
  reported_.emplace(mount, std::move(reported));
  listener_.onDockedRecorder(recorder);
}

std::vector<DockedRecorder> DockedRecorderScanner::connectedRecorders() const {
  std::vector<const Reported*> found;
  const MountTableRead table = mountTable_.read();
  if (table.error) return {};
  for (const MountEntry* entry : visibleEntries(table.entries)) {
    // All three fields must match, so a recorder covered by a later mount on its path is left out.
    const auto it = reported_.find(Mount{entry->id, entry->source, entry->mountPath});
    if (it != reported_.end()) found.push_back(&it->second);
  }
  // Puts the recorders in the order they were reported, which the table's order need not follow.
  std::sort(found.begin(), found.end(), [](const auto* a, const auto* b) { return a->connection < b->connection; });
  std::vector<DockedRecorder> out;
  for (const Reported* each : found) out.push_back(each->recorder);
  return out;
}

}  // namespace lunvik
