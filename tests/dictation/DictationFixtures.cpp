/*
 * Builds dictation, MP3 and WAV files as byte strings, with the sizes and offsets worked out from
 * the contents handed in. The dictation header is made on its own, and the MP3 and WAV builders
 * wrap whatever bytes the caller passes, so a test decides where a header goes and whether it is
 * there at all. Numbers are little-endian in the dictation header and in RIFF, big-endian in ID3.
 */
#include "DictationFixtures.h"

#include <stdexcept>

namespace lunvik::testing {

std::string le32(std::uint32_t value) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

std::string dictationHeader(const HeaderFields& fields) {
  std::string header(1024, '\0');
  header[0] = static_cast<char>(fields.blockCount);
  header.replace(8, 4, le32(static_cast<std::uint32_t>(fields.licenseId)));
  header[36] = static_cast<char>(fields.statusWord & 0xFF);
  header[37] = static_cast<char>(fields.statusWord >> 8);
  for (std::size_t i = 0; i < fields.keywords.size(); ++i) {
    const std::string& keyword = fields.keywords[i];
    if (keyword.size() > 30) throw std::invalid_argument("keyword field longer than 30 bytes");
    // Field i starts at 606 + 60 * i, in the second block: the last one begins at 846 and ends by
    // 876. Replacing as many bytes as are written keeps the header at 1024.
    header.replace(512 + 94 + 60 * i, keyword.size(), keyword);
  }
  return header;
}

std::string dssFile(const HeaderFields& fields) { return dictationHeader(fields) + std::string(2048, '\x5A'); }

namespace {

std::string syncsafe(std::uint32_t value) {
  std::string out(4, '\0');
  // Seven bits go into each byte, so the top bit stays clear: 1054 becomes 00 00 08 1E, as 8 * 128
  // + 30.
  for (int i = 0; i < 4; ++i) out[3 - i] = static_cast<char>((value >> (7 * i)) & 0x7F);
  return out;
}

std::string be32(std::uint32_t value) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[3 - i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

}  // namespace

std::string mpegAudio() {
  // MPEG-1 Layer III, 128 kbit/s, 44.1 kHz, no padding: 417-byte frames.
  std::string frame(417, '\0');
  frame[0] = '\xFF';
  frame[1] = '\xFB';
  frame[2] = '\x90';
  frame[3] = '\x64';
  std::string audio;
  for (int i = 0; i < 4; ++i) audio += frame;
  return audio;
}

std::string mp3File(const std::vector<PrivFrame>& frames, int id3Version) {
  std::string body;
  for (const auto& f : frames) {
    std::string field = f.owner + (f.terminate ? std::string(1, '\0') : std::string()) + f.data;
    const auto size = static_cast<std::uint32_t>(field.size());
    // Version 4 frame sizes are syncsafe, version 3 sizes plain big-endian; the two differ from
    // 128 bytes on.
    body += "PRIV" + (id3Version >= 4 ? syncsafe(size) : be32(size)) + std::string(2, '\0') + field;
  }
  body += std::string(16, '\0');  // padding
  std::string tag = "ID3";
  tag += static_cast<char>(id3Version);
  tag += '\0';  // revision
  tag += '\0';  // flags
  tag += syncsafe(static_cast<std::uint32_t>(body.size()));
  return tag + body + mpegAudio();
}

std::string riffChunk(const std::string& id, const std::string& data, bool pad) {
  std::string chunk = id + le32(static_cast<std::uint32_t>(data.size())) + data;
  // The size field above leaves the pad byte out, so a reader has to allow for it by itself.
  if (pad && data.size() % 2 == 1) chunk += '\0';
  return chunk;
}

std::string listChunk(const std::string& listType, const std::string& subChunks) {
  return riffChunk("LIST", listType + subChunks);
}

std::string wavFile(const std::string& chunks) {
  std::string fmt;
  fmt += std::string("\x01\x00\x01\x00", 4);  // PCM, mono
  fmt += le32(8000) + le32(16000);            // sample rate, byte rate
  fmt += std::string("\x02\x00\x10\x00", 4);  // block align, bits per sample
  const std::string body = "WAVE" + riffChunk("fmt ", fmt) + chunks + riffChunk("data", std::string(64, '\0'));
  return "RIFF" + le32(static_cast<std::uint32_t>(body.size())) + body;
}

}  // namespace lunvik::testing
