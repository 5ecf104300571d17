/*
 * Turns mounted volumes into numbered docked recorders. The constructor subscribes to mount news
 * and then walks the mount table, and both routes end in judge, which numbers a volume, stores it
 * and tells the delegate. Two maps carry the state: recorders_ feeds the queries by id and only
 * grows, while reported_ ties a mount to its id and loses entries on unmount. So an id still
 * answers queries after its volume has gone, though mountedRecorders no longer lists it.
 */
#include "pendoctrl/DockedRecorderLibrary.h"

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

// "/media/TAVO" gives "TAVO"; a path ending in a slash has an empty last part and comes back
// whole.
std::string folderName(const std::string& volume) {
  const std::string name = fs::path(volume).filename().string();
  return name.empty() ? volume : name;
}

// Of file systems stacked on one path, the one mounted last is the one seen there.
std::vector<const MountEntry*> visibleEntries(const std::vector<MountEntry>& entries) {
  std::map<std::string_view, const MountEntry*> top;
  // A later entry overwrites an earlier one with the same path. The second pass then keeps the
  // table's order: mounts A at /m, B at /n and C at /m give B, C. The result points into entries,
  // which must outlive it.
  for (const auto& each : entries) top[each.mountPath] = &each;
  std::vector<const MountEntry*> out;
  for (const auto& each : entries) {
    if (top[each.mountPath] == &each) out.push_back(&each);
  }
  return out;
}

// The kernel's own trees and the root never hold a recorder; listing them at start is only cost.
bool isSystemPath(std::string_view path) {
  if (path == "/") return true;
  for (std::string_view tree : {"/proc", "/sys", "/dev"}) {
    // The character after the prefix must be a slash, so "/dev/shm" matches but "/device" does
    // not; the size test first keeps the index in range.
    if (path.starts_with(tree) && (path.size() == tree.size() || path[tree.size()] == '/')) return true;
  }
  return false;
}

void fail(std::optional<PendoError>* error, std::string description, std::int64_t instanceId) {
  if (error != nullptr) *error = PendoError{std::move(description), "instanceId = " + std::to_string(instanceId)};
}

}  // namespace

DockedRecorderLibrary::DockedRecorderLibrary(IVRXPendoCtrlDelegate& eventDelegate, const IMountTable& mountTable,
                                             IDeviceRegistry& registry, IMountMonitor& mountMonitor)
    : eventDelegate_(eventDelegate), mountTable_(mountTable), registry_(registry), scanner_(mountTable, registry) {
  // Subscribing comes before the table is read, so that a mount made in between is not missed; one
  // seen both ways is reported once, thanks to reported_.
  mountObservation_ =
      mountMonitor.addObserver(kDidMountNotification, [this](const MountNotification& n) { onMounted(n); });
  unmountObservation_ =
      mountMonitor.addObserver(kDidUnmountNotification, [this](const MountNotification& n) { onUnmounted(n); });
  // A recorder mounted before the program started sends no notification.
  const MountTableRead table = mountTable_.read();
  // The observers are in place by now, so later mounts are still reported after a failed read.
  if (table.error) {
    LOG_ERROR("***VRXPendoCtrl: unable to read the mount table in {}", "init");
    return;
  }
  for (const MountEntry* entry : visibleEntries(table.entries)) {
    if (isSystemPath(entry->mountPath) || !holdsRecorderFolder(entry->mountPath)) continue;
    judge(*entry, "init");
  }
}

void DockedRecorderLibrary::onMounted(const MountNotification& notification) {
  const auto path = notification.userInfo.find(kDevicePathKey);
  if (path == notification.userInfo.end()) return;
  const std::string& volume = path->second;
  if (!holdsRecorderFolder(volume)) return;
  const MountTableRead table = mountTable_.read();
  if (table.error) {
    LOG_ERROR("***VRXPendoCtrl: unable to read the mount table for {} in {}", volume, "onMounted");
    return;
  }
  // The notification gives only a path, while judge needs the mount's id and source as well, so
  // the entry is looked up in the table.
  const MountEntry* entry = nullptr;
  for (const MountEntry* each : visibleEntries(table.entries)) {
    if (each->mountPath == volume) entry = each;
  }
  if (entry == nullptr) return;  // already gone again
  judge(*entry, "onMounted");
}

void DockedRecorderLibrary::onUnmounted(const MountNotification& notification) {
  const auto path = notification.userInfo.find(kDevicePathKey);
  if (path == notification.userInfo.end()) return;
  // Only the path is known here, so whatever mount was reported at it is forgotten. recorders_ is
  // left alone, since its names may still be in use.
  std::erase_if(reported_, [&](const auto& each) { return each.first.path == path->second; });
}

void DockedRecorderLibrary::judge(const MountEntry& entry, const char* operation) {
  const Mount mount{entry.id, entry.source, entry.mountPath};
  // The id is part of the key, so a new mount of the same device at the same path counts as a new
  // recorder.
  if (reported_.contains(mount)) return;
  if (scanner_.identify(entry, operation).verdict == VeyraDeviceScanner::Verdict::Recognised) return;

  const std::string& volume = entry.mountPath;
  Recorder recorder;
  recorder.name = registry_.usbProductName(entry.source).value_or(folderName(volume));
  // Read once, here: getTavo3Settings later answers with this stored value and does not look at
  // the device again.
  recorder.writeProtected = isWriteProtected(entry, registry_);
  const std::int64_t instanceId = ++lastInstanceId_;
  LOG_INFO("***VRXPendoCtrl: docked recorder {} \"{}\" at {}, write protection {} in {}", instanceId, recorder.name,
           volume, recorder.writeProtected ? "ON" : "OFF", operation);
  // Both maps are filled before the delegate is called, so that it can already query the new id
  // from inside the event.
  recorders_.emplace(instanceId, std::move(recorder));
  reported_.emplace(mount, instanceId);
  eventDelegate_.onVolumeNameEvent({volume}, instanceId);
}

std::vector<MountedRecorder> DockedRecorderLibrary::mountedRecorders() const {
  std::vector<MountedRecorder> out;
  const MountTableRead table = mountTable_.read();
  if (table.error) return out;
  // A recorder whose path is covered by a later mount is left out too, as its entry is not the
  // visible one.
  for (const MountEntry* entry : visibleEntries(table.entries)) {
    const auto it = reported_.find(Mount{entry->id, entry->source, entry->mountPath});
    if (it != reported_.end()) out.push_back({it->second, entry->mountPath});
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.instanceId < b.instanceId; });
  return out;
}

// The record is only tested for null, never written, so one untyped pointer serves both record
// types. On success *error is left untouched.
const DockedRecorderLibrary::Recorder* DockedRecorderLibrary::find(std::int64_t instanceId, const void* record,
                                                                   std::optional<PendoError>* error) const {
  if (record == nullptr) {
    fail(error, "No record to fill", instanceId);
    return nullptr;
  }
  const auto it = recorders_.find(instanceId);
  if (it == recorders_.end()) {
    fail(error, "No docked recorder with instance id " + std::to_string(instanceId), instanceId);
    return nullptr;
  }
  return &it->second;
}

std::int32_t DockedRecorderLibrary::getDeviceInfoFromInstanceId(std::int64_t instanceId, DeviceInfoRecord* deviceInfo,
                                                                std::optional<PendoError>* error) {
  const Recorder* recorder = find(instanceId, deviceInfo, error);
  if (recorder == nullptr) return 0;
  *deviceInfo = DeviceInfoRecord{};
  // Map nodes do not move when others are inserted, so this pointer survives later dockings.
  deviceInfo->name = recorder->name.c_str();
  return 1;
}

std::int32_t DockedRecorderLibrary::getTavo3Settings(std::int64_t instanceId, DeviceSettingsRecord* settings,
                                                     std::optional<PendoError>* error) {
  const Recorder* recorder = find(instanceId, settings, error);
  if (recorder == nullptr) return 0;
  *settings = DeviceSettingsRecord{};
  settings->writeProtection = recorder->writeProtected ? 1 : 0;
  return 1;
}

}  // namespace lunvik
