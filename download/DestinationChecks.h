#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <system_error>

#include "download/IDownloadListener.h"

namespace lunvik {

// The file system the download folder was on when the job started. Once its path leads elsewhere (the disk was
// unmounted, another mounted in its place), copies would land on what lies beneath: the job stops.
struct DestinationDisk {
  std::string root;
  dev_t device = 0;
  bool removed = false;
  // Whether the download folder's path still leads to the job's file system; remembers when it no longer does.
  bool stillThere();
  // A look through the download folder's path has just found an entry on that file system: when it is the job's,
  // the path still led there, and the next stillThere() takes this for its own look (a re-run then makes one call
  // fewer a file).
  void sawEntryOn(dev_t on) { seenThere = !removed && on == device; }
  bool seenThere = false;
  // Whether the copy stands under its path on the job's file system.
  bool holds(const std::string& copyPath) const;
};

// A download folder on a network share, and whether the job found the share unreachable. A share can become
// unreachable at any moment: its client then fails every file, each after a wait for its server. The first such
// failure stops the job's writing; the later files fail at once, their originals kept. A share whose client has
// given up is unmounted, and its path names the mount point beneath.
struct NetworkFolder {
  bool onShare = false;
  std::optional<dev_t> device;  // of the download folder when the job began
  std::optional<std::error_code> unreachable;
  // Looks at the download folder as the job begins.
  static NetworkFolder of(const std::string& destination);
  // Marks the share unreachable when the folder's path no longer leads onto it (its client gave up).
  void check(const std::string& destination);
  // Marks it unreachable when the failure says so.
  void learn(const FileFailure& failure);
};

}  // namespace lunvik
