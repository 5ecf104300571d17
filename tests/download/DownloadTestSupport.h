#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lunvik::testing {

// The parts of a dictation header the engine reads; everything else stays zero.
struct DssHeader {
  std::uint8_t blockCount = 2;
  std::int32_t licenseId = 3;
  std::uint16_t status = 0x0000;  // bit 3 clear: EOL
  std::array<std::string, 5> keywords{};
  std::size_t audioBytes = 0;  // filler after the two header blocks
  char audioByte = 'a';
};

std::string makeDss(const DssHeader& header);
std::uint16_t statusWordOf(const std::string& bytes);

void setModificationTime(const std::string& path, std::int64_t seconds, std::int64_t nanoseconds);
// seconds * 1e9 + nanoseconds of the entry itself.
std::int64_t modificationTimeOf(const std::string& path);
// Entry names of a folder, sorted, hidden ones included.
std::vector<std::string> entriesOf(const std::string& folder);

// Makes an entry undeletable even for root (the immutable attribute) for the lifetime of the object, where the file
// system supports it.
class Immutable {
 public:
  explicit Immutable(const std::string& path);
  ~Immutable();
  Immutable(const Immutable&) = delete;
  Immutable& operator=(const Immutable&) = delete;

  bool active() const { return active_; }

 private:
  std::string path_;
  bool active_ = false;
};

// Every entry below the folder, as paths relative to it, sorted.
std::vector<std::string> treeOf(const std::string& folder);

// A tmpfs of the given size mounted on a fresh folder for the lifetime of the object. Needs root.
class SmallTmpfs {
 public:
  explicit SmallTmpfs(const std::string& mountPoint, const std::string& size);
  ~SmallTmpfs();
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool mounted_ = false;
};

}  // namespace lunvik::testing
