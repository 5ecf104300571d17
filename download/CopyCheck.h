#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "files/CopyDigest.h"

namespace lunvik {

class RegularFile;

// Proves, before an original is deleted, that its copy in the download folder is the recording, reading the copy
// back from its storage: a copy the job made against the hash of what it wrote, a copy found there already (a
// duplicate) against the original byte for byte.
class CopyCheck {
 public:
  enum class Verdict { kProven, kDifferent, kUnreadable };
  struct Result {
    Verdict verdict = Verdict::kUnreadable;
    std::error_code error;            // why the copy could not be read
    std::optional<std::string> hash;  // of the copy as read back, in the history's words
  };

  CopyCheck() = delete;

  // A copy the job made and flushed. One that differs is removed (it is the job's own, just made).
  static Result madeCopy(const std::string& copyPath, const CopyDigest& digest);
  // A copy that was there before the job: flushed first, as whoever made it may not have; never removed.
  // markedBytes: offsets where the copy may bear its EOL mark.
  static Result foundCopy(const RegularFile& original, const std::string& copyPath, const std::string& downloadRoot,
                          const std::vector<std::uint64_t>& markedBytes);
};

}  // namespace lunvik
