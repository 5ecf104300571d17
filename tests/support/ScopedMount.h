#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "common/UniqueFd.h"

namespace lunvik::testing {

// Runs a program found on PATH with the given arguments, without a shell; returns its exit status (-1 when it
// could not run).
int runProgram(const std::vector<std::string>& argv);

// The file systems a recorder or a download folder is tested on. This kernel has only ext4 of them; FAT32 and exFAT
// are served by their FUSE implementations, as on a machine whose kernel lacks them.
enum class FileSystem { kExt4, kFat32, kExfat };

const char* fileSystemName(FileSystem fileSystem);
// Whether this machine has the tools to make and mount it (root is needed in any case).
bool fileSystemAvailable(FileSystem fileSystem);

// A file system mounted by a test (needs root), unmounted at the latest when this ends.
class ScopedMount {
 public:
  // A tmpfs at mountPath with the given source name; check mounted() afterwards.
  static ScopedMount tmpfs(const std::string& source, const std::string& mountPath);
  // An ext4 image made from the contents of folder, mounted through a loop device.
  static ScopedMount ext4Image(const std::string& folder, const std::string& image, const std::string& mountPath,
                               bool readOnly);
  // An image of the given file system holding a copy of folder (modification times kept), on a loop device of its
  // own, mounted at mountPath. An empty folder gives an empty file system.
  static ScopedMount image(FileSystem fileSystem, const std::string& folder, const std::string& image,
                           const std::string& mountPath, bool readOnly);
  // An image as it stands (a copy of another one's image is that disk as a power cut would have left it), on a loop
  // device of its own, mounted at mountPath.
  static ScopedMount existingImage(FileSystem fileSystem, const std::string& image, const std::string& mountPath,
                                   bool readOnly);

  ScopedMount(ScopedMount&& other) noexcept;
  ScopedMount& operator=(ScopedMount&&) = delete;
  ScopedMount(const ScopedMount&) = delete;
  ~ScopedMount();

  bool mounted() const { return mounted_; }
  const std::string& error() const { return error_; }
  // The loop device under the mount, empty for a tmpfs.
  const std::string& device() const { return device_; }
  // Unmounts now; false when the kernel refuses.
  bool unmount();
  // Detaches the mount from its path as a desktop does when a recorder goes away; what is open stays usable.
  bool detach();
  // The recorder is pulled out: its image shrinks to nothing and the loop device learns of it, so that every later
  // read and write of the mounted file system fails (EIO on ext4; ENOTCONN through FUSE, whose daemon ends with its
  // device). The mount stays until unmounted.
  bool pull();

 private:
  explicit ScopedMount(std::string mountPath) : mountPath_(std::move(mountPath)) {}
  bool mountDevice(FileSystem fileSystem, bool readOnly);

  std::string mountPath_;
  std::string image_;
  std::string device_;
  UniqueFd loop_;
  pid_t daemon_ = -1;
  bool mounted_ = false;
  std::string error_;
};

}  // namespace lunvik::testing
