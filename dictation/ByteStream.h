#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files/RegularFile.h"

namespace lunvik {

// A byte input stream that a dictation header is read from: opened, read front to back, closed.
class ByteStream {
 public:
  virtual ~ByteStream() = default;

  // False when the stream cannot be read; every later read then fails.
  virtual bool open() = 0;
  // One read request for up to length bytes: the number of bytes delivered (0 at the end), -1 when it failed.
  virtual std::ptrdiff_t read(std::uint8_t* buffer, std::size_t length) = 0;
  virtual void close() = 0;
};

// The bytes of a file from its first byte on. Closes the file when destroyed. Small reads are served from one
// read ahead, so that a header of two blocks costs the file system one read, not two.
class FileByteStream final : public ByteStream {
 public:
  static constexpr std::size_t kReadAhead = 1024;

  explicit FileByteStream(std::string path) : path_(std::move(path)) {}

  bool open() override;
  std::ptrdiff_t read(std::uint8_t* buffer, std::size_t length) override;
  void close() override { file_.reset(); }

  // The status of the entry at the path as it was opened; none when the stream is not open or reached the file
  // through a symbolic link (whose own status would differ).
  const struct stat* entryStatus() const { return file_ && !throughLink_ ? &file_->status() : nullptr; }

 private:
  std::string path_;
  std::optional<RegularFile> file_;
  bool throughLink_ = false;
  std::uint64_t position_ = 0;
  std::array<std::uint8_t, kReadAhead> ahead_{};
  std::uint64_t aheadStart_ = 0;
  std::size_t aheadFilled_ = 0;
};

// The bytes of a buffer the stream holds.
class BufferByteStream final : public ByteStream {
 public:
  explicit BufferByteStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  bool open() override;
  std::ptrdiff_t read(std::uint8_t* buffer, std::size_t length) override;
  void close() override { open_ = false; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t position_ = 0;
  bool open_ = false;
};

}  // namespace lunvik
