#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/UniqueFd.h"
#include "files/FileTime.h"

namespace lunvik {

// Which file an entry was when a job looked at it; the job removes an entry only while it is still that file.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  FileTime modified;

  static FileIdentity of(const struct stat& status);
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// A recorder folder opened once by a job. Its entries are listed, looked at and removed relative to this
// descriptor, never by their paths again: the recorder can be pulled and another mounted in its place.
class SourceFolder {
 public:
  // The folder at the path (a root named by the caller); none with errno set when it cannot be opened.
  static std::optional<SourceFolder> open(const std::string& path);
  // The subfolder of that name, never through a symbolic link; none with errno set.
  std::optional<SourceFolder> openSubfolder(const std::string& name) const;

  struct Listing {
    std::vector<std::string> names;  // in listing order, without "." and ".."
    int error = 0;                   // the errno that broke the listing off; the names before it are kept
    // For each name, whether the listing called it a plain file; false where the file system does not say.
    std::vector<bool> plain{};
  };
  Listing list() const;

  const std::string& path() const { return path_; }
  int fd() const { return fd_.get(); }
  // The status of the entry itself (a link is not followed); none with errno set when nothing is there.
  std::optional<struct stat> entryStatus(const std::string& name) const;
  static constexpr int kNoLongerTheFile = -1;
  // Zero once the entry was removed; kNoLongerTheFile when it is not the given plain file any more (it stays);
  // else the errno. letGo, when given, is called once the entry is known to be that file, right before it is
  // removed: it closes what the caller still holds of it where removing an open file costs more (see below).
  int removeIfStill(const std::string& name, const FileIdentity& identity,
                    const std::function<void()>& letGo = {}) const;
  // Whether a file is best closed before it is removed: a FUSE daemon renames a removed file that is still open
  // to a hidden name and removes that at its close (on a FUSE FAT recorder 14.6 ms a file, against 2.6 ms for a
  // closed one); the kernel's file systems free its blocks at the close instead, off the caller's thread.
  bool closesBeforeRemoval() const { return onFuse_; }
  // Makes the removals done in this folder reach the recorder's storage, before the user is told that the job is
  // done and pulls it: the folder (which reaches a FUSE daemon that flushes on it, as exfat-fuse does), then the
  // whole file system (the kernel's ext4 and vfat journal and tables). Zero, or the errno of the failed flush.
  int flushRemovals() const;

 private:
  SourceFolder(UniqueFd fd, std::string path);
  // A FUSE library renames a file that is removed before its daemon has heard of its last close (the close reaches
  // the daemon after the caller goes on, and a daemon on several threads may take the removal first) to a hidden
  // name, and removes that once the close arrives. Waits, for a while at most, until the hidden names that were
  // not there at the first listing are gone: nothing of a removed recording is to stay on a pulled recorder.
  void waitForHiddenRemovals() const;

  UniqueFd fd_;
  std::string path_;
  bool onFuse_ = false;
  mutable bool listed_ = false;
  mutable std::set<std::string> hiddenWhenListed_;
};

}  // namespace lunvik
