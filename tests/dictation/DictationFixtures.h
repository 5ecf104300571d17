#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lunvik::testing {

// The fields of a dictation header that the reader interprets. Keyword fields are written as given, padded with
// NUL bytes to 30; a value of exactly 30 characters has no NUL.
struct HeaderFields {
  std::uint8_t blockCount = 2;
  std::int32_t licenseId = 3;
  std::uint16_t statusWord = 0x0000;
  std::array<std::string, 5> keywords{};
};

// Two 512-byte header blocks carrying the fields.
std::string dictationHeader(const HeaderFields& fields);
// A DSS/DS2 file: the header followed by some bytes standing for the audio.
std::string dssFile(const HeaderFields& fields);

// One ID3v2 PRIV frame: its owner identifier and the private data after the owner's terminating NUL. With
// terminate false the field is owner and data with no NUL in between.
struct PrivFrame {
  std::string owner;
  std::string data;
  bool terminate = true;
};
// An MP3 file: an ID3v2 tag (major version 3 or 4) holding the frames, then a few MPEG audio frames.
std::string mp3File(const std::vector<PrivFrame>& frames, int id3Version = 3);
// MPEG audio frames alone: an MP3 file without a tag.
std::string mpegAudio();

// RIFF helpers: a chunk is id, little-endian size, data, and (when asked) a pad byte after odd-sized data.
std::string riffChunk(const std::string& id, const std::string& data, bool pad = true);
std::string listChunk(const std::string& listType, const std::string& subChunks);
// A RIFF/WAVE file with a format chunk, the given chunks, and a short data chunk.
std::string wavFile(const std::string& chunks);

std::string le32(std::uint32_t value);

}  // namespace lunvik::testing
