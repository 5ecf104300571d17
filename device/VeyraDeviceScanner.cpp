#include "device/VeyraDeviceScanner.h"

#include <cstdint>
#include <utility>

#include "common/Log.h"
#include "common/PathText.h"
#include "common/Utf8.h"

namespace lunvik {
namespace {

constexpr std::string_view kOperation = "getVeyraDeviceInfo";
// The vendor and model the recorder's storage tells (SCSI vendor "Norvane", model "Veyra").
constexpr std::string_view kExpectedName = "Norvane Veyra";
constexpr std::string_view kModelId = "VRX5300";
constexpr const char* kTypeVRX5300 = "Veyra VRX5300";
constexpr const char* kTypeVRX4300 = "Veyra VRX4300";

// The expected name is plain ASCII, so comparing its length in bytes compares as many characters.
bool beginsWithExpectedName(std::string_view name) {
  return utf8::isValid(name) && startsWithIgnoringAsciiCase(name, kExpectedName);
}

}  // namespace

std::optional<VeyraDeviceInfo> VeyraDeviceScanner::getVeyraDeviceInfo() const {
  const MountTableRead table = mountTable_.read();
  if (table.error) {
    switch (*table.error) {
      case MountTableError::Open:
        LOG_ERROR("***Lunvik: unable to count mounted filesystems: cannot open mountinfo in {}", kOperation);
        break;
      case MountTableError::Allocate:
        LOG_ERROR("***Lunvik: unable to allocate a libmount table in {}", kOperation);
        break;
      case MountTableError::Parse:
        LOG_ERROR("***Lunvik: unable to parse mountinfo in {}", kOperation);
        break;
    }
    return std::nullopt;
  }
  if (const RegistryStatus status = registry_.status(); status.failure) {
    switch (*status.failure) {
      case RegistryFailure::Unreachable:
        LOG_ERROR("***Lunvik: could not open sysfs, err = {} in {}", status.error, kOperation);
        break;
      case RegistryFailure::UsbUnlistable:
        LOG_ERROR("***Lunvik: could not list the USB devices in sysfs, err = {} in {}", status.error, kOperation);
        break;
    }
    return std::nullopt;
  }
  for (const MountEntry& entry : table.entries) {
    if (auto deviceType = identify(entry)) return VeyraDeviceInfo{entry.mountPath, std::move(*deviceType)};
  }
  return std::nullopt;
}

std::optional<std::string> VeyraDeviceScanner::identify(const MountEntry& entry) const {
  if (!utf8::isValid(entry.source)) return std::nullopt;
  const DiskRecord disk = registry_.diskBehind(entry.source);
  if (!disk.diskName || !disk.vendorAndModel) return std::nullopt;
  // The name decides alone whether the product matters, and a product costs a walk up the device tree.
  if (!beginsWithExpectedName(*disk.vendorAndModel)) return std::nullopt;
  const auto product = registry_.usbProductName(entry.source);
  if (!product) return std::nullopt;
  const bool isVRX5300 = utf8::isValid(*product) && product->find(kModelId) != std::string::npos;
  // A mount path that is not text cannot be handed on as one; such a volume is passed over.
  if (!utf8::isValid(entry.mountPath)) return std::nullopt;
  return isVRX5300 ? kTypeVRX5300 : kTypeVRX4300;
}

}  // namespace lunvik
