#include "device/RecorderDescription.h"

#include <filesystem>

#include "device/WriteProtection.h"

namespace lunvik {

RecorderIdentity describeRecorder(const std::string& root, const std::string& kind,
                                  const std::vector<MountEntry>& mounts, IDeviceRegistry& registry) {
  RecorderIdentity recorder{root, kind, "", "", root};
  std::error_code error;
  const std::filesystem::path real = std::filesystem::canonical(root, error);
  if (error) return recorder;
  // Known by where it is, not by where the command line was given it.
  recorder.mountPath = real.string();
  const MountEntry* entry = mountHolding(mounts, real.string());
  if (entry == nullptr) return recorder;
  const auto product = registry.usbProductName(entry->source);
  const auto serial = registry.usbSerialNumber(entry->source);
  // A folder on no USB device is a recorder of its own, known by its path.
  if (!product && !serial) return recorder;
  recorder.mountPath = entry->mountPath;
  recorder.name = product.value_or(std::filesystem::path(entry->mountPath).filename().string());
  recorder.usbSerial = serial.value_or("");
  return recorder;
}

}  // namespace lunvik
