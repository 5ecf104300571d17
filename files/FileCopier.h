#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "common/PlatformError.h"
#include "common/UniqueFd.h"
#include "files/CopyDigest.h"
#include "files/CopyFlusher.h"

namespace lunvik {

// Copies one dictation into the download folder so that a copy can never replace an existing entry and a copy that
// fails half-way never stands under its final name: the bytes go to an unnamed file in the destination folder (or,
// where the file system has none, a hidden temporary file beside the destination), which is created with the
// source's permissions (as the umask lets them), gets its modification time and is then put in place without replacing
// anything. The temporary file is removed on every failure. A source that is not a regular file (a symbolic link
// included) is not copied. The way the bytes move and the copy takes its name is the platform's, falling back by itself
// where a file system lacks one.
class FileCopier {
 public:
  struct Options {
    // Called on the copying thread with the bytes moved since the previous call.
    std::function<void(std::int64_t)> onBytesCopied;
    // Called with the copy's descriptor (open for reading and writing) once the bytes are in, before the copy gets
    // its dates and its name, so that a crash never leaves it under its name without them. Zero, or the errno
    // that fails the copy.
    std::function<int(int)> finalBytes;
    // Whether the destination's file system may report write errors only when the file is closed (network and
    // FUSE ones): the copy is then flushed through a second descriptor before it is named. See
    // reportsLateWriteErrors.
    bool lateWriteErrors = true;
    // Whether the copy is flushed to stable storage, through the descriptor that wrote it, before it is named: a
    // job that deletes the original then needs only the folder entries flushed.
    bool syncCopy = false;
    // Where the copy's digest goes, when set. The bytes then move through this process, never by the kernel's
    // copy calls, each hashed as it is written; the digest's changes are those finalBytes made within the copy's
    // first kDigestHeadBytes (a change beyond them would make the copy's read-back fail, which keeps the original).
    CopyDigest* digest = nullptr;
    // When both are set with syncCopy, a copy into a folder that takes unnamed files is left unnamed and handed to
    // the flusher: *unnamed receives it, to be named once flushed. Elsewhere the copy is flushed and named as
    // without them, and *unnamed stays empty.
    CopyFlusher* flusher = nullptr;
    std::shared_ptr<UnnamedCopy>* unnamed = nullptr;
  };
  static constexpr std::size_t kDigestHeadBytes = 64 * 1024;

  // Folders (device and inode) whose own entries are known to have reached stable storage.
  using DurableFolders = std::set<std::pair<std::uint64_t, std::uint64_t>>;

  FileCopier() = delete;

  // None on success. An entry already at the destination fails with the code "file exists" before or after the
  // bytes are copied. The error names the source's path when reading the source failed, else the destination's.
  static std::optional<PlatformError> copyFile(const std::string& sourcePath, const std::string& destinationPath,
                                               const Options& options);
  static std::optional<PlatformError> copyFile(const std::string& sourcePath, const std::string& destinationPath) {
    return copyFile(sourcePath, destinationPath, Options{});
  }
  // As copyFile, from a file the caller has open for reading and has the status of; sourcePath names it in
  // errors. The descriptor's offset is neither used nor moved.
  static std::optional<PlatformError> copyOpenFile(int sourceFd, const struct stat& sourceStatus,
                                                   const std::string& sourcePath, const std::string& destinationPath,
                                                   const Options& options);

  // Whether the file system of the folder reports write errors late, on close: network and FUSE ones do.
  static bool reportsLateWriteErrors(const std::string& folder);

  // Whether copies into the folder may have to be named through an empty placeholder that the copy then replaces
  // (FUSE file systems, fusefat and exfat-fuse among them, lack unnamed files, hard links and no-replace renames).
  // Such a naming can be cut short between its steps, and another job may see its placeholder.
  static bool mayNameThroughPlaceholder(const std::string& folder);
  // An exclusive lock on the folder, held by every job of every process on this machine that names copies in it,
  // for as long as the descriptor is open; invalid when none can be had.
  static UniqueFd lockFolder(const std::string& folder);
  // Whether the folder is on a network share (NFS, SMB, and the FUSE clients sshfs, smbnetfs and their kin), whose
  // I/O errors mean that its server cannot be reached.
  static bool isOnNetworkShare(const std::string& folder);

  // Removes the hidden temporary files of copies that were killed before they finished: entries of the folder
  // named as this class names them, plain files, that no copy in progress holds. Nothing else is touched.
  static void removeStaleTemporaries(const std::string& folder);

  // Flushes the file to stable storage, then every folder from the file's own up to and including root, so that
  // the file and the entries leading to it survive a crash. root must be an ancestor of the file's folder or that
  // folder itself.
  static std::optional<PlatformError> syncToDisk(const std::string& filePath, const std::string& root);
  // As syncToDisk for a file already flushed (Options::syncCopy): flushes its folder, and each folder above it up
  // to root only until one whose entry is known durable; the folders whose entries it made durable are added.
  static std::optional<PlatformError> syncFolders(const std::string& filePath, const std::string& root,
                                                  DurableFolders& durable);
};

}  // namespace lunvik
