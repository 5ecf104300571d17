#include "files/RegularFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <utility>

namespace lunvik {

std::optional<RegularFile> RegularFile::openForReading(const std::string& path, bool followLinks) {
  // O_NONBLOCK so that a FIFO without a writer cannot hold the caller; regular files ignore it.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (followLinks ? 0 : O_NOFOLLOW)));
  if (!fd.valid()) return std::nullopt;
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0) return std::nullopt;
  return RegularFile(std::move(fd), status);
}

std::optional<RegularFile> RegularFile::openAt(int folder, const std::string& name) {
  UniqueFd fd(::openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW));
  if (!fd.valid()) return std::nullopt;
  struct stat status {};
  int error = 0;
  if (::fstat(fd.get(), &status) != 0) {
    error = errno;
  } else if (S_ISDIR(status.st_mode)) {
    error = EISDIR;
  } else if (!S_ISREG(status.st_mode) || status.st_size < 0) {
    error = EINVAL;
  }
  if (error != 0) {
    fd.reset();
    errno = error;
    return std::nullopt;
  }
  return RegularFile(std::move(fd), status);
}

std::ptrdiff_t RegularFile::readAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t length) const {
  if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return 0;
  std::size_t done = 0;
  while (done < length) {
    const ssize_t n = ::pread(fd_.get(), buffer + done, length - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    const bool shortRead = static_cast<std::size_t>(n) < length - done;
    done += static_cast<std::size_t>(n);
    // A short read that reached the size the file had when opened is its end: asking again costs a call a file.
    if (shortRead && offset + done >= size()) break;
  }
  return static_cast<std::ptrdiff_t>(done);
}

}  // namespace lunvik
