#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lunvik {

class RegularFile;

// The fixed-width fields of a dictation's bytes, decoded explicitly, and reads of its file that turn a failing read
// into the "File Read Error" that the header readers throw.
inline std::uint16_t readLE16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

inline std::uint32_t readLE32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline std::uint32_t readBE32(const std::uint8_t* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

// Throws NamedException "File Read Error" naming the path and errno's text.
[[noreturn]] void throwReadError(const std::string& path);

// True when all length bytes at offset were read, false when the file ends first.
bool readExactly(const RegularFile& file, const std::string& path, std::uint64_t offset, std::uint8_t* buffer,
                 std::size_t length);

}  // namespace lunvik
