/*
 * Tells a file that ends too early, which gives false, from a read that fails, which throws.
 */
#include "dictation/FileBytes.h"

#include <cerrno>
#include <cstring>

#include "common/NamedException.h"
#include "files/RegularFile.h"

namespace lunvik {

void throwReadError(const std::string& path) {
  throw NamedException("File Read Error", path + ": " + std::strerror(errno));
}

bool readExactly(const RegularFile& file, const std::string& path, std::uint64_t offset, std::uint8_t* buffer,
                 std::size_t length) {
  const std::ptrdiff_t n = file.readAt(offset, buffer, length);
  // Nothing may come between the read and this call, since throwReadError takes errno as it
  // stands.
  if (n < 0) throwReadError(path);
  return static_cast<std::size_t>(n) == length;
}

}  // namespace lunvik
