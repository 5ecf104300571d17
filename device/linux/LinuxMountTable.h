#pragma once

#include <string>

#include "device/IMountTable.h"

namespace lunvik {

// The mount table of a mountinfo file (normally /proc/self/mountinfo), read with libmount, which also decodes the
// octal escapes of paths ("\040" for a space). An entry is read-only when its mount or its super block is.
class LinuxMountTable final : public IMountTable {
 public:
  explicit LinuxMountTable(std::string mountInfoPath) : mountInfoPath_(std::move(mountInfoPath)) {}

  // Open: the file cannot be opened; Allocate: libmount makes no table; Parse: the file cannot be parsed.
  MountTableRead read() const override;

 private:
  std::string mountInfoPath_;
};

}  // namespace lunvik
