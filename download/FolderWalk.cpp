#include "download/FolderWalk.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "common/Log.h"
#include "common/PathText.h"
#include "common/RecorderLayout.h"
#include "download/FileOperationHelper.h"

namespace lunvik {

namespace {

PlatformError errnoError(const char* operation, const std::string& path, int value = errno) {
  return PlatformError{std::error_code(value, std::generic_category()), operation, path};
}

// The destination subfolder of a recorder folder, made when nothing at all is in its way; the error of making it.
std::optional<PlatformError> createMirrorFolder(const std::string& path) {
  if (FileOperationHelper::entryExists(path) || ::mkdir(path.c_str(), 0777) == 0) return std::nullopt;
  auto error = errnoError("create folder", path);
  if (error.code.value() == EEXIST) return std::nullopt;
  logPlatformError(fmt::format("Error creating target subfolder: {}", path), error);
  return error;
}

void logUnlistable(const std::string& path, int value) {
  logPlatformError(fmt::format("Error getting directory contents: {}", path), errnoError("list folder", path, value));
}

struct RecorderFolder {
  FolderPair pair;
  std::string name;
  std::optional<struct stat> status;      // of the entry itself; none when it could not be looked at
  std::optional<PlatformError> madeWith;  // the error of making the destination subfolder
};

// The recorder folders among a root's entries, in listing order.
std::vector<RecorderFolder> recorderFolders(const SourceFolder& root, const std::vector<std::string>& names,
                                            const std::string& destinationRoot, bool create) {
  std::vector<RecorderFolder> found;
  for (const auto& name : names) {
    if (!isRecorderFolderName(name)) continue;
    auto status = root.entryStatus(name);
    if (status && S_ISLNK(status->st_mode)) {
      LOG_INFO("Not following symbolic link: {}", joinPath(root.path(), name));
      continue;
    }
    FolderPair pair{joinPath(root.path(), name), joinPath(destinationRoot, name)};
    std::optional<PlatformError> madeWith;
    if (create) madeWith = createMirrorFolder(pair.destinationFolder);
    found.push_back(RecorderFolder{std::move(pair), name, status, std::move(madeWith)});
  }
  return found;
}

// The places of the listing's dictations in it, in name order, as rsync takes them: a recorder's names follow the
// order it recorded them in, and the history's indexes of the dictation's and the copy's paths take a job's rows in
// order rather than all over pages that no longer fit the cache (a re-run of 50,000 files into a history of as many
// took 1.5 s instead of 2.4 s; each batch of rows sorted alone, 2.15 s).
std::vector<std::size_t> dictationsInNameOrder(const std::vector<std::string>& names) {
  std::vector<std::size_t> kept;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (isDictationFileName(names[i])) kept.push_back(i);
  }
  std::sort(kept.begin(), kept.end(), [&](std::size_t a, std::size_t b) { return names[a] < names[b]; });
  return kept;
}

// A name with its ASCII letters in lower case; none when it has other letters, whose case a file system may fold
// in ways of its own.
std::optional<std::string> foldedAscii(const std::string& name) {
  std::string folded = name;
  for (char& c : folded) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) return std::nullopt;
    c = static_cast<char>(std::tolower(byte));
  }
  return folded;
}

void keepDictations(JobFolder& pair, const SourceFolder::Listing& listing) {
  const auto kept = dictationsInNameOrder(listing.names);
  pair.names.emplace();
  pair.names->reserve(kept.size());
  pair.listedPlain.clear();
  for (const std::size_t i : kept) {
    pair.names->push_back(listing.names[i]);
    pair.listedPlain.push_back(i < listing.plain.size() && listing.plain[i]);
  }
}

void noteSideFiles(JobFolder& pair, const std::vector<std::string>& names) {
  const std::string suffix = kSideFileSuffix;
  for (const auto& name : names) {
    const auto folded = foldedAscii(name);
    if (!folded) continue;
    if (folded->size() > suffix.size() && folded->ends_with(suffix)) pair.sideFiles.insert(*folded);
  }
}

}  // namespace

bool JobFolder::mayHoldSideFile(const std::string& sideName) const {
  const auto folded = foldedAscii(sideName);
  return !folded || sideFiles.count(*folded) != 0;
}

std::string JobFolder::root() const {
  if (shownFolder.empty()) return sourcePath;
  return sourcePath.substr(0, sourcePath.size() - shownFolder.size() - 1);
}

std::vector<JobFolder> FolderWalk::open(const std::vector<std::string>& roots, const std::string& destination,
                                        bool createSubfolders, const Unreadable& unreadable) {
  const auto report = [&](const std::string& path, int value) {
    logUnlistable(path, value);
    unreadable(path, value);
  };
  std::vector<JobFolder> folders;
  std::vector<JobFolder> subfolders;
  for (const auto& root : roots) {
    JobFolder rootFolder{root, destination, {}, SourceFolder::open(root), std::vector<std::string>()};
    if (!rootFolder.folder) {
      report(root, errno);
      folders.push_back(std::move(rootFolder));
      continue;
    }
    const auto listing = rootFolder.folder->list();
    if (listing.error != 0) report(root, listing.error);
    keepDictations(rootFolder, listing);
    noteSideFiles(rootFolder, listing.names);
    for (auto& found : recorderFolders(*rootFolder.folder, listing.names, destination, createSubfolders)) {
      JobFolder subfolder{found.pair.sourceFolder, found.pair.destinationFolder, found.name, std::nullopt, std::nullopt,
                          found.madeWith};
      // A file of a recorder folder's name has no dictations to list.
      if (!found.status || S_ISDIR(found.status->st_mode)) {
        subfolder.folder = rootFolder.folder->openSubfolder(found.name);
        if (!subfolder.folder) report(subfolder.sourcePath, errno);
      }
      subfolders.push_back(std::move(subfolder));
    }
    folders.push_back(std::move(rootFolder));
  }
  for (auto& subfolder : subfolders) folders.push_back(std::move(subfolder));
  return folders;
}

FolderWalk::Totals FolderWalk::list(std::vector<JobFolder>& folders, bool sumBytes, const Unreadable& unreadable) {
  Totals totals;
  for (auto& pair : folders) {
    if (!pair.folder) continue;
    if (!pair.names) {
      const auto listing = pair.folder->list();
      if (listing.error != 0) {
        logUnlistable(pair.sourcePath, listing.error);
        unreadable(pair.sourcePath, listing.error);
      }
      keepDictations(pair, listing);
      noteSideFiles(pair, listing.names);
    }
    totals.files += static_cast<std::int64_t>(pair.names->size());
    if (!sumBytes) continue;
    for (const auto& name : *pair.names) {
      const auto status = pair.folder->entryStatus(name);
      if (status && S_ISREG(status->st_mode)) totals.bytes += static_cast<std::int64_t>(status->st_size);
    }
  }
  return totals;
}

std::vector<std::string> FolderWalk::dictationsIn(const std::string& folderPath) {
  const auto folder = SourceFolder::open(folderPath);
  std::vector<std::string> kept;
  if (!folder) return kept;
  const auto names = folder->list().names;
  for (const std::size_t i : dictationsInNameOrder(names)) kept.push_back(names[i]);
  return kept;
}

std::vector<FolderPair> FolderWalk::recorderFolderPairs(const std::vector<std::string>& roots,
                                                        const std::string& destinationRoot, bool createSubfolders) {
  std::vector<FolderPair> pairs;
  for (const auto& root : roots) {
    const auto folder = SourceFolder::open(root);
    const auto listing = folder ? folder->list() : SourceFolder::Listing{{}, errno};
    if (listing.error != 0) {
      logUnlistable(root, listing.error);
      if (listing.names.empty()) continue;
    }
    for (auto& found : recorderFolders(*folder, listing.names, destinationRoot, createSubfolders)) {
      pairs.push_back(std::move(found.pair));
    }
  }
  return pairs;
}

}  // namespace lunvik
