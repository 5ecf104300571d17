#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "common/UniqueFd.h"

namespace lunvik {

// A file opened read-only to look at its bytes. Opening never blocks and never reads from anything but a regular
// file: a FIFO, a device node or a folder with a dictation's name is refused before the first read.
class RegularFile {
 public:
  // nullopt when the path cannot be opened or is not a regular file. Without followLinks a symbolic link is not
  // opened either (errno ELOOP).
  static std::optional<RegularFile> openForReading(const std::string& path, bool followLinks = true);
  // The entry of that name in an open folder, never through a symbolic link; nullopt with errno set (ELOOP for a
  // link, EISDIR for a folder, EINVAL for anything else that is not a regular file).
  static std::optional<RegularFile> openAt(int folder, const std::string& name);

  int fd() const { return fd_.get(); }
  // The file's status as it was when opened, before anything was read.
  const struct stat& status() const { return status_; }
  std::uint64_t size() const { return static_cast<std::uint64_t>(status_.st_size); }

  // Reads up to length bytes at offset, fewer only at the end of the file; -1 with errno set when reading failed.
  std::ptrdiff_t readAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t length) const;

  // Hands the descriptor over to a new owner; this object no longer closes it.
  int release() { return fd_.release(); }

 private:
  RegularFile(UniqueFd fd, const struct stat& status) : fd_(std::move(fd)), status_(status) {}

  UniqueFd fd_;
  struct stat status_ {};
};

}  // namespace lunvik
