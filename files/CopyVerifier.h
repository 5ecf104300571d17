#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/PlatformError.h"
#include "files/CopyDigest.h"

namespace lunvik {

// Reads a copy back from the storage of its file system, not from the memory that still holds what was written,
// and tells whether it holds what its digest says went into it. Call it only once the copy is flushed: only pages
// that are on storage can be let go of, and a file system that keeps its files in memory (tmpfs) is read as it is.
class CopyVerifier {
 public:
  enum class Verdict { kSame, kDifferent, kUnreadable };
  struct Result {
    Verdict verdict = Verdict::kUnreadable;
    // XXH3 (64 bits) of the copy as it was read back, its EOL mark included.
    std::uint64_t copyHash = 0;
    std::optional<PlatformError> error;  // why it could not be read
  };

  CopyVerifier() = delete;

  static Result verify(const std::string& copyPath, const CopyDigest& digest);
  // Whether the two files hold the same bytes, both read back from their storage as above; at the offsets of
  // markedBytes (where a copy bears its EOL mark) they may differ, as they do by design. copyHash is the copy's
  // when they are the same.
  static Result sameAsOriginal(int originalFd, const std::string& copyPath,
                               const std::vector<std::uint64_t>& markedBytes);
};

// Lets go of the file's cached pages that are on storage already, so that the next read of them comes from there.
void dropCachedPages(int fd);

}  // namespace lunvik
