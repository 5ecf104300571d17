#pragma once

#include <string>
#include <vector>

namespace lunvik::testing {

// Runs a program found on PATH with the given arguments, without a shell; returns its exit status (-1 when it
// could not run).
int runProgram(const std::vector<std::string>& argv);

// A file system mounted by a test (needs root), unmounted at the latest when this ends.
class ScopedMount {
 public:
  // A tmpfs at mountPath with the given source name; check mounted() afterwards.
  static ScopedMount tmpfs(const std::string& source, const std::string& mountPath);
  // An ext4 image made from the contents of folder, mounted through a loop device.
  static ScopedMount ext4Image(const std::string& folder, const std::string& image, const std::string& mountPath,
                               bool readOnly);

  ScopedMount(ScopedMount&& other) noexcept;
  ScopedMount& operator=(ScopedMount&&) = delete;
  ScopedMount(const ScopedMount&) = delete;
  ~ScopedMount();

  bool mounted() const { return mounted_; }
  const std::string& error() const { return error_; }
  // Unmounts now; false when the kernel refuses.
  bool unmount();

 private:
  explicit ScopedMount(std::string mountPath) : mountPath_(std::move(mountPath)) {}

  std::string mountPath_;
  bool mounted_ = false;
  std::string error_;
};

}  // namespace lunvik::testing
