#pragma once

#include <cstdint>

namespace lunvik {

// What became of one file of a job. The numbers are those the job's counts and older logs used.
enum class FileOutcome : std::int32_t { Copied = 0, Duplicate = 1, Failed = 2, Renamed = 3, Skipped = 4 };

}  // namespace lunvik
