#include "support/ScopedMount.h"

#include <fcntl.h>
#include <linux/loop.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>
#include <utility>

#include "support/TempDir.h"

extern char** environ;

namespace lunvik::testing {

namespace {

pid_t spawnQuietly(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

bool waitForChild(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool runQuietly(const std::vector<std::string>& argv) {
  const pid_t pid = spawnQuietly(argv);
  return pid > 0 && waitForChild(pid);
}

bool isMountPoint(const std::string& path) {
  struct stat self {};
  struct stat parent {};
  return ::stat(path.c_str(), &self) == 0 && ::stat((path + "/..").c_str(), &parent) == 0 &&
         self.st_dev != parent.st_dev;
}

bool programOnPath(const char* name) {
  return runProgram({"sh", "-c", std::string("command -v ") + name + " >/dev/null"}) == 0;
}

bool makeImageFile(const std::string& image, std::uintmax_t bytes) {
  std::error_code ec;
  std::filesystem::remove(image, ec);
  if (std::FILE* f = std::fopen(image.c_str(), "wb")) std::fclose(f);
  std::filesystem::resize_file(image, bytes, ec);
  return !ec;
}

// A free loop device over the image that clears itself once its last user (the mount, the FUSE daemon, fd) lets
// go. The descriptor returned keeps it until then.
int attachLoop(const std::string& image, std::string& device, std::string& error) {
  const int control = ::open("/dev/loop-control", O_RDWR | O_CLOEXEC);
  if (control < 0) {
    error = std::string("open /dev/loop-control: ") + std::strerror(errno);
    return -1;
  }
  const int file = ::open(image.c_str(), O_RDWR | O_CLOEXEC);
  int result = -1;
  // Another test may take the free device between the question and the claim.
  for (int attempt = 0; attempt < 64 && result < 0 && file >= 0; ++attempt) {
    const int number = ::ioctl(control, LOOP_CTL_GET_FREE);
    if (number < 0) break;
    const std::string path = "/dev/loop" + std::to_string(number);
    const int loop = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (loop < 0) continue;
    struct loop_config config {};
    config.fd = static_cast<std::uint32_t>(file);
    config.info.lo_flags = LO_FLAGS_AUTOCLEAR;
    if (::ioctl(loop, LOOP_CONFIGURE, &config) == 0) {
      device = path;
      result = loop;
    } else {
      ::close(loop);
    }
  }
  if (result < 0) error = std::string("no loop device: ") + std::strerror(errno);
  if (file >= 0) ::close(file);
  ::close(control);
  return result;
}

// Entry by entry, with the files' modification times: the FUSE file systems take no times for their root.
bool copyTree(const std::filesystem::path& from, const std::filesystem::path& to) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(from, ec)) {
    const fs::path target = to / entry.path().filename();
    if (entry.is_directory()) {
      if (!fs::create_directory(target, ec) || !copyTree(entry.path(), target)) return false;
      continue;
    }
    struct stat st {};
    if (::stat(entry.path().c_str(), &st) != 0) return false;
    // Plain writes: fusefat takes no copy_file_range or sendfile.
    const std::string bytes = readFile(entry.path());
    std::FILE* out = std::fopen(target.c_str(), "wb");
    if (out == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (std::fclose(out) != 0 || !written) return false;
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (::utimensat(AT_FDCWD, target.c_str(), times, 0) != 0) return false;
  }
  return !ec;
}

}  // namespace

int runProgram(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const char* fileSystemName(FileSystem fileSystem) {
  switch (fileSystem) {
    case FileSystem::kExt4:
      return "ext4";
    case FileSystem::kFat32:
      return "FAT32";
    case FileSystem::kExfat:
      return "exFAT";
  }
  return "?";
}

bool fileSystemAvailable(FileSystem fileSystem) {
  if (::geteuid() != 0) return false;
  switch (fileSystem) {
    case FileSystem::kExt4:
      return programOnPath("mkfs.ext4");
    case FileSystem::kFat32:
      return programOnPath("mkfs.vfat") && programOnPath("fusefat") && ::access("/dev/fuse", R_OK | W_OK) == 0;
    case FileSystem::kExfat:
      return programOnPath("mkfs.exfat") && programOnPath("mount.exfat-fuse") &&
             ::access("/dev/fuse", R_OK | W_OK) == 0;
  }
  return false;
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
  return ScopedMount::image(FileSystem::kExt4, folder, image, mountPath, readOnly);
}

bool ScopedMount::mountDevice(FileSystem fileSystem, bool readOnly) {
  if (fileSystem == FileSystem::kExt4) {
    if (::mount(device_.c_str(), mountPath_.c_str(), "ext4", readOnly ? MS_RDONLY : 0, nullptr) != 0) {
      error_ = std::string("mount ext4: ") + std::strerror(errno);
      return false;
    }
    mounted_ = true;
    return true;
  }
  // The daemon runs in the foreground as this process's child, so that unmounting can wait for it to have written
  // everything back and let go of the device.
  std::vector<std::string> argv;
  if (fileSystem == FileSystem::kFat32) {
    argv = {"fusefat", "-f", "-o", readOnly ? "ro" : "rw+", device_, mountPath_};
  } else {
    argv = {"mount.exfat-fuse", "-d", "-o", readOnly ? "ro" : "rw", device_, mountPath_};
  }
  daemon_ = spawnQuietly(argv);
  if (daemon_ < 0) {
    error_ = std::string("could not start ") + argv[0];
    return false;
  }
  for (int waited = 0; waited < 1000; ++waited) {
    if (isMountPoint(mountPath_)) {
      mounted_ = true;
      return true;
    }
    int status = 0;
    if (waitpid(daemon_, &status, WNOHANG) == daemon_) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  error_ = argv[0] + " did not mount " + device_;
  ::kill(daemon_, SIGKILL);
  waitpid(daemon_, nullptr, 0);
  daemon_ = -1;
  return false;
}

ScopedMount ScopedMount::image(FileSystem fileSystem, const std::string& folder, const std::string& image,
                               const std::string& mountPath, bool readOnly) {
  ScopedMount mount(mountPath);
  mount.image_ = image;
  // FAT32 needs 65525 clusters at the least.
  const std::uintmax_t bytes = fileSystem == FileSystem::kFat32 ? (40u << 20) : (16u << 20);
  if (!makeImageFile(image, bytes)) {
    mount.error_ = "could not make " + image;
    return mount;
  }
  const bool hasContent = !std::filesystem::is_empty(folder);
  int made = -1;
  switch (fileSystem) {
    case FileSystem::kExt4:
      made = runQuietly({"mkfs.ext4", "-q", "-F", "-d", folder, image}) ? 0 : 1;
      break;
    case FileSystem::kFat32:
      // No label: fusefat would show it as a file.
      made = runQuietly({"mkfs.vfat", "-F", "32", image}) ? 0 : 1;
      break;
    case FileSystem::kExfat:
      made = runQuietly({"mkfs.exfat", "-L", "RECORDER", image}) ? 0 : 1;
      break;
  }
  if (made != 0) {
    mount.error_ = std::string("mkfs failed for ") + fileSystemName(fileSystem);
    return mount;
  }
  mount.loop_.reset(attachLoop(image, mount.device_, mount.error_));
  if (!mount.loop_.valid()) return mount;
  if (fileSystem != FileSystem::kExt4 && hasContent) {
    // Filled out of sight, by a child in a mount namespace of its own: an agent watching this namespace's mounts
    // must see the recorder only once it is whole.
    const pid_t filler = ::fork();
    if (filler == 0) {
      if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(2);
      ScopedMount fill(mountPath);
      fill.device_ = mount.device_;
      if (!fill.mountDevice(fileSystem, false)) _exit(3);
      const bool copied = copyTree(folder, mountPath);
      _exit(fill.unmount() && copied ? 0 : 1);
    }
    if (filler < 0 || !waitForChild(filler)) {
      mount.error_ = "could not fill the image";
      return mount;
    }
  }
  mount.mountDevice(fileSystem, readOnly);
  return mount;
}

ScopedMount ScopedMount::existingImage(FileSystem fileSystem, const std::string& image, const std::string& mountPath,
                                       bool readOnly) {
  ScopedMount mount(mountPath);
  mount.image_ = image;
  mount.loop_.reset(attachLoop(image, mount.device_, mount.error_));
  if (mount.loop_.valid()) mount.mountDevice(fileSystem, readOnly);
  return mount;
}

ScopedMount::ScopedMount(ScopedMount&& other) noexcept
    : mountPath_(std::move(other.mountPath_)),
      image_(std::move(other.image_)),
      device_(std::move(other.device_)),
      loop_(std::move(other.loop_)),
      daemon_(std::exchange(other.daemon_, -1)),
      mounted_(std::exchange(other.mounted_, false)),
      error_(std::move(other.error_)) {}

ScopedMount::~ScopedMount() {
  // Detach at least, so that removing the test's folder never reaches into the mounted file system.
  if (mounted_ && !unmount()) detach();
  if (daemon_ > 0) {
    ::kill(daemon_, SIGTERM);
    waitpid(daemon_, nullptr, 0);
  }
}

bool ScopedMount::unmount() {
  if (!mounted_) return true;
  if (::umount2(mountPath_.c_str(), 0) != 0) return false;
  mounted_ = false;
  if (daemon_ > 0) {
    waitForChild(daemon_);
    daemon_ = -1;
  }
  return true;
}

bool ScopedMount::detach() {
  if (!mounted_) return true;
  if (::umount2(mountPath_.c_str(), MNT_DETACH) != 0) return false;
  mounted_ = false;
  return true;
}

bool ScopedMount::pull() {
  if (!loop_.valid()) return false;
  // The device shrinks to nothing with its queue drained first, so that reads already under way answer with the
  // image's bytes and every later one fails, as with a device that is gone. Cutting the image first instead gave
  // reads in flight zeros, which no real recorder gives.
  struct stat image {};
  loop_info64 info{};
  if (::stat(image_.c_str(), &image) != 0 || ::ioctl(loop_.get(), LOOP_GET_STATUS64, &info) != 0) return false;
  info.lo_offset = static_cast<std::uint64_t>(image.st_size);
  if (::ioctl(loop_.get(), LOOP_SET_STATUS64, &info) != 0 || ::truncate(image_.c_str(), 0) != 0) return false;
  // A FUSE daemon answers from what it holds in its own memory, directories and even file contents (fusefat), which
  // no cache drop reaches; gone with its device, it answers nothing, and the kernel fails every later request.
  if (daemon_ > 0) {
    ::kill(daemon_, SIGKILL);
    static_cast<void>(waitForChild(daemon_));
    daemon_ = -1;
  }
  // What was read before is still cached; a pulled recorder has none of it.
  ::sync();
  if (std::FILE* caches = std::fopen("/proc/sys/vm/drop_caches", "w")) {
    std::fputs("3", caches);
    std::fclose(caches);
  }
  return true;
}

}  // namespace lunvik::testing
