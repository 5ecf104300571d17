#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lunvik {

class RegularFile;

// Finds the dictation header of a WAV file: the comment (ICMT) of its LIST INFO chunk. A header is at most 255
// blocks of 512 bytes; an INFO list beyond kMaxInfoListSize is taken as no header, so that a hostile size field
// cannot make the reader hold the audio.
class WavHeaderLocator {
 public:
  static constexpr std::uint64_t kMaxInfoListSize = 1024 * 1024;

  WavHeaderLocator() = delete;

  // The header, or none; throws NamedException "File Read Error" when reading the file fails. path names the file
  // in the error.
  static std::optional<std::vector<std::uint8_t>> locate(const RegularFile& file, const std::string& path);
};

}  // namespace lunvik
