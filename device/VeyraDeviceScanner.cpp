#include "device/VeyraDeviceScanner.h"

#include <cstdint>
#include <utility>

#include "common/Log.h"
#include "common/PathText.h"

namespace lunvik {
namespace {

constexpr std::string_view kOperation = "getVeyraDeviceInfo";
constexpr std::string_view kExpectedName = "Norvane Veyra Media";
constexpr std::string_view kModelId = "VRX5300";
constexpr const char* kTypeVRX5300 = "Veyra VRX5300";
constexpr const char* kTypeVRX4300 = "Veyra VRX4300";

// Strict: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    std::size_t length;
    std::uint32_t code;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      code = lead & 0x07;
    } else {
      return false;
    }
    if (text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<std::uint8_t>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    static constexpr std::uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kMinimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// The expected name is plain ASCII, so comparing its length in bytes compares as many characters.
bool beginsWithExpectedName(std::string_view name) {
  return isValidUtf8(name) && startsWithIgnoringAsciiCase(name, kExpectedName);
}

}  // namespace

std::optional<VeyraDeviceInfo> VeyraDeviceScanner::getVeyraDeviceInfo() const {
  const MountTableRead table = mountTable_.read();
  if (table.error) {
    switch (*table.error) {
      case MountTableError::Count:
        LOG_ERROR("***Lunvik4Mac: unable to count mounted filesystems: getfsstat in {}", kOperation);
        break;
      case MountTableError::Allocate:
        LOG_ERROR("***Lunvik4Mac: unable to allocate statfs structs in {}", kOperation);
        break;
      case MountTableError::Fill:
        LOG_ERROR("***Lunvik4Mac: unable to getfsstat in {}", kOperation);
        break;
    }
    return std::nullopt;
  }
  if (const RegistryStatus status = registry_.status(); status.failure) {
    switch (*status.failure) {
      case RegistryFailure::Unreachable:
        LOG_ERROR("***Lunvik4Mac: could not create master port, err = {} in {}", status.code, kOperation);
        break;
      case RegistryFailure::NoUsbDescription:
        LOG_ERROR("***Lunvik4Mac: could not create matching dictionary, err = {} in {}", 0, kOperation);
        break;
      case RegistryFailure::UsbQueryFailed:
        LOG_ERROR("***Lunvik4Mac: could not find any matching services, err = {} in {}", status.code, kOperation);
        break;
    }
    return std::nullopt;
  }
  for (const MountEntry& entry : table.entries) {
    EntryResult result = identify(entry, kOperation);
    if (result.verdict == Verdict::ScanEnded) return std::nullopt;
    if (result.verdict == Verdict::Recognised) return VeyraDeviceInfo{entry.mountPath, std::move(result.deviceType)};
  }
  return std::nullopt;
}

VeyraDeviceScanner::EntryResult VeyraDeviceScanner::identify(const MountEntry& entry,
                                                             std::string_view operation) const {
  if (!isValidUtf8(entry.source)) return {};
  DiskRecord disk = registry_.diskBehind(entry.source);
  if (!disk.diskName) return {};
  if (!disk.describable) {
    LOG_ERROR("***VRXPendoCtrl: IOBSDNameMatching returned a NULL dictionary in {}", operation);
    return {Verdict::ScanEnded, {}};
  }
  if (!disk.registryName) return {};
  std::string name = std::move(*disk.registryName);
  // The registry hands out names through a fixed buffer and cuts longer ones; a path that does not fit fails.
  if (name.size() >= kRegistryNameSize) name.resize(kRegistryNameSize - 1);
  // The name decides alone whether the path matters, and a path costs a walk up the device tree.
  if (!beginsWithExpectedName(name)) return {};
  const auto path = registry_.registryPath(*disk.diskName);
  if (!path || path->size() >= kRegistryPathSize) return {};
  const bool isVRX5300 = isValidUtf8(*path) && path->find(kModelId) != std::string::npos;
  // A mount path that is not text cannot be handed on as one; such a volume is passed over.
  if (!isValidUtf8(entry.mountPath)) return {};
  return {Verdict::Recognised, isVRX5300 ? kTypeVRX5300 : kTypeVRX4300};
}

}  // namespace lunvik
