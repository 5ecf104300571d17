/*
 * Holds the decisions around a trial mount and does no mounting itself: judgeDisk decides
 * beforehand from the reported facts, then holdsRecorderFolders looks at the mounted volume, and
 * decideAfterLook turns that answer into the next step.
 */
#include "device/RecorderMountPolicy.h"

#include <filesystem>
#include <system_error>

#include "common/RecorderLayout.h"

namespace lunvik {

MountVerdict judgeDisk(const DiskFacts& facts) {
  // The first failed test names the verdict: a removable USB disk with ext4 gives kNotFat even if
  // it is mounted too.
  if (facts.connectionBus != "usb") return MountVerdict::kNotUsb;
  if (!facts.removable) return MountVerdict::kNotRemovable;
  if (facts.idUsage != "filesystem" || (facts.idType != "vfat" && facts.idType != "exfat")) {
    return MountVerdict::kNotFat;
  }
  if (facts.hintIgnore || facts.hintSystem) return MountVerdict::kHidden;
  // Tested last, so this verdict means the disk would otherwise have been tried.
  if (facts.mounted) return MountVerdict::kAlreadyMounted;
  return MountVerdict::kTry;
}

std::string_view describe(MountVerdict verdict) {
  switch (verdict) {
    case MountVerdict::kTry:
      return "a removable USB disk";
    case MountVerdict::kNotUsb:
      return "not on USB";
    case MountVerdict::kNotRemovable:
      return "not removable";
    case MountVerdict::kNotFat:
      return "not a FAT or exFAT file system";
    case MountVerdict::kHidden:
      return "hidden from the user";
    case MountVerdict::kAlreadyMounted:
      return "mounted already";
  }
  return "unknown";
}

AfterLook decideAfterLook(bool holdsRecorder, bool deleteAfterDownload) {
  // Without a recorder the delete setting has no influence.
  if (!holdsRecorder) return AfterLook::kUnmount;
  return deleteAfterDownload ? AfterLook::kRemountReadWrite : AfterLook::kKeepReadOnly;
}

bool holdsRecorderFolders(const std::string& root) {
  std::error_code error;
  // The error_code overload makes an unreadable path count as no folder instead of throwing; the
  // second test then still runs.
  return std::filesystem::is_directory(std::filesystem::path(root) / kSmartRecorderDictationsFolder, error) ||
         holdsRecorderFolder(root);
}

}  // namespace lunvik
