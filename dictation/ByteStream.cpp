/*
 * Hands out bytes front to back from a file or from memory. In the file stream, position_ is where
 * the next read begins, and ahead_ holds aheadFilled_ bytes of the file from aheadStart_ on. A
 * read takes what it can from there and the rest straight from the file.
 */
#include "ByteStream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace lunvik {

bool FileByteStream::open() {
  // Cleared so that an ELOOP left by an earlier call is not taken for this one's.
  errno = 0;
  file_ = RegularFile::openForReading(path_, false);
  throughLink_ = !file_ && errno == ELOOP;
  if (throughLink_) file_ = RegularFile::openForReading(path_);
  position_ = 0;
  aheadStart_ = 0;
  aheadFilled_ = 0;
  return file_.has_value();
}

std::ptrdiff_t FileByteStream::read(std::uint8_t* buffer, std::size_t length) {
  if (!file_) return -1;
  if (length == 0) return 0;
  const bool inAhead = position_ >= aheadStart_ && position_ - aheadStart_ < aheadFilled_;
  if (!inAhead && length < kReadAhead) {
    const std::ptrdiff_t n = file_->readAt(position_, ahead_.data(), ahead_.size());
    if (n < 0) return n;
    aheadStart_ = position_;
    aheadFilled_ = static_cast<std::size_t>(n);
  }
  std::size_t done = 0;
  if (position_ >= aheadStart_ && position_ - aheadStart_ < aheadFilled_) {
    const auto offset = static_cast<std::size_t>(position_ - aheadStart_);
    // With 1024 bytes held from 0 and position_ at 1000, a read of 100 takes 24 here and 76 from
    // the file below.
    done = std::min(length, aheadFilled_ - offset);
    std::memcpy(buffer, ahead_.data() + offset, done);
    // A read ahead shorter than asked for met the end of the file.
    if (aheadFilled_ < ahead_.size() && done < length) length = done;
  }
  if (done < length) {
    const std::ptrdiff_t n = file_->readAt(position_ + done, buffer + done, length - done);
    // position_ has not moved yet, so a repeated read starts at the same byte.
    if (n < 0) return n;
    done += static_cast<std::size_t>(n);
  }
  position_ += done;
  return static_cast<std::ptrdiff_t>(done);
}

bool BufferByteStream::open() {
  open_ = true;
  position_ = 0;
  return true;
}

std::ptrdiff_t BufferByteStream::read(std::uint8_t* buffer, std::size_t length) {
  if (!open_) return -1;
  // position_ never passes the size, so the subtraction cannot wrap.
  const std::size_t n = std::min(length, bytes_.size() - position_);
  if (n > 0) std::memcpy(buffer, bytes_.data() + position_, n);
  position_ += n;
  return static_cast<std::ptrdiff_t>(n);
}

}  // namespace lunvik
