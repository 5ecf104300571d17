#include "pendoctrl/DockedRecorderLibrary.h"

#include <filesystem>
#include <string_view>

#include "common/Log.h"
#include "common/RecorderLayout.h"
#include "device/WriteProtection.h"

namespace lunvik {
namespace fs = std::filesystem;
namespace {

bool holdsDictationFolder(const std::string& volume) {
  std::error_code ec;
  for (fs::directory_iterator it(volume, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (isRecorderFolderName(it->path().filename().string()) && it->is_directory(typeError)) return true;
  }
  return false;
}

std::string folderName(const std::string& volume) {
  const std::string name = fs::path(volume).filename().string();
  return name.empty() ? volume : name;
}

void fail(std::optional<PendoError>* error, std::string description, std::int64_t instanceId) {
  if (error != nullptr) *error = PendoError{std::move(description), "instanceId = " + std::to_string(instanceId)};
}

}  // namespace

DockedRecorderLibrary::DockedRecorderLibrary(IVRXPendoCtrlDelegate& eventDelegate, const IMountTable& mountTable,
                                             IDeviceRegistry& registry, IMountMonitor& mountMonitor)
    : eventDelegate_(eventDelegate), mountTable_(mountTable), registry_(registry), scanner_(mountTable, registry) {
  mountObservation_ =
      mountMonitor.addObserver(kDidMountNotification, [this](const MountNotification& n) { onMounted(n); });
}

void DockedRecorderLibrary::onMounted(const MountNotification& notification) {
  const auto path = notification.userInfo.find(kDevicePathKey);
  if (path == notification.userInfo.end()) return;
  const std::string& volume = path->second;
  if (!holdsDictationFolder(volume)) return;
  const MountTableRead table = mountTable_.read();
  if (table.error) {
    LOG_ERROR("***VRXPendoCtrl: unable to read the mount table for {} in {}", volume, "onMounted");
    return;
  }
  // Of file systems stacked on one path, the one mounted last is the one seen there.
  const MountEntry* entry = nullptr;
  for (const auto& each : table.entries) {
    if (each.mountPath == volume) entry = &each;
  }
  if (entry == nullptr) return;  // already gone again
  if (scanner_.identify(*entry, "onMounted").verdict == VeyraDeviceScanner::Verdict::Recognised) return;

  Recorder recorder;
  recorder.name = registry_.usbProductName(entry->source).value_or(folderName(volume));
  recorder.writeProtected = isWriteProtected(*entry, registry_);
  const std::int64_t instanceId = ++lastInstanceId_;
  LOG_INFO("***VRXPendoCtrl: docked recorder {} \"{}\" at {}, write protection {} in {}", instanceId, recorder.name,
           volume, recorder.writeProtected ? "ON" : "OFF", "onMounted");
  recorders_.emplace(instanceId, std::move(recorder));
  eventDelegate_.onVolumeNameEvent({volume}, instanceId);
}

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
