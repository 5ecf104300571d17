#include "ByteStream.h"

#include <algorithm>
#include <cstring>

namespace lunvik {

bool FileByteStream::open() {
  file_ = RegularFile::openForReading(path_);
  position_ = 0;
  return file_.has_value();
}

std::ptrdiff_t FileByteStream::read(std::uint8_t* buffer, std::size_t length) {
  if (!file_) return -1;
  const std::ptrdiff_t n = file_->readAt(position_, buffer, length);
  if (n > 0) position_ += static_cast<std::uint64_t>(n);
  return n;
}

bool BufferByteStream::open() {
  open_ = true;
  position_ = 0;
  return true;
}

std::ptrdiff_t BufferByteStream::read(std::uint8_t* buffer, std::size_t length) {
  if (!open_) return -1;
  const std::size_t n = std::min(length, bytes_.size() - position_);
  if (n > 0) std::memcpy(buffer, bytes_.data() + position_, n);
  position_ += n;
  return static_cast<std::ptrdiff_t>(n);
}

}  // namespace lunvik
