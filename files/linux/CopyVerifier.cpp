#include "files/CopyVerifier.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <system_error>

#include <xxhash.h>

#include "common/Log.h"
#include "common/UniqueFd.h"

namespace lunvik {

namespace {

constexpr std::size_t kChunk = 1024 * 1024;

using HashState = std::unique_ptr<XXH3_state_t, XXH_errorcode (*)(XXH3_state_t*)>;

HashState newHash() {
  HashState state(XXH3_createState(), XXH3_freeState);
  if (!state) throw std::bad_alloc();
  XXH3_64bits_reset(state.get());
  return state;
}

CopyVerifier::Result unreadable(const std::string& path, int value) {
  CopyVerifier::Result result;
  result.error = PlatformError{std::error_code(value, std::generic_category()), "verify", path};
  return result;
}

// The file open for reading, its cached pages let go of, so that what is read next comes from its storage. Pages
// still dirty stay (the caller flushed them); a file system whose files live in memory keeps them, being their
// storage. Unlike O_DIRECT, this needs no aligned buffers and works on every file system, FUSE ones included.
UniqueFd openFromStorage(const std::string& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (fd.valid()) dropCachedPages(fd.get());
  return fd;
}

// Reads length bytes at offset, fewer only at the end; -1 with errno set.
ssize_t readFully(int fd, char* buffer, std::size_t length, off_t offset) {
  std::size_t done = 0;
  while (done < length) {
    const ssize_t n = ::pread(fd, buffer + done, length - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

}  // namespace

void dropCachedPages(int fd) {
  // Advice only: where it is not taken, the bytes come from the cache, as they would without it.
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
}

CopyVerifier::Result CopyVerifier::verify(const std::string& copyPath, const CopyDigest& digest) {
  const UniqueFd copy = openFromStorage(copyPath);
  if (!copy.valid()) return unreadable(copyPath, errno);
  const auto buffer = std::make_unique_for_overwrite<char[]>(kChunk);
  HashState asRead = newHash();
  HashState asRecorded = newHash();
  bool marksHeld = true;
  auto change = digest.changes.begin();
  for (off_t offset = 0;;) {
    const ssize_t n = readFully(copy.get(), buffer.get(), kChunk, offset);
    if (n < 0) return unreadable(copyPath, errno);
    if (n == 0) break;
    XXH3_64bits_update(asRead.get(), buffer.get(), static_cast<std::size_t>(n));
    // The EOL mark is what was written there, not the recording's bytes: the recording's go into its hash.
    for (; change != digest.changes.end() && change->offset < static_cast<std::uint64_t>(offset + n); ++change) {
      char& byte = buffer[change->offset - static_cast<std::uint64_t>(offset)];
      if (static_cast<std::uint8_t>(byte) != change->written) marksHeld = false;
      byte = static_cast<char>(change->recorded);
    }
    XXH3_64bits_update(asRecorded.get(), buffer.get(), static_cast<std::size_t>(n));
    offset += n;
  }
  Result result;
  result.copyHash = XXH3_64bits_digest(asRead.get());
  const bool same = digest.computed && !digest.unprovable && marksHeld && change == digest.changes.end() &&
                    XXH3_64bits_digest(asRecorded.get()) == digest.recordingHash;
  result.verdict = same ? Verdict::kSame : Verdict::kDifferent;
  return result;
}

CopyVerifier::Result CopyVerifier::sameAsOriginal(int originalFd, const std::string& copyPath,
                                                  const std::vector<std::uint64_t>& markedBytes) {
  const UniqueFd copy = openFromStorage(copyPath);
  if (!copy.valid()) return unreadable(copyPath, errno);
  struct stat copyStatus {};
  struct stat originalStatus {};
  if (::fstat(copy.get(), &copyStatus) != 0) return unreadable(copyPath, errno);
  if (::fstat(originalFd, &originalStatus) != 0) return unreadable(copyPath, errno);
  dropCachedPages(originalFd);
  const auto copyBuffer = std::make_unique_for_overwrite<char[]>(kChunk);
  const auto originalBuffer = std::make_unique_for_overwrite<char[]>(kChunk);
  HashState asRead = newHash();
  bool same = copyStatus.st_size == originalStatus.st_size;
  for (off_t offset = 0; same;) {
    const ssize_t n = readFully(copy.get(), copyBuffer.get(), kChunk, offset);
    if (n < 0) return unreadable(copyPath, errno);
    const ssize_t m = readFully(originalFd, originalBuffer.get(), kChunk, offset);
    if (m < 0) return unreadable(copyPath, errno);
    if (n != m) same = false;
    if (n <= 0) break;
    XXH3_64bits_update(asRead.get(), copyBuffer.get(), static_cast<std::size_t>(n));
    for (ssize_t i = 0; same && i < n; ++i) {
      if (copyBuffer[i] == originalBuffer[i]) continue;
      const auto at = static_cast<std::uint64_t>(offset + i);
      same = std::find(markedBytes.begin(), markedBytes.end(), at) != markedBytes.end();
    }
    offset += n;
  }
  Result result;
  result.copyHash = XXH3_64bits_digest(asRead.get());
  result.verdict = same ? Verdict::kSame : Verdict::kDifferent;
  return result;
}

}  // namespace lunvik
