#pragma once

#include <optional>
#include <string>

#include "common/PlatformError.h"
#include "files/FileCopier.h"

namespace lunvik {

// The ways a copy on Linux can take, for tests and benchmarks that must reach each fallback on a file system that
// would never need it. A copy forced onto one way behaves as FileCopier::copyFile in every other respect.
struct FileCopyStrategy {
  // How the bytes move. Automatic starts with the kernel's in-file-system copy and falls back by itself.
  enum class DataPath { kAutomatic, kSendfile, kReadWrite };
  // How the finished copy gets its name. Automatic links an unnamed file in where the file system has them, else
  // takes a temporary name as Rename does. Rename tries an atomic no-replace rename first and falls back to a hard
  // link, then to reserving the name with an exclusively created placeholder, for file systems lacking the others.
  // UnnamedThroughProc links the unnamed file through /proc, as a process without the right to link a descriptor
  // directly must.
  enum class PlacePath { kAutomatic, kUnnamedThroughProc, kLink, kPlaceholder, kRename };

  DataPath dataPath = DataPath::kAutomatic;
  PlacePath placePath = PlacePath::kAutomatic;
};

std::optional<PlatformError> copyFileUsing(const FileCopyStrategy& strategy, const std::string& sourcePath,
                                           const std::string& destinationPath, const FileCopier::Options& options = {});

}  // namespace lunvik
