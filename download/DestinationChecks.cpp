/*
 * Tells whether a job's download path still leads to the file system it began on, by comparing the
 * device number found there now with the one recorded at the start. A local disk's loss is kept as
 * a flag, a share's as an error code. Both stick once set, so a path that comes back does not
 * revive the job's writing.
 */
#include "download/DestinationChecks.h"

#include <sys/stat.h>

#include <cerrno>
#include <utility>

#include "common/Log.h"
#include "common/PlatformError.h"
#include "download/FailureCause.h"
#include "files/FileCopier.h"

namespace lunvik {

bool DestinationDisk::stillThere() {
  if (removed) return false;
  // The exchange uses the sighting up: it vouches for one call, and the next looks at the path
  // again.
  if (std::exchange(seenThere, false)) return true;
  struct stat now {};
  // Only a path that leads elsewhere or nowhere tells of a removal; other failures fail the copies by themselves.
  if (::stat(root.c_str(), &now) == 0 ? now.st_dev != device : (errno == ENOENT || errno == ENOTDIR)) removed = true;
  return !removed;
}

bool DestinationDisk::holds(const std::string& copyPath) const {
  struct stat status {};
  // lstat does not follow a symbolic link, so a link at the copy's path does not count as the
  // copy.
  return ::lstat(copyPath.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_dev == device;
}

NetworkFolder NetworkFolder::of(const std::string& destination) {
  NetworkFolder network;
  network.onShare = FileCopier::isOnNetworkShare(destination);
  if (network.onShare) {
    struct stat status {};
    // If this look fails, device stays empty and check() returns at once; only learn() can then
    // mark the share.
    if (::stat(destination.c_str(), &status) == 0) network.device = status.st_dev;
  }
  return network;
}

void NetworkFolder::check(const std::string& destination) {
  if (!onShare || unreachable || !device) return;
  struct stat status {};
  if (::stat(destination.c_str(), &status) != 0) {
    const PlatformError error{std::error_code(errno, std::generic_category()), "look at", destination};
    logPlatformError("Network share of the download folder is unreachable, the job stops writing", error);
    // Any failed look marks the share; a code not recognised as unreachable is replaced by
    // not_connected.
    unreachable = FailureCause::isNetworkFolderUnreachable(
                      FileFailure{destination, FileFailure::Step::Copy, error.code, false, false, true})
                      ? error.code
                      : std::make_error_code(std::errc::not_connected);
  } else if (status.st_dev != *device) {
    LOG_ERROR("Download folder is no longer on its network share, the job stops writing: {}", destination);
    unreachable = std::make_error_code(std::errc::not_connected);
  }
}

void NetworkFolder::learn(const FileFailure& failure) {
  if (unreachable || !FailureCause::isNetworkFolderUnreachable(failure)) return;
  LOG_ERROR("Network share of the download folder is unreachable, the job stops writing: {}", failure.code.message());
  unreachable = failure.code;
}

}  // namespace lunvik
