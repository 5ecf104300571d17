#pragma once

#include <cstdint>
#include <vector>

namespace lunvik {

// What a copy was made of: the hash of the recording's bytes as they went into the copy, and the bytes the copy
// holds by design where it differs from the recording (its EOL mark), so that the copy read back later from its
// storage can be proven to be the recording.
struct CopyDigest {
  struct Change {
    std::uint64_t offset = 0;
    std::uint8_t recorded = 0;
    std::uint8_t written = 0;
  };
  bool computed = false;
  // XXH3 (64 bits) of the bytes read from the recorder.
  std::uint64_t recordingHash = 0;
  std::vector<Change> changes;
  // The copy already read back otherwise than it was written before it was marked: no read-back can prove it.
  bool unprovable = false;
};

}  // namespace lunvik
