#include "dictation/WavHeaderLocator.h"

#include <algorithm>
#include <cstring>

#include "dictation/FileBytes.h"
#include "files/RegularFile.h"

namespace lunvik {

namespace {

constexpr std::uint32_t kRiff = 0x52494646;     // "RIFF"
constexpr std::uint32_t kWave = 0x57415645;     // "WAVE"
constexpr std::uint32_t kList = 0x4C495354;     // "LIST"
constexpr std::uint32_t kInfo = 0x494E464F;     // "INFO"
constexpr std::uint32_t kComment = 0x49434D54;  // "ICMT"

// Reads a file in pieces through a window, so that walking a run of small chunks (a zero-filled tail is one chunk
// header every 8 bytes) costs one system call per window, not one per chunk.
class WindowedReader {
 public:
  WindowedReader(const RegularFile& file, const std::string& path) : file_(file), path_(path), window_(8192) {}

  // False when the file ends before offset + length.
  bool read(std::uint64_t offset, std::uint8_t* out, std::size_t length) {
    if (offset < start_ || offset - start_ > filled_ || length > filled_ - (offset - start_)) {
      if (length > window_.size()) return readExactly(file_, path_, offset, out, length);
      const std::ptrdiff_t n = file_.readAt(offset, window_.data(), window_.size());
      if (n < 0) throwReadError(path_);
      start_ = offset;
      filled_ = static_cast<std::size_t>(n);
      if (length > filled_) return false;
    }
    std::memcpy(out, window_.data() + (offset - start_), length);
    return true;
  }

 private:
  const RegularFile& file_;
  const std::string& path_;
  std::vector<std::uint8_t> window_;
  std::uint64_t start_ = 0;
  std::size_t filled_ = 0;
};

// The data of the comment sub-chunk of an INFO list's content (list type first, then the sub-chunks).
std::optional<std::vector<std::uint8_t>> findComment(const std::vector<std::uint8_t>& content) {
  const std::size_t end = content.size();
  for (std::size_t pos = 4; end - pos >= 8;) {
    const std::uint32_t size = readLE32(&content[pos + 4]);
    if (readBE32(&content[pos]) == kComment) {
      if (size > end - pos - 8) return std::nullopt;
      const auto data = content.begin() + static_cast<std::ptrdiff_t>(pos + 8);
      return std::vector<std::uint8_t>(data, data + size);
    }
    std::uint64_t next = static_cast<std::uint64_t>(pos) + 8 + size;
    // The step is 8 + size, without pad byte. Writers that follow RIFF do pad odd-sized sub-chunks; a zero there
    // cannot begin a printable chunk id, so it is taken as the pad byte and skipped.
    if ((size & 1u) != 0 && next < end && content[static_cast<std::size_t>(next)] == 0) ++next;
    if (next > end) break;
    pos = static_cast<std::size_t>(next);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> WavHeaderLocator::locate(const RegularFile& file, const std::string& path) {
  const std::uint64_t end = file.size();
  WindowedReader reader(file, path);

  std::uint8_t riff[12];
  if (!reader.read(0, riff, sizeof riff) || readBE32(riff) != kRiff || readBE32(riff + 8) != kWave) {
    return std::nullopt;
  }
  // Top-level chunks up to the real end of the file, whatever the RIFF size says; each step moves on by 8 bytes
  // at least, and odd-sized chunks are followed by their pad byte.
  for (std::uint64_t pos = sizeof riff; end - pos >= 8;) {
    std::uint8_t chunk[8];
    if (!reader.read(pos, chunk, sizeof chunk)) return std::nullopt;
    const std::uint32_t size = readLE32(chunk + 4);
    const std::uint64_t dataStart = pos + 8;
    if (readBE32(chunk) == kList) {
      // Never more than the file really holds, whatever the size field claims.
      const std::uint64_t available = std::min<std::uint64_t>(size, end - dataStart);
      std::uint8_t listType[4];
      if (available < 4 || !reader.read(dataStart, listType, sizeof listType)) return std::nullopt;
      if (readBE32(listType) == kInfo) {
        if (available > kMaxInfoListSize) return std::nullopt;
        std::vector<std::uint8_t> content(static_cast<std::size_t>(available));
        if (!reader.read(dataStart, content.data(), content.size())) return std::nullopt;
        return findComment(content);
      }
    }
    pos = dataStart + size + (size & 1u);
    if (pos > end) break;
  }
  return std::nullopt;
}

}  // namespace lunvik
