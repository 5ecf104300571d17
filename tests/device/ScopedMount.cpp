/*
 * Creates real mounts for tests and undoes them when their owner goes out of scope. The factories
 * return an object in either case: it is marked as mounted on success and otherwise carries an
 * error text, so callers check before using the path. Image mounts go through external programs,
 * started without a shell and waited for.
 */
#include "ScopedMount.h"

#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

extern char** environ;

namespace lunvik::testing {

int runProgram(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  // The spawn call finds the end of the arguments by this null pointer.
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
  int status = 0;
  // A signal can interrupt the wait, which is then repeated so that the child is still reaped.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ScopedMount ScopedMount::tmpfs(const std::string& source, const std::string& mountPath) {
  ScopedMount mount(mountPath);
  if (::mount(source.c_str(), mountPath.c_str(), "tmpfs", 0, "size=1m") == 0) {
    mount.mounted_ = true;
  } else {
    mount.error_ = std::string("mount tmpfs: ") + std::strerror(errno);
  }
  return mount;
}

ScopedMount ScopedMount::ext4Image(const std::string& folder, const std::string& image, const std::string& mountPath,
                                   bool readOnly) {
  ScopedMount mount(mountPath);
  {
    // Resizing needs an existing file, so an empty one is created first and then grown to 8 << 20
    // = 8388608 bytes, the size mkfs.ext4 fills.
    std::FILE* f = std::fopen(image.c_str(), "wb");
    if (f) std::fclose(f);
  }
  std::error_code ec;
  std::filesystem::resize_file(image, 8 << 20, ec);
  if (ec || runProgram({"mkfs.ext4", "-q", "-F", "-d", folder, image}) != 0) {
    mount.error_ = "mkfs.ext4 failed";
    return mount;
  }
  if (runProgram({"mount", "-o", readOnly ? "loop,ro" : "loop", image, mountPath}) != 0) {
    mount.error_ = "mount -o loop failed";
    return mount;
  }
  mount.mounted_ = true;
  return mount;
}

// Clearing the source's flag leaves a single owner, so destroying the moved-from object does not
// unmount.
ScopedMount::ScopedMount(ScopedMount&& other) noexcept
    : mountPath_(std::move(other.mountPath_)),
      mounted_(std::exchange(other.mounted_, false)),
      error_(std::move(other.error_)) {}

ScopedMount::~ScopedMount() {
  // Detach at least, so that removing the test's folder never reaches into the mounted file system.
  if (mounted_ && !unmount()) ::umount2(mountPath_.c_str(), MNT_DETACH);
}

bool ScopedMount::unmount() {
  if (!mounted_) return true;
  // Without flags the kernel refuses while the mount is busy; the flag then stays set and the
  // destructor can still detach.
  if (::umount2(mountPath_.c_str(), 0) != 0) return false;
  mounted_ = false;
  return true;
}

}  // namespace lunvik::testing
