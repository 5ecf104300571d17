#pragma once

#include <string>
#include <string_view>

namespace lunvik {

// What the disk service says of a file system and the drive it is on: enough to judge whether the agent may mount
// it to look for a recorder.
struct DiskFacts {
  std::string connectionBus;  // of the drive: "usb", "sdio", ...; empty without a drive
  bool removable = false;     // the drive or its media can be removed
  std::string idUsage;        // "filesystem", "crypto", ...
  std::string idType;         // "vfat", "exfat", "ext4", ...
  bool hintIgnore = false;
  bool hintSystem = false;
  bool mounted = false;  // mounted somewhere already
};

// Why a disk is or is not mounted by the agent. Recorders are removable USB disks with a FAT or exFAT file system;
// anything else is never touched.
enum class MountVerdict { kTry, kNotUsb, kNotRemovable, kNotFat, kHidden, kAlreadyMounted };

MountVerdict judgeDisk(const DiskFacts& facts);
// The reason for the log, in a few words.
std::string_view describe(MountVerdict verdict);

// What becomes of a disk once it has been mounted read-only and looked at.
enum class AfterLook { kUnmount, kKeepReadOnly, kRemountReadWrite };

// Only a recorder stays mounted, and writable only when its files are to be deleted after the download.
AfterLook decideAfterLook(bool holdsRecorder, bool deleteAfterDownload);

// Whether the file system mounted at root holds a recorder folder or a smart recorder's dictations folder.
bool holdsRecorderFolders(const std::string& root);

}  // namespace lunvik
