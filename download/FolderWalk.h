#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/PlatformError.h"
#include "files/SourceFolder.h"

namespace lunvik {

// A folder whose dictations are downloaded, and the folder they go to.
struct FolderPair {
  std::string sourceFolder;
  std::string destinationFolder;

  friend bool operator==(const FolderPair&, const FolderPair&) = default;
};

// One folder of a job's list: the recorder folder opened when the list was built (none when it could not be or is
// not a folder), and its names once listed.
struct JobFolder {
  std::string sourcePath;
  std::string destinationFolder;
  // The folder's path below the recorder's root, empty for the root itself: the user is shown files by it.
  std::string shownFolder;
  std::optional<SourceFolder> folder;
  std::optional<std::vector<std::string>> names;
  std::optional<PlatformError> destinationError{};  // the error of making the destination subfolder
  // The listing's side files, their ASCII letters in lower case.
  std::unordered_set<std::string> sideFiles{};
  // For each of the names, whether the listing called it a plain file: such a file is opened without a look at its
  // entry first (what the opened file is, is checked all the same).
  std::vector<bool> listedPlain{};

  // The root folder this folder belongs to.
  std::string root() const;
  // Whether the listing may hold that side file under some spelling (the recorder's file system may ignore letter
  // case). One it does not hold is not looked for before its dictation is copied: on a FUSE recorder each look is a
  // request that its daemon answers after the reads in flight.
  bool mayHoldSideFile(const std::string& sideName) const;
};

// A dictation's side file is named after its whole file name with this appended.
inline constexpr const char* kSideFileSuffix = ".xml";

// Finds a job's folders: each root, then the DSS_FLDA..DSS_FLDG folders of every root, each paired with the
// destination subfolder of its name. Every folder is opened once, here, and worked on through its descriptor from
// then on. Symbolic links are not followed.
class FolderWalk {
 public:
  FolderWalk() = delete;

  // Told of a folder that cannot be read to its end, with the system's error: it hides the dictations in it.
  using Unreadable = std::function<void(const std::string& path, int error)>;
  struct Totals {
    std::int64_t files = 0;
    std::int64_t bytes = 0;
  };

  // The roots, then the recorder folders of every root, opened; the roots listed. The destination subfolders are
  // made when asked for and nothing is in their way.
  static std::vector<JobFolder> open(const std::vector<std::string>& roots, const std::string& destination,
                                     bool createSubfolders, const Unreadable& unreadable);
  // Lists the folders not listed yet, so that progress can be told against totals; bytes are summed only when
  // asked for. What was listed before a listing broke off is still downloaded.
  static Totals list(std::vector<JobFolder>& folders, bool sumBytes, const Unreadable& unreadable);

  // Names of the dictation files in the folder, in the order a job takes them; empty when it cannot be listed.
  static std::vector<std::string> dictationsIn(const std::string& folderPath);
  // One pair per DSS_FLDA..DSS_FLDG entry of each root, with the destination subfolder of the same name, which is
  // created when asked for and nothing is in its way.
  static std::vector<FolderPair> recorderFolderPairs(const std::vector<std::string>& roots,
                                                     const std::string& destinationRoot, bool createSubfolders);
};

}  // namespace lunvik
