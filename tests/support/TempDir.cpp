#include "TempDir.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace lunvik::testing {

namespace {

// The path of a mountinfo field, whose spaces, tabs, newlines and backslashes are written in octal.
std::string unescaped(const std::string& field) {
  std::string path;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      path += static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8));
      i += 3;
    } else {
      path += field[i];
    }
  }
  return path;
}

// Where the machine's removable disks and other tests' images are mounted: an agent started here must find
// none of them, least of all a real recorder of the developer's, whose files it would download and delete.
bool isRemovableMountPlace(const std::string& path) {
  for (const char* below : {"/tmp/", "/var/tmp/"}) {
    if (path.starts_with(below)) return true;
  }
  for (const char* place : {"/media", "/run/media", "/mnt"}) {
    const std::string root(place);
    if (path == root || path.starts_with(root + "/")) return true;
  }
  return false;
}

void hideRemovableMounts() {
  std::ifstream mountinfo("/proc/self/mountinfo");
  std::vector<std::string> places;
  for (std::string line; std::getline(mountinfo, line);) {
    std::istringstream fields(line);
    std::string id, parent, device, root, point;
    if (fields >> id >> parent >> device >> root >> point) places.push_back(unescaped(point));
  }
  // The deepest first, so that each is still reachable when its turn comes.
  for (auto it = places.rbegin(); it != places.rend(); ++it) {
    if (isRemovableMountPlace(*it)) ::umount2(it->c_str(), MNT_DETACH);
  }
}

// Each test process keeps the mounts it makes to itself: an agent another test starts downloads every recorder
// mounted at its start, and would take this test's images for its own; and a test that dies leaves no mount behind.
// In that namespace it sees none of the machine's removable mounts either. Made before main, while the process has
// one thread, as unshare requires. A helper program whose mounts are for its parent test to see says so in
// LUNVIK_TEST_SHARED_MOUNTS.
[[maybe_unused]] const bool kMountsOfItsOwn = [] {
  if (::geteuid() != 0 || std::getenv("LUNVIK_TEST_SHARED_MOUNTS") != nullptr || ::unshare(CLONE_NEWNS) != 0 ||
      ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    return false;
  }
  hideRemovableMounts();
  return true;
}();

}  // namespace

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lunvik-test-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = buffer.data();
}

TempDir::~TempDir() {
  std::error_code ec;
  // Tests may leave read-only folders behind; make them writable so that removal succeeds.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_directory(ec) && !it->is_symlink(ec)) {
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                   ec);
    }
  }
  std::filesystem::remove_all(path_, ec);
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool isRoot() { return geteuid() == 0; }

std::size_t linesWith(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) count += line.find(part) != std::string::npos ? 1 : 0;
  return count;
}

std::string patternBytes(std::size_t size, char seed) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + (i * 7919) % 251);
  return bytes;
}

}  // namespace lunvik::testing
