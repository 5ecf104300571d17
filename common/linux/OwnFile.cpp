/*
 * Inspects, reads and replaces single files by path. A replacement is written in full to a
 * temporary file, synced, closed and only then renamed over the target, so a failure before the
 * rename leaves the old content in place.
 */
#include "common/OwnFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "common/UniqueFd.h"

namespace lunvik {

namespace {
std::error_code lastError() { return {errno, std::system_category()}; }
}  // namespace

// lstat does not follow links, so a link is named as such even when it leads to a regular file.
// Empty means a regular file or a path that could not be examined.
std::string OwnFile::strangerAt(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return {};
  if (S_ISLNK(status.st_mode)) return "link";
  if (S_ISFIFO(status.st_mode)) return "pipe";
  if (S_ISSOCK(status.st_mode)) return "socket";
  if (S_ISDIR(status.st_mode)) return "folder";
  return "device";
}

std::optional<std::string> OwnFile::readPlain(const std::string& path, std::size_t maxBytes) {
  // Not blocking: a pipe would hold the program until someone writes into it.
  const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  struct stat status {};
  // Checking the open descriptor, not the path, ensures that the file checked is the one read.
  if (!fd.valid() || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  std::string bytes;
  char buffer[8192];
  // The limit is tested before each read, so the last one may overshoot: with maxBytes 10000, two
  // full reads give 16384 bytes, trimmed below.
  while (bytes.size() < maxBytes) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  if (bytes.size() > maxBytes) bytes.resize(maxBytes);
  return bytes;
}

std::error_code OwnFile::replace(const std::string& path, std::string_view bytes) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Hidden beside the name, so that desktops reading the folder never take it for an entry of its own.
  std::vector<char> temporary(folder.begin(), folder.end());
  // Staying in the target's folder keeps both names on one file system, which rename requires.
  const std::string pattern = "/." + name + ".XXXXXX";
  temporary.insert(temporary.end(), pattern.begin(), pattern.end());
  // mkostemp needs a terminated, writable buffer: it puts the chosen name in place of the X's, and
  // the later unlink and rename use it.
  temporary.push_back('\0');
  UniqueFd fd(::mkostemp(temporary.data(), O_CLOEXEC));
  if (!fd.valid()) return lastError();
  // The error is built before the call, so unlink cannot overwrite its errno.
  const auto failed = [&temporary](std::error_code error) {
    ::unlink(temporary.data());
    return error;
  };
  for (std::size_t written = 0; written < bytes.size();) {
    const ssize_t n = ::write(fd.get(), bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failed(lastError());
    written += static_cast<std::size_t>(n);
  }
  // mkostemp makes it 0600; a desktop entry and the settings are the user's alone anyway.
  if (::fsync(fd.get()) != 0) return failed(lastError());
  // Closing before the rename lets a late write error still stop the replacement.
  if (const int closed = fd.close(); closed != 0) return failed({closed, std::system_category()});
  if (::rename(temporary.data(), path.c_str()) != 0) return failed(lastError());
  return {};
}

}  // namespace lunvik
