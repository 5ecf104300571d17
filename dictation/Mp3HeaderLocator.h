#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lunvik {

class RegularFile;

// Finds the dictation header of an MP3 file: the data of the ID3v2 PRIV frame that SpeechFile::kHeaderOwnerUrl
// owns, in a tag at the start of the file. A header is at most 255 blocks of 512 bytes; a tag beyond kMaxTagSize is
// taken as no header, so that a hostile size field cannot make the reader hold the audio. The bound leaves room for
// the largest header and some other frames, no more: TagLib holds some 70 times the bytes of a tag of tiny frames.
class Mp3HeaderLocator {
 public:
  static constexpr std::uint64_t kMaxTagSize = 192 * 1024;

  Mp3HeaderLocator() = delete;

  // The header, or none; throws NamedException "File Read Error" when reading the file fails. path names the file
  // in the error.
  static std::optional<std::vector<std::uint8_t>> locate(const RegularFile& file, const std::string& path);
};

}  // namespace lunvik
