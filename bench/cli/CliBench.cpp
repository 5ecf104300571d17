// Times lunvik-download against the tool a user would otherwise reach for, on the same trees, side by side:
// fresh copies (cp -r --preserve=timestamps), re-runs into a folder that already holds everything (rsync -rt's no-op
// run), downloads that delete the originals (cp + sync + rm) and a cold-cache run from a read-only ext4 image.
// Each tool runs as its own process, the tools alternating; wall time is the median of the repeats, peak RSS comes
// from wait4.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/ExecArguments.h"

namespace {

using lunvik::testing::ExecArguments;

namespace fs = std::filesystem;

struct Measure {
  double seconds = 0;
  long peakRssKb = 0;
};

struct Options {
  std::string program;
  std::string work;
  int repeats = 3;
  bool verbose = false;
  double scale = 1.0;  // below 1 for a quick look: fewer and smaller files
};

// Runs a command with stdout sent to a file (or /dev/null) and returns its wall time and peak RSS.
// cgroupProcs, when given, is the file through which the command joins a control group before it starts.
Measure runCommand(const std::vector<std::string>& command, const std::map<std::string, std::string>& env,
                   const std::string& stdoutFile = "/dev/null", const std::string& cgroupProcs = "") {
  const ExecArguments exec(command, env);

  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int out = ::open(stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int devNull = ::open("/dev/null", O_WRONLY);
    if (out < 0 || devNull < 0 || ::dup2(out, 1) < 0 || ::dup2(devNull, 2) < 0) ::_exit(126);
    if (!cgroupProcs.empty()) {
      const int procs = ::open(cgroupProcs.c_str(), O_WRONLY);
      const std::string pid = std::to_string(::getpid());
      if (procs < 0 || ::write(procs, pid.data(), pid.size()) != static_cast<ssize_t>(pid.size())) ::_exit(125);
      ::close(procs);
    }
    ::execvpe(exec.argv()[0], exec.argv(), exec.envp());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid) throw std::runtime_error("wait4 failed");
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(command[0] + " failed with status " + std::to_string(WEXITSTATUS(status)));
  }
  return {std::chrono::duration<double>(end - start).count(), usage.ru_maxrss};
}

// Dictation-like files: a Norvane DSS header marked EOL, then bytes that differ from file to file.
void writeDictation(const fs::path& path, std::size_t size, std::uint64_t seed) {
  static std::vector<char> block(1 << 20);
  std::uint64_t x = seed * 0x9E3779B97F4A7C15ULL + 1;
  for (std::size_t i = 0; i + 8 <= block.size(); i += 8) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    std::memcpy(&block[i], &x, 8);
  }
  std::ofstream out(path, std::ios::binary);
  for (std::size_t written = 0; written < size;) {
    const std::size_t n = std::min(block.size(), size - written);
    if (written == 0) {
      std::vector<char> header(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n));
      std::fill(header.begin(), header.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(n, 1024)), 0);
      header[0] = 2;
      header[8] = 3;
      out.write(header.data(), static_cast<std::streamsize>(n));
    } else {
      out.write(block.data(), static_cast<std::streamsize>(n));
    }
    written += n;
  }
  out.close();
  const timespec times[2] = {{1600000000, 0}, {1600000000, static_cast<long>(seed % 1000000000)}};
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// Files spread evenly over the root and DSS_FLDA to DSS_FLDC.
void makeTree(const fs::path& root, int files, std::size_t size) {
  fs::remove_all(root);
  const char* folders[] = {"", "DSS_FLDA", "DSS_FLDB", "DSS_FLDC"};
  for (const char* folder : folders) fs::create_directories(root / folder);
  for (int i = 0; i < files; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "DICT%04d.DSS", i);
    writeDictation(root / folders[i % 4] / name, size, static_cast<std::uint64_t>(i) + size);
  }
}

// A recorder's dictations: 100 to 800 KB each, in one folder, as a day's recordings lie in DSS_FLDA.
void makeRecorderTree(const fs::path& root, int files) {
  fs::remove_all(root);
  fs::create_directories(root / "DSS_FLDA");
  std::uint64_t x = 88172645463325252ULL;
  for (int i = 0; i < files; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    char name[32];
    std::snprintf(name, sizeof name, "DICT%04d.DSS", i);
    writeDictation(root / "DSS_FLDA" / name, (100 + x % 701) * 1024, static_cast<std::uint64_t>(i) + 7);
  }
}

std::size_t countFiles(const fs::path& root) {
  std::size_t n = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) n += entry.is_regular_file();
  return n;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void run(const std::string& shellCommand) {
  if (std::system(shellCommand.c_str()) != 0) throw std::runtime_error("failed: " + shellCommand);
}

void dropCaches() {
  ::sync();
  std::ofstream("/proc/sys/vm/drop_caches") << "3\n";
}

// One contender of a row: how to prepare its run (untimed) and the command that is timed.
struct Contender {
  std::string name;
  std::function<void()> prepare;
  std::function<Measure()> timed;
  std::function<void()> check;  // after the run: throws when the tool did not do the job
};

struct Row {
  std::string label;
  std::size_t files = 0;
  std::vector<std::string> names;
  std::vector<double> seconds;
  std::vector<long> rssKb;
  double target = 0;  // at most this ratio of lunvik-download to the last contender; 0: none
  // The contender that does only what the row's rule demands of any tool: a target below its ratio cannot be met.
  std::optional<std::size_t> floor;
};

// The least that naming no copy before its bytes are on stable storage costs: every file of the tree into an
// unnamed file of its folder, one syncfs for them all (or for as many as the descriptor limit lets stay open), then
// every name. A tool that flushes in bounded batches, as lunvik-download must to bound what it holds open, pays more.
int floorCopy(const fs::path& src, const fs::path& dst) {
  rlimit limit{};
  std::size_t open = 1024;
  if (::getrlimit(RLIMIT_NOFILE, &limit) == 0) {
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
    open = static_cast<std::size_t>(limit.rlim_cur) - 64;
  }
  struct Unnamed {
    int fd;
    fs::path name;
  };
  std::vector<Unnamed> copies;
  const auto flushAndName = [&copies] {
    if (copies.empty()) return true;
    if (::syncfs(copies.front().fd) != 0) return false;
    for (const Unnamed& copy : copies) {
      const std::string self = "/proc/self/fd/" + std::to_string(copy.fd);
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, copy.name.c_str(), AT_SYMLINK_FOLLOW) != 0) return false;
      ::close(copy.fd);
    }
    copies.clear();
    return true;
  };
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const fs::path target = dst / fs::relative(entry.path(), src);
    if (entry.is_directory()) {
      fs::create_directories(target);
      continue;
    }
    if (copies.size() >= open && !flushAndName()) return 1;
    const int in = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    const int out = ::open(target.parent_path().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    if (in < 0 || out < 0 || ::fstat(in, &status) != 0) return 1;
    for (off_t left = status.st_size; left > 0;) {
      const ssize_t moved = ::copy_file_range(in, nullptr, out, nullptr, static_cast<std::size_t>(left), 0);
      if (moved <= 0) return 1;
      left -= moved;
    }
    const timespec times[2] = {status.st_atim, status.st_mtim};
    if (::futimens(out, times) != 0) return 1;
    ::close(in);
    copies.push_back({out, target});
  }
  return flushAndName() ? 0 : 1;
}

class Bench {
 public:
  explicit Bench(Options options) : o_(std::move(options)) {
    env_ = {{"HOME", o_.work + "/home"},
            {"XDG_CONFIG_HOME", o_.work + "/home/config"},
            {"XDG_STATE_HOME", o_.work + "/home/state"},
            {"LC_ALL", "C"}};
    fs::create_directories(o_.work + "/home");
  }

  fs::path at(const std::string& name) const { return fs::path(o_.work) / name; }

  // verify: with remove, each copy is read back and compared before its original goes.
  Measure lunvik(const fs::path& src, const fs::path& dst, std::size_t files, bool fresh, bool remove,
                 bool verify = false, const std::map<std::string, std::string>* env = nullptr) {
    std::vector<std::string> command = {o_.program, "--mode", "all",  "--subfolders", "none",
                                        "--quiet",  "--json", "--to", dst.string()};
    if (remove) command.push_back("--delete");
    if (remove && !verify) command.push_back("--no-verify");
    command.push_back(src.string());
    const std::string result = o_.work + "/result.json";
    const Measure m = runCommand(command, env != nullptr ? *env : env_, result, cgroupProcs_);
    std::ifstream in(result);
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string want = (fresh ? "\"copied\":" : "\"duplicates\":") + std::to_string(files) + ",";
    if (json.find(want) == std::string::npos) throw std::runtime_error("lunvik-download reported " + json);
    return m;
  }

  Measure cp(const fs::path& src, const fs::path& dst) {
    return runCommand({"cp", "-r", "--preserve=timestamps", src.string() + "/.", dst.string()}, env_, "/dev/null",
                      cgroupProcs_);
  }

  static std::function<void()> expectFiles(const fs::path& dst, std::size_t files) {
    return [dst, files] {
      if (countFiles(dst) != files) throw std::runtime_error("a tool left an incomplete copy in " + dst.string());
    };
  }
  static std::function<void()> emptyFolder(const fs::path& dst) {
    return [dst] {
      fs::remove_all(dst);
      fs::create_directories(dst);
      ::sync();
    };
  }

  // Fresh copies of a tree into an empty folder.
  Row fresh(const std::string& label, const fs::path& src, std::size_t files, double target) {
    const fs::path dst = at("dst");
    Row row = measure(
        {label, files, {}, {}, {}, target, std::nullopt},
        {{"lunvik-download", emptyFolder(dst), [=, this] { return lunvik(src, dst, files, true, false); },
          expectFiles(dst, files)},
         {"flushed, then named", emptyFolder(dst),
          [=, this] {
            return runCommand({self_, "--floor-copy", src.string(), dst.string()}, env_);
          },
          expectFiles(dst, files)},
         // Every copy of lunvik-download is flushed before it is named: what that costs beside cp.
         {"cp -r + sync", emptyFolder(dst),
          [=, this] {
            return runCommand(
                {"sh", "-c", "cp -r --preserve=timestamps \"$0\"/. \"$1\" && sync", src.string(), dst.string()}, env_);
          },
          expectFiles(dst, files)},
         {"cp -r", emptyFolder(dst), [=, this] { return cp(src, dst); }, expectFiles(dst, files)}});
    row.floor = 1;
    return row;
  }

  // Fresh copies with the download history and without: a new history each run, against one whose folder cannot be
  // made (a file stands at its place), which lunvik-download warns of and then downloads without.
  Row history(const std::string& label, const fs::path& src, std::size_t files, double target) {
    const fs::path dst = at("dst");
    const fs::path with = at("history-data");
    const fs::path without = at("no-history-data");
    fs::create_directories(without);
    std::ofstream(without / "lunvik") << "not a folder\n";
    auto withEnv = env_;
    withEnv["XDG_DATA_HOME"] = with.string();
    auto withoutEnv = env_;
    withoutEnv["XDG_DATA_HOME"] = without.string();
    const auto prepareWith = [=] {
      fs::remove_all(with);
      emptyFolder(dst)();
    };
    return measure(
        {label, files, {}, {}, {}, target, std::nullopt},
        {{"lunvik-download (history)", prepareWith,
          [=, this] { return lunvik(src, dst, files, true, false, false, &withEnv); }, expectFiles(dst, files)},
         {"lunvik-download (none)", emptyFolder(dst),
          [=, this] { return lunvik(src, dst, files, true, false, false, &withoutEnv); }, expectFiles(dst, files)}});
  }

  // Everything already there: each tool finds its own earlier copy.
  Row rerun(const std::string& label, const fs::path& src, std::size_t files, double target) {
    const fs::path mine = at("dst-lunvik");
    const fs::path theirs = at("dst-rsync");
    emptyFolder(mine)();
    emptyFolder(theirs)();
    lunvik(src, mine, files, true, false);
    runCommand({"rsync", "-rt", src.string() + "/", theirs.string() + "/"}, env_);
    // What the re-run costs without its history rows (one a file, which rsync does not write).
    const fs::path without = at("no-history-data");
    fs::create_directories(without);
    std::ofstream(without / "lunvik") << "not a folder\n";
    auto withoutEnv = env_;
    withoutEnv["XDG_DATA_HOME"] = without.string();
    return measure(
        {label, files, {}, {}, {}, target, std::nullopt},
        {{"lunvik-download", ::sync, [=, this] { return lunvik(src, mine, files, false, false); },
          expectFiles(mine, files)},
         {"lunvik-download (no history)", ::sync,
          [=, this] { return lunvik(src, mine, files, false, false, false, &withoutEnv); }, expectFiles(mine, files)},
         {"rsync -rt", ::sync,
          [=, this] {
            return runCommand({"rsync", "-rt", src.string() + "/", theirs.string() + "/"}, env_);
          },
          expectFiles(theirs, files)}});
  }

  // Downloads that delete the originals, each from a fresh copy of the tree, against keeping them and against what
  // a careful user would do by hand.
  // dstFolder, when given, is the download folder (the root of a FUSE mount, say), emptied before each run.
  Row deleting(const std::string& label, const fs::path& tree, std::size_t files, double target,
               const fs::path& dstFolder = {}) {
    const fs::path src = at("src-delete");
    const fs::path dst = dstFolder.empty() ? at("dst") : dstFolder;
    const auto prepare = [=] {
      fs::remove_all(src);
      run("cp -a '" + tree.string() + "' '" + src.string() + "'");
      if (dstFolder.empty()) {
        emptyFolder(dst)();
      } else {
        for (const auto& entry : fs::directory_iterator(dst)) fs::remove_all(entry.path());
        ::sync();
      }
    };
    const auto emptied = [=] {
      expectFiles(dst, files)();
      if (countFiles(src) != 0) throw std::runtime_error("originals left in " + src.string());
    };
    return measure({label, files, {}, {}, {}, target, std::nullopt},
                   {{"lunvik-download --delete --no-verify", prepare,
                     [=, this] { return lunvik(src, dst, files, true, true); }, emptied},
                    {"lunvik-download (keep)", prepare, [=, this] { return lunvik(src, dst, files, true, false); },
                     expectFiles(dst, files)},
                    {"cp + sync + rm", prepare,
                     [=, this] {
                       return runCommand({"sh", "-c",
                                          // Entry by entry into a mount's root: fusefat takes no times for its root.
                                          std::string("cp -r --preserve=timestamps ") +
                                              (dstFolder.empty() ? "\"$0\"/." : "\"$0\"/*") +
                                              " \"$1\" && sync && find \"$0\" -type f -delete",
                                          src.string(), dst.string()},
                                         env_);
                     },
                     emptied}});
  }

  // --delete into a FAT32 image through fusefat, or an exFAT one through exfat-fuse (the kernel here has neither),
  // against cp + sync + rm into it.
  Row deletingIntoFuse(const std::string& label, const fs::path& tree, std::size_t files, bool exfat) {
    const fs::path image = at("fuse-dst.img");
    const fs::path mount = at("fuse-dst");
    fs::create_directories(mount);
    run("truncate -s 512M '" + image.string() + "'");
    std::string loop;
    if (exfat) {
      // exfat-fuse takes a block device only.
      run("mkfs.exfat '" + image.string() + "' >/dev/null");
      loop = capture("losetup -f --show '" + image.string() + "'");
      if (loop.empty()) throw std::runtime_error("no loop device for " + image.string());
      run("mount.exfat-fuse '" + loop + "' '" + mount.string() + "' >/dev/null");
    } else {
      run("mkfs.vfat -F 32 '" + image.string() + "' >/dev/null && fusefat -o rw+ '" + image.string() + "' '" +
          mount.string() + "' >/dev/null");
    }
    const auto unmount = [&] {
      run("umount '" + mount.string() + "'");
      // The daemon lets go of the device once it has written everything back.
      for (int i = 0; !loop.empty() && i < 200 && std::system(("losetup -d " + loop + " 2>/dev/null").c_str()) != 0;
           ++i) {
        ::usleep(50000);
      }
    };
    Row row;
    try {
      row = deleting(label, tree, files, 0, mount);
    } catch (...) {
      unmount();
      throw;
    }
    unmount();
    fs::remove(image);
    return row;
  }

  // Downloads that delete the originals only once each copy, read back from its storage, is proven the recording,
  // against deleting unchecked and against doing it by hand.
  Row verified(const std::string& label, const fs::path& tree, std::size_t files, double target) {
    const fs::path src = at("src-delete");
    const fs::path dst = at("dst");
    const auto prepare = [=] {
      fs::remove_all(src);
      run("cp -a '" + tree.string() + "' '" + src.string() + "'");
      emptyFolder(dst)();
    };
    const auto emptied = [=] {
      expectFiles(dst, files)();
      if (countFiles(src) != 0) throw std::runtime_error("originals left in " + src.string());
    };
    return measure({label, files, {}, {}, {}, target, std::nullopt},
                   {{"lunvik-download --delete", prepare,
                     [=, this] { return lunvik(src, dst, files, true, true, true); }, emptied},
                    {"  ... --no-verify", prepare, [=, this] { return lunvik(src, dst, files, true, true); }, emptied},
                    {"cp + sync + rm", prepare,
                     [=, this] {
                       return runCommand({"sh", "-c",
                                          "cp -r --preserve=timestamps \"$0\"/. \"$1\" && sync && find \"$0\" "
                                          "-type f -delete",
                                          src.string(), dst.string()},
                                         env_);
                     },
                     emptied}});
  }

  // From a read-only ext4 image on a loop device, with every cache dropped before each run.
  // readBytesPerSecond, when not 0, limits how fast the image is read, as a recorder's storage would.
  Row cold(const std::string& label, const fs::path& tree, std::size_t files, double target,
           std::uint64_t readBytesPerSecond = 0) {
    const fs::path image = at("cold.img");
    const fs::path mount = at("cold-mnt");
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(tree))
      bytes += entry.is_regular_file() ? entry.file_size() : 0;
    fs::create_directories(mount);
    run("truncate -s " + std::to_string(bytes * 2 + (64 << 20)) + " '" + image.string() + "'");
    run("mkfs.ext4 -q -F -d '" + tree.string() + "' '" + image.string() + "'");
    run("mount -o loop,ro '" + image.string() + "' '" + mount.string() + "'");
    if (readBytesPerSecond != 0 && !throttleReads(mount, readBytesPerSecond)) {
      run("umount '" + mount.string() + "'");
      fs::remove(image);
      std::printf("No control group to limit reads with: no %s row.\n", label.c_str());
      return {};
    }
    const fs::path dst = at("dst");
    const auto prepare = [=] {
      emptyFolder(dst)();
      dropCaches();
    };
    Row row;
    try {
      row = measure({label, files, {}, {}, {}, target, std::nullopt},
                    {{"lunvik-download", prepare, [=, this] { return lunvik(mount, dst, files, true, false); },
                      expectFiles(dst, files)},
                     {"cp -r", prepare, [=, this] { return cp(mount, dst); }, expectFiles(dst, files)}});
    } catch (...) {
      unthrottle();
      run("umount '" + mount.string() + "'");
      throw;
    }
    unthrottle();
    run("umount '" + mount.string() + "'");
    fs::remove(image);
    return row;
  }

  // A recorder's storage: a FAT32 image through fusefat on a loop device whose reads the fusefat daemon (it does
  // them) makes at most 30 MB/s and 500 a second. Each run gets a fresh copy of the image with every cache dropped;
  // lunvik-download deletes what it downloads and checks each copy first, against cat reading every file once.
  Row recorderAtItsLimit(const std::string& label, const fs::path& tree, std::size_t files, double target) {
    const fs::path pristine = at("recorder.img");
    const fs::path image = at("recorder-run.img");
    const fs::path mount = at("recorder");
    const fs::path dst = at("dst");
    const fs::path v1 = "/sys/fs/cgroup/blkio";
    if (!fs::exists(v1 / "blkio.throttle.read_iops_device")) {
      std::printf("No cgroup v1 blkio to limit reads with: no %s row.\n", label.c_str());
      return {};
    }
    fs::create_directories(mount);
    run("truncate -s 512M '" + pristine.string() + "' && mkfs.vfat -F 32 '" + pristine.string() + "' >/dev/null");
    run("fusefat -o rw+ '" + pristine.string() + "' '" + mount.string() + "' >/dev/null");
    // Plain writes: fusefat takes no copy_file_range.
    run("cd '" + tree.string() + "' && for f in $(find . -type f | sort); do mkdir -p '" + mount.string() +
        "'/$(dirname $f) && cat $f > '" + mount.string() + "'/$f && touch -r $f '" + mount.string() + "'/$f; done");
    detach("", mount);
    const fs::path group = v1 / "lunvik-bench-recorder";
    fs::create_directories(group);
    std::string loop;
    const auto attach = [=, this, &loop] {
      detach(loop, mount);
      loop.clear();
      run("cp --sparse=always '" + pristine.string() + "' '" + image.string() + "'");
      loop = capture("losetup -f --show '" + image.string() + "'");
      struct stat device {};
      if (loop.empty() || ::stat(loop.c_str(), &device) != 0) throw std::runtime_error("no loop device");
      const std::string id = std::to_string(major(device.st_rdev)) + ":" + std::to_string(minor(device.st_rdev));
      if (!writeTo(group / "blkio.throttle.read_bps_device", id + " " + std::to_string(30ULL << 20)) ||
          !writeTo(group / "blkio.throttle.read_iops_device", id + " 500")) {
        throw std::runtime_error("could not throttle " + loop);
      }
      run("sh -c 'echo $$ > " + (group / "cgroup.procs").string() + " && exec fusefat -o rw+ " + loop + " " +
          mount.string() + " >/dev/null'");
      emptyFolder(dst)();
      dropCaches();
    };
    const auto emptied = [=] {
      expectFiles(dst, files)();
      if (countFiles(mount) != 0) throw std::runtime_error("originals left in " + mount.string());
    };
    Row row;
    try {
      row = measure(
          {label, files, {}, {}, {}, target, std::nullopt},
          {{"lunvik-download --delete", attach, [=, this] { return lunvik(mount, dst, files, true, true, true); },
            emptied},
           // What deleting costs on this file system by itself: every file read, then removed.
           {"cat, then rm + sync", attach,
            [=, this] {
              return runCommand({"sh", "-c",
                                 "find \"$0\" -type f -exec cat {} + > /dev/null && find \"$0\" -type f -delete && "
                                 "sync -f \"$0\"",
                                 mount.string()},
                                env_);
            },
            [=] {
              if (countFiles(mount) != 0) throw std::runtime_error("rm left files in " + mount.string());
            }},
           {"cat", attach,
            [=, this] {
              return runCommand({"sh", "-c", "find \"$0\" -type f -exec cat {} + > /dev/null", mount.string()}, env_);
            },
            [] {}}});
    } catch (...) {
      detach(loop, mount);
      removeGroup(group);
      throw;
    }
    row.floor = 1;
    detach(loop, mount);
    removeGroup(group);
    fs::remove(image);
    fs::remove(pristine);
    return row;
  }
  // A daemon that has let go of its mount may still be ending in the group, which cannot go before it has.
  static void removeGroup(const fs::path& group) {
    for (int i = 0; i < 200 && ::rmdir(group.c_str()) != 0 && errno == EBUSY; ++i) ::usleep(50000);
  }
  static void detach(const std::string& loop, const fs::path& mount) {
    std::system(("umount '" + mount.string() + "' 2>/dev/null").c_str());
    if (loop.empty()) return;
    // The daemon lets go of the device once it has written everything back.
    for (int i = 0; i < 200 && std::system(("losetup -d " + loop + " 2>/dev/null").c_str()) != 0; ++i) {
      ::usleep(50000);
    }
  }

  // Puts the tools' runs into a control group that reads the mount's device at most that fast: cgroup v1's blkio
  // throttle, or v2's io.max.
  bool throttleReads(const fs::path& mount, std::uint64_t bytesPerSecond) {
    struct stat device {};
    const std::string source = capture("findmnt -no SOURCE '" + mount.string() + "'");
    if (source.empty() || ::stat(source.c_str(), &device) != 0) return false;
    const std::string id = std::to_string(major(device.st_rdev)) + ":" + std::to_string(minor(device.st_rdev));
    const fs::path v1 = "/sys/fs/cgroup/blkio";
    std::error_code ec;
    if (fs::exists(v1 / "blkio.throttle.read_bps_device", ec)) {
      cgroup_ = v1 / "lunvik-bench";
      fs::create_directories(cgroup_, ec);
      if (writeTo(cgroup_ / "blkio.throttle.read_bps_device", id + " " + std::to_string(bytesPerSecond))) {
        cgroupProcs_ = (cgroup_ / "cgroup.procs").string();
        return true;
      }
    } else if (fs::exists("/sys/fs/cgroup/cgroup.controllers", ec)) {
      writeTo("/sys/fs/cgroup/cgroup.subtree_control", "+io");
      cgroup_ = "/sys/fs/cgroup/lunvik-bench";
      fs::create_directories(cgroup_, ec);
      if (writeTo(cgroup_ / "io.max", id + " rbps=" + std::to_string(bytesPerSecond))) {
        cgroupProcs_ = (cgroup_ / "cgroup.procs").string();
        return true;
      }
    }
    unthrottle();
    return false;
  }
  void unthrottle() {
    cgroupProcs_.clear();
    if (cgroup_.empty()) return;
    ::rmdir(cgroup_.c_str());
    cgroup_.clear();
  }
  static bool writeTo(const fs::path& file, const std::string& text) {
    std::ofstream out(file);
    out << text << std::flush;
    return static_cast<bool>(out);
  }
  static std::string capture(const std::string& command) {
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      char buffer[256];
      while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
      ::pclose(pipe);
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
  }

  Row measure(Row row, const std::vector<Contender>& contenders) {
    std::vector<std::vector<double>> times(contenders.size());
    row.rssKb.assign(contenders.size(), 0);
    for (int r = 0; r < o_.repeats; ++r) {
      // Rotated so that none of the tools always runs on the cache state another left.
      for (std::size_t k = 0; k < contenders.size(); ++k) {
        const std::size_t i = (k + static_cast<std::size_t>(r)) % contenders.size();
        contenders[i].prepare();
        const Measure m = contenders[i].timed();
        contenders[i].check();
        if (o_.verbose) {
          std::printf("  %s, %s: %.3f s, %ld KB\n", row.label.c_str(), contenders[i].name.c_str(), m.seconds,
                      m.peakRssKb);
        }
        times[i].push_back(m.seconds);
        row.rssKb[i] = std::max(row.rssKb[i], m.peakRssKb);
      }
    }
    for (std::size_t i = 0; i < contenders.size(); ++i) {
      row.names.push_back(contenders[i].name);
      row.seconds.push_back(median(times[i]));
    }
    return row;
  }

 private:
  Options o_;
  std::map<std::string, std::string> env_;
  fs::path cgroup_;
  std::string cgroupProcs_;
  std::string self_ = fs::read_symlink("/proc/self/exe").string();
};

}  // namespace

int main(int argc, char** argv) {
  Options o;
  const char* usage =
      "usage: %s --program PATH --work DIR [--repeats N] [--scale F] [--only history|delete|recorder|rerun|cold] "
      "[--verbose]\n";
  std::string only;
  // The bare copy the fresh rows measure their rule by, run as a process of its own like every contender.
  if (argc == 4 && std::string(argv[1]) == "--floor-copy") {
    try {
      return floorCopy(argv[2], argv[3]);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "bench: %s\n", e.what());
      return 1;
    }
  }
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--program") {
      o.program = next();
    } else if (arg == "--work") {
      o.work = next();
    } else if (arg == "--repeats") {
      o.repeats = std::max(1, std::atoi(next().c_str()));
    } else if (arg == "--only") {
      only = next();
    } else if (arg == "--verbose") {
      o.verbose = true;
    } else if (arg == "--scale") {
      o.scale = std::atof(next().c_str());
    } else {
      std::fprintf(stderr, usage, argv[0]);
      return 2;
    }
  }
  if (o.program.empty() || o.work.empty()) {
    std::fprintf(stderr, usage, argv[0]);
    return 2;
  }

  try {
    fs::create_directories(o.work);
    Bench bench(o);
    const auto scaled = [&o](int files) {
      return static_cast<std::size_t>(std::max(4, static_cast<int>(files * o.scale)));
    };
    struct Tree {
      std::size_t files;
      std::size_t kb;
      fs::path root;
    };
    const auto tree = [&](std::size_t files, std::size_t kb) {
      const fs::path root = bench.at("tree-" + std::to_string(files) + "x" + std::to_string(kb));
      makeTree(root, static_cast<int>(files), kb * 1024);
      return Tree{files, kb, root};
    };
    std::printf("Making the trees under %s ...\n", o.work.c_str());
    std::fflush(stdout);
    const Tree big = only == "delete" || only == "recorder" || only == "cold" ? Tree{} : tree(scaled(2000), 256);
    const auto name = [](const Tree& t, const char* what) {
      char label[96];
      std::snprintf(label, sizeof label, "%s, %zu x %zu KB", what, t.files, t.kb);
      return std::string(label);
    };

    std::vector<Row> rows;
    if (only != "delete" && only != "recorder" && only != "rerun" && only != "cold") {
      rows.push_back(bench.history(name(big, "fresh, with history and without"), big.root, big.files, 1.03));
    }
    if (only == "delete") {
      const Tree deletable = tree(scaled(1000), 64);
      rows.push_back(bench.deleting(name(deletable, "--delete"), deletable.root, deletable.files, 1.5));
      rows.push_back(
          bench.verified(name(deletable, "--delete, each copy checked"), deletable.root, deletable.files, 2.0));
      const Tree fuseDeletable = tree(scaled(200), 64);
      rows.push_back(bench.deletingIntoFuse(name(fuseDeletable, "--delete into FAT32 (fusefat)"), fuseDeletable.root,
                                            fuseDeletable.files, false));
      rows.push_back(bench.deletingIntoFuse(name(fuseDeletable, "--delete into exFAT (exfat-fuse)"), fuseDeletable.root,
                                            fuseDeletable.files, true));
    } else if (only == "cold") {
      const Tree recorder = tree(scaled(400), 256);
      Row limited = bench.cold(name(recorder, "cold cache, image read at 30 MB/s"), recorder.root, recorder.files, 1.02,
                               30ull << 20);
      if (!limited.names.empty()) rows.push_back(std::move(limited));
    } else if (only == "rerun") {
      const Tree many = tree(scaled(50000), 4);
      rows.push_back(bench.rerun(name(big, "re-run"), big.root, big.files, 1.1));
      rows.push_back(bench.rerun(name(many, "re-run"), many.root, many.files, 1.5));
    } else if (only != "history" && only != "recorder") {
      const Tree small = tree(scaled(1000), 4);
      const Tree many = tree(scaled(50000), 4);
      const Tree deletable = tree(scaled(1000), 64);
      rows.push_back(bench.fresh(name(big, "fresh"), big.root, big.files, 1.15));
      rows.push_back(bench.fresh(name(small, "fresh"), small.root, small.files, 1.4));
      rows.push_back(bench.fresh(name(many, "fresh"), many.root, many.files, 0));
      rows.push_back(bench.rerun(name(big, "re-run"), big.root, big.files, 1.1));
      rows.push_back(bench.rerun(name(many, "re-run"), many.root, many.files, 1.5));
      rows.push_back(bench.deleting(name(deletable, "--delete"), deletable.root, deletable.files, 1.5));
      // One more read of each copy from storage than the plain --delete row pays.
      rows.push_back(
          bench.verified(name(deletable, "--delete, each copy checked"), deletable.root, deletable.files, 2.0));
      if (::geteuid() == 0) {
        const Tree fuseDeletable = tree(scaled(200), 64);
        rows.push_back(bench.deletingIntoFuse(name(fuseDeletable, "--delete into FAT32 (fusefat)"), fuseDeletable.root,
                                              fuseDeletable.files, false));
        rows.push_back(bench.deletingIntoFuse(name(fuseDeletable, "--delete into exFAT (exfat-fuse)"),
                                              fuseDeletable.root, fuseDeletable.files, true));
        rows.push_back(bench.cold(name(big, "cold cache, ro ext4 image"), big.root, big.files, 0));
        // A recorder's storage: the image read at 30 MB/s.
        const Tree recorder = tree(scaled(400), 256);
        Row limited = bench.cold(name(recorder, "cold cache, image read at 30 MB/s"), recorder.root, recorder.files,
                                 1.02, 30ull << 20);
        if (!limited.names.empty()) rows.push_back(std::move(limited));
      } else {
        std::printf("Not root: no cold-cache row (it mounts an image and drops the caches).\n");
      }
    }

    if (only != "history" && only != "delete" && only != "rerun" && only != "cold" && ::geteuid() == 0) {
      const fs::path dictations = bench.at("tree-recorder");
      const std::size_t count = scaled(300);
      makeRecorderTree(dictations, static_cast<int>(count));
      char label[96];
      std::snprintf(label, sizeof label, "recorder: FAT32 at 30 MB/s, 500 reads/s, %zu x 100-800 KB, --delete", count);
      Row slow = bench.recorderAtItsLimit(label, dictations, count, 1.03);
      if (!slow.names.empty()) rows.push_back(std::move(slow));
    }
    std::printf("\nMedian wall time of %d alternated runs; peak RSS is the largest seen.\n\n", o.repeats);
    bool allMet = true;
    long rss = 0;
    for (const Row& r : rows) {
      const double mine = r.seconds.front();
      const double theirs = r.seconds.back();
      std::printf("%s\n", r.label.c_str());
      for (std::size_t i = 0; i < r.names.size(); ++i) {
        std::printf("  %-30s %9.3f s %8.1f us/file %8.1f MB\n", r.names[i].c_str(), r.seconds[i],
                    r.seconds[i] * 1e6 / static_cast<double>(r.files), static_cast<double>(r.rssKb[i]) / 1024.0);
      }
      const double ratio = mine / theirs;
      if (r.target > 0) {
        const bool met = ratio <= r.target;
        allMet = allMet && met;
        std::printf("  ratio %.2f x %s (target at most %.2f x): %s\n", ratio, r.names.back().c_str(), r.target,
                    met ? "met" : "MISSED");
      } else {
        std::printf("  ratio %.2f x %s\n", ratio, r.names.back().c_str());
      }
      if (r.floor) {
        const double least = r.seconds[*r.floor] / theirs;
        std::printf("  %s alone: %.2f x %s%s\n", r.names[*r.floor].c_str(), least, r.names.back().c_str(),
                    r.target > 0 && least > r.target ? ", above the target: no tool under this rule meets it" : "");
      }
      rss = std::max(rss, r.rssKb.front());
    }
    const bool rssMet = rss < 32 * 1024;
    allMet = allMet && rssMet;
    std::printf("\nPeak RSS of lunvik-download: %.1f MB (target under 32 MB): %s\n", static_cast<double>(rss) / 1024.0,
                rssMet ? "met" : "MISSED");

    fs::remove_all(o.work);
    return allMet ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench: %s\n", e.what());
    return 2;
  }
}
