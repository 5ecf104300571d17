// A FUSE file system for tests: a passthrough to a backing folder that flips one byte of every file whose name
// holds a given text (a copy's temporary name holds the name of its copy) on its way to storage, as a failing disk
// or cable would. With LUNVIK_CORRUPTFS_FAIL_READ=1 in its environment it instead fails the first read of each
// such file that asks for more than a header's bytes (a copy's), once, and answers every later one, as a recorder with
// a loose contact does. With LUNVIK_CORRUPTFS_HIDE_REMOVED_MS=N it does with every removed file what the FUSE library
// does with one removed before its daemon heard of its last close: renames it to a hidden name, and removes that
// N ms later, as that close arrives. Usage: lunvik_test_corruptfs BACKING MOUNTPOINT NAME [fuse options...]
#define FUSE_USE_VERSION 31

#include <dirent.h>
#include <fcntl.h>
#include <fuse3/fuse.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string backing;
std::string corrupted;
// The byte of the file that is flipped, within a dictation's audio, past its header.
constexpr off_t kFlippedByte = 2000;
bool failingReads = false;
int hideRemovedMs = 0;
int hiddenCount = 0;
constexpr size_t kHeaderReadBytes = 16 * 1024;
std::set<std::string> failedOnce;  // the files whose one failed read was given

std::string real(const char* path) { return backing + path; }

int result(int value) { return value < 0 ? -errno : value; }

bool isCorrupted(const char* path) {
  const char* name = std::strrchr(path, '/');
  return std::strstr(name == nullptr ? path : name + 1, corrupted.c_str()) != nullptr;
}

int doGetattr(const char* path, struct stat* status, fuse_file_info* info) {
  if (info != nullptr) return result(::fstat(static_cast<int>(info->fh), status));
  return result(::lstat(real(path).c_str(), status));
}

int doReaddir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*, fuse_readdir_flags) {
  DIR* folder = ::opendir(real(path).c_str());
  if (folder == nullptr) return -errno;
  while (const dirent* entry = ::readdir(folder)) fill(buffer, entry->d_name, nullptr, 0, fuse_fill_dir_flags{});
  ::closedir(folder);
  return 0;
}

int doOpen(const char* path, fuse_file_info* info) {
  const int fd = ::open(real(path).c_str(), info->flags & ~O_NOFOLLOW);
  if (fd < 0) return -errno;
  info->fh = static_cast<std::uint64_t>(fd);
  // Each read reaches this process, so the kernel's page cache cannot retry the failed one unseen.
  if (failingReads && isCorrupted(path)) info->direct_io = 1;
  return 0;
}

int doCreate(const char* path, mode_t mode, fuse_file_info* info) {
  const int fd = ::open(real(path).c_str(), info->flags | O_CREAT, mode);
  if (fd < 0) return -errno;
  info->fh = static_cast<std::uint64_t>(fd);
  return 0;
}

int doRead(const char* path, char* buffer, size_t size, off_t offset, fuse_file_info* info) {
  if (failingReads && size > kHeaderReadBytes && isCorrupted(path)) {
    if (failedOnce.insert(path).second) return -EIO;
  }
  return result(static_cast<int>(::pread(static_cast<int>(info->fh), buffer, size, offset)));
}

int doWrite(const char* path, const char* buffer, size_t size, off_t offset, fuse_file_info* info) {
  std::vector<char> bytes(buffer, buffer + size);
  if (isCorrupted(path) && offset <= kFlippedByte && kFlippedByte < offset + static_cast<off_t>(size)) {
    bytes[static_cast<std::size_t>(kFlippedByte - offset)] ^= 0x01;
  }
  return result(static_cast<int>(::pwrite(static_cast<int>(info->fh), bytes.data(), size, offset)));
}

int doRelease(const char*, fuse_file_info* info) { return result(::close(static_cast<int>(info->fh))); }
int doFsync(const char*, int, fuse_file_info* info) { return result(::fsync(static_cast<int>(info->fh))); }
int doUnlink(const char* path) {
  if (hideRemovedMs == 0) return result(::unlink(real(path).c_str()));
  const std::string file = real(path);
  const std::string hidden = file.substr(0, file.rfind('/') + 1) + ".fuse_hidden" + std::to_string(++hiddenCount);
  if (::rename(file.c_str(), hidden.c_str()) != 0) return -errno;
  std::thread([hidden] {
    std::this_thread::sleep_for(std::chrono::milliseconds(hideRemovedMs));
    ::unlink(hidden.c_str());
  }).detach();
  return 0;
}
int doMkdir(const char* path, mode_t mode) { return result(::mkdir(real(path).c_str(), mode)); }
int doRmdir(const char* path) { return result(::rmdir(real(path).c_str())); }
int doChmod(const char* path, mode_t mode, fuse_file_info*) { return result(::chmod(real(path).c_str(), mode)); }
int doTruncate(const char* path, off_t size, fuse_file_info* info) {
  if (info != nullptr) return result(::ftruncate(static_cast<int>(info->fh), size));
  return result(::truncate(real(path).c_str(), size));
}
int doRename(const char* from, const char* to, unsigned int flags) {
  return result(::renameat2(AT_FDCWD, real(from).c_str(), AT_FDCWD, real(to).c_str(), flags));
}
int doUtimens(const char* path, const struct timespec times[2], fuse_file_info*) {
  return result(::utimensat(AT_FDCWD, real(path).c_str(), times, AT_SYMLINK_NOFOLLOW));
}
int doStatfs(const char*, struct statvfs* status) { return result(::statvfs(backing.c_str(), status)); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s BACKING MOUNTPOINT NAME [fuse options...]\n", argv[0]);
    return 2;
  }
  backing = argv[1];
  corrupted = argv[3];
  const char* failRead = std::getenv("LUNVIK_CORRUPTFS_FAIL_READ");
  failingReads = failRead != nullptr && std::strcmp(failRead, "1") == 0;
  const char* hideRemoved = std::getenv("LUNVIK_CORRUPTFS_HIDE_REMOVED_MS");
  hideRemovedMs = hideRemoved != nullptr ? std::atoi(hideRemoved) : 0;
  fuse_operations operations{};
  operations.getattr = doGetattr;
  operations.readdir = doReaddir;
  operations.open = doOpen;
  operations.create = doCreate;
  operations.read = doRead;
  operations.write = doWrite;
  operations.release = doRelease;
  operations.fsync = doFsync;
  operations.unlink = doUnlink;
  operations.mkdir = doMkdir;
  operations.rmdir = doRmdir;
  operations.chmod = doChmod;
  operations.truncate = doTruncate;
  operations.rename = doRename;
  operations.utimens = doUtimens;
  operations.statfs = doStatfs;
  std::vector<char*> arguments = {argv[0], argv[2], const_cast<char*>("-f"), const_cast<char*>("-s")};
  for (int i = 4; i < argc; ++i) arguments.push_back(argv[i]);
  return fuse_main(static_cast<int>(arguments.size()), arguments.data(), &operations, nullptr);
}
