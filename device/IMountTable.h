#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lunvik {

// One mounted file system as the platform's mount table reports it.
struct MountEntry {
  std::uint64_t id = 0;  // the platform's mount id; 0 when it has none
  std::string source;    // for a disk, the device node
  std::string mountPath;
  bool readOnly = false;
};

// Which step of reading the table failed; each has its own log line.
enum class MountTableError { Open, Allocate, Parse };

struct MountTableRead {
  std::optional<MountTableError> error;
  std::vector<MountEntry> entries;  // in the platform's order
};

// The table of mounted file systems, read afresh on every call. Safe to call from any thread.
class IMountTable {
 public:
  virtual ~IMountTable() = default;
  virtual MountTableRead read() const = 0;
};

}  // namespace lunvik
