/*
 * Decides for one dictation whether it is copied, where to and under which name, then has
 * FileCopier write it. downloadFileInMode applies the download mode and passes what remains to
 * downloadFile, which settles the folder and then goes between finalFileName and the copy until a
 * name holds or the file fails. A copy left unnamed goes into pending_, keeps its name reserved in
 * plannedCopies_ and is finished by nameCopy. A dry run fills the same map with the names it would
 * have used. The last* fields describe the latest file only.
 */
#include "download/SpeechFileDownloader.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "common/Log.h"
#include "common/NamedException.h"
#include "common/PathText.h"
#include "common/PlatformError.h"
#include "download/FileOperationHelper.h"
#include "files/RegularFile.h"

namespace lunvik {

namespace {

constexpr int kHighestNumber = 99;
constexpr std::size_t kMaxNameBytes = 255;
// A name taken by another job between the choice and the copy is chosen anew; each retry finds one more name
// taken, so this bound is never the limit in practice.
constexpr int kNameRaces = kHighestNumber + 1;

// A keyword comes from the recorder: it may name one folder inside the target folder, never a path.
bool isOneFolderName(const std::string& keyword) {
  // A refused keyword is no error: downloadFile then puts the file in the target folder itself.
  return !keyword.empty() && keyword != "." && keyword != ".." && keyword.find('/') == std::string::npos;
}

// A name at the length limit has no room for its number: the stem gives way, never the extension, and is cut on a
// character boundary so that the name stays valid UTF-8.
std::string numberedName(const std::string& name, int number) {
  char suffix[8];
  std::snprintf(suffix, sizeof suffix, "_%03d", number);
  // Without a dot find_last_of gives npos, which min turns into the name's length: the number then
  // goes at the end and the extension is empty.
  const std::size_t dot = std::min(name.find_last_of('.'), name.size());
  const std::size_t tail = std::char_traits<char>::length(suffix) + (name.size() - dot);
  // With a 255-byte name ending in ".ds2", dot is 251 and tail is 4 + 4 = 8, so keep is 247 and
  // the result is 255 bytes again; "a.ds2" keeps its whole stem and becomes "a_001.ds2".
  std::size_t keep = tail < kMaxNameBytes ? std::min(dot, kMaxNameBytes - tail) : 0;
  while (keep > 0 && keep < dot && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  return name.substr(0, keep) + suffix + name.substr(dot);
}

// The folder part of a path, with its slash.
std::string lastPathFolder(const std::string& path) {
  const std::string name(lastPathComponent(path));
  return name.size() == path.size() ? "./" : path.substr(0, path.size() - name.size());
}

// Whether the copy holds the recording's bytes; the status word of a dictation header (bytes 36 and 37), where the
// copy's EOL mark goes, may differ.
bool sameRecording(const RegularFile& source, const RegularFile& copy) {
  constexpr std::size_t kChunk = 64 * 1024;
  constexpr std::uint64_t kStatusWord = 36;
  std::vector<std::uint8_t> a(kChunk);
  std::vector<std::uint8_t> b(kChunk);
  // Runs to the source's size only, so the caller must have found both sizes equal first.
  for (std::uint64_t offset = 0; offset < source.size();) {
    const std::ptrdiff_t n = source.readAt(offset, a.data(), kChunk);
    if (n <= 0 || copy.readAt(offset, b.data(), static_cast<std::size_t>(n)) != n) return false;
    for (std::ptrdiff_t i = 0; i < n; ++i) {
      const std::uint64_t at = offset + static_cast<std::uint64_t>(i);
      // The exemption goes by the position in the file, not in the block: byte 36 may differ, byte
      // 65536 + 36 may not.
      if (a[i] != b[i] && at != kStatusWord && at != kStatusWord + 1) return false;
    }
    offset += static_cast<std::uint64_t>(n);
  }
  return true;
}

}  // namespace

SpeechFileDownloader::SpeechFileDownloader(DownloadMode downloadMode, const std::string& targetFolder,
                                           std::optional<std::int32_t> subfolderKeyword)
    : DownloadMode_(downloadMode), TargetFolder_(targetFolder), subfolderKeyword_(subfolderKeyword) {
  LOG_INFO("Download mode: {}", static_cast<std::int32_t>(DownloadMode_));
  LOG_INFO("Target Folder: {}", TargetFolder_);
}

void SpeechFileDownloader::setKeywordToMatch(const std::optional<std::string>& keyword) {
  LOG_INFO("Keyword to match set: {}", keyword.value_or("(null)"));
  KeywordToMatch_ = keyword;
}

// Replaces the earlier error too, so a call without madeWith lets files through again. A dry run
// ignores the error, as it needs no folder.
void SpeechFileDownloader::setTargetFolder(const std::string& folder, std::optional<PlatformError> madeWith) {
  TargetFolder_ = folder;
  targetFolderError_ = std::move(madeWith);
  LOG_INFO("Target Folder: {}", TargetFolder_);
}

void SpeechFileDownloader::setCopyProgress(std::function<void(std::int64_t)> onBytesCopied) {
  copyOptions_.onBytesCopied = std::move(onBytesCopied);
}

std::optional<std::string> SpeechFileDownloader::getFinalFileName(const SpeechFile& file,
                                                                  const std::string& destinationFolder) const {
  return finalFileName(file.filePath(), file.modificationTimeAsRead(), destinationFolder);
}

// Tries the file's own name first, then the numbered ones, and returns none for a duplicate.
// plannedCopies_ is asked before the disk. The choice reserves nothing on disk, which is why
// downloadFile and nameCopy choose again on EEXIST.
std::optional<std::string> SpeechFileDownloader::finalFileName(const std::string& sourcePath,
                                                               const std::optional<FileTime>& asRead,
                                                               const std::string& destinationFolder,
                                                               std::optional<dev_t>* existingOn) const {
  const std::string name(lastPathComponent(sourcePath));
  const std::string candidate = joinPath(destinationFolder, name);
  // One look at each path: the existing entry's date comes with its existence, the file's with its header.
  const auto planned = plannedCopies_.find(candidate);
  const bool isPlanned = planned != plannedCopies_.end();
  dev_t device = 0;
  const auto existingDate = isPlanned ? planned->second : FileOperationHelper::existingEntryDate(candidate, &device);
  if (!isPlanned && !existingDate) return candidate;
  if (!isPlanned && existingOn != nullptr) *existingOn = device;

  LOG_INFO("Destination file already exists: {}", candidate);
  const auto sourceDate = asRead ? asRead : FileOperationHelper::fileLastModifiedDate(sourcePath);
  // A duplicate needs both dates known and equal; if either is missing, the file gets a number
  // instead. A planned date came straight from a source and is compared exactly, while one read
  // from disk may have been rounded by its file system. The spelling check comes last, so that it
  // is made only once the dates agree.
  if (sourceDate && existingDate &&
      (isPlanned ? *sourceDate == *existingDate
                 : sameTimeAt(*sourceDate, *existingDate, dateResolution(sourcePath, destinationFolder))) &&
      (isPlanned || holdsExactName(candidate, destinationFolder))) {
    LOG_INFO("Duplicated file with same modification time: {} (source:{})", candidate, sourcePath);
    return std::nullopt;
  }
  for (int number = 1; number <= kHighestNumber; ++number) {
    const std::string numbered = joinPath(destinationFolder, numberedName(name, number));
    // Numbered names are only checked for being free; dates are compared under the plain name
    // alone.
    if (plannedCopies_.count(numbered) != 0 || FileOperationHelper::entryExists(numbered)) continue;
    LOG_INFO("File will be renamed to: {} (source:{})", numbered, sourcePath);
    return numbered;
  }
  throw NamedException("TooMutchFileWithSameNameException",
                       "Too Mutch File With Same Name: filename suffux end reached");
}

// Where letter case is ignored, looking up "a.ds2" also finds "A.DS2", which is another name and
// no duplicate. Only a case-sensitive answer is remembered: there, an entry found by name has that
// very spelling, while elsewhere each candidate must be looked at.
bool SpeechFileDownloader::holdsExactName(const std::string& candidate, const std::string& destinationFolder) const {
  if (caseSensitiveFolders_.count(destinationFolder) != 0) return true;
  bool caseSensitive = false;
  const bool exact = FileOperationHelper::holdsExactName(candidate, &caseSensitive);
  if (caseSensitive) caseSensitiveFolders_.insert(destinationFolder);
  return exact;
}

std::int64_t SpeechFileDownloader::dateResolution(const std::string& sourcePath,
                                                  const std::string& destinationFolder) const {
  const std::string name(lastPathComponent(sourcePath));
  const std::string sourceFolder =
      name.size() == sourcePath.size() ? "." : sourcePath.substr(0, sourcePath.size() - name.size());
  const auto key = std::make_pair(sourceFolder, destinationFolder);
  auto found = dateResolutions_.find(key);
  if (found == dateResolutions_.end()) {
    const std::int64_t coarser =
        std::max(modificationTimeResolution(sourceFolder), modificationTimeResolution(destinationFolder));
    found = dateResolutions_.emplace(key, coarser).first;
  }
  return found->second;
}

// Runs before the name is chosen: once repaired, the name is either free or bears the source's
// date, and finalFileName can judge it. Where a check fails, the candidate is left as it is and
// simply counts as a taken name.
void SpeechFileDownloader::repairInterruptedNaming(const SpeechFile& file, const std::string& candidate) const {
  struct stat existing {};
  // lstat looks at the entry itself, so a symbolic link fails the regular-file test and neither it
  // nor its target is changed.
  if (::lstat(candidate.c_str(), &existing) != 0 || !S_ISREG(existing.st_mode)) return;
  std::optional<RegularFile> opened;
  const RegularFile* source = file.source();
  if (source == nullptr) {
    opened = RegularFile::openForReading(file.filePath());
    if (!opened) return;
    source = &*opened;
  }
  const FileTime sourceDate = FileTime::modifiedOf(source->status());
  if (sameTimeAt(sourceDate, FileTime::modifiedOf(existing),
                 dateResolution(file.filePath(), lastPathFolder(candidate)))) {
    return;
  }
  // An empty source is left out: its empty copy could be the whole file, and goes on to get its
  // date back below.
  if (existing.st_size == 0 && source->size() > 0) {
    // Nothing was in it: the name goes to the copy.
    if (::unlink(candidate.c_str()) == 0) LOG_INFO("Removed the placeholder of an interrupted copy: {}", candidate);
    return;
  }
  if (static_cast<std::uint64_t>(existing.st_size) != source->size()) return;
  auto copy = RegularFile::openForReading(candidate);
  if (!copy || !sameRecording(*source, *copy)) return;
  const struct timespec times[2] = {source->status().st_atim, source->status().st_mtim};
  if (::utimensat(AT_FDCWD, candidate.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0) {
    LOG_INFO("Put back the date of a copy whose naming was interrupted: {}", candidate);
  }
}

// pending_ and plannedCopies_ are left alone, since they have to outlast a single file.
void SpeechFileDownloader::forgetLastFile() {
  lastError_.reset();
  lastFailedAtEOLMark_ = false;
  lastTarget_.clear();
  lastDuplicateOn_.reset();
}

// With a flusher set, take the pending copy before the next download: pending_ holds one copy, and
// the next one left unnamed replaces it. The outcome returned for such a copy is provisional until
// nameCopy gives the final one.
FileOutcome SpeechFileDownloader::downloadFile(const SpeechFile& file, std::optional<std::string>& downloadedFileName) {
  downloadedFileName.reset();
  forgetLastFile();
  const std::string name(lastPathComponent(file.filePath()));
  std::string destinationFolder = TargetFolder_;
  // A folder that could not be made is told by the call that failed, not by a copy that finds nothing there.
  if (!dryRun_ && targetFolderError_) {
    lastError_ = targetFolderError_;
    return FileOutcome::Failed;
  }

  if (subfolderKeyword_ && *subfolderKeyword_ >= 0 && *subfolderKeyword_ <= 3) {
    if (file.licenseID() != SpeechFile::kNorvaneLicenseId) {
      LOG_INFO("Not Norvane file. KW based subfoldercreation not supported");
    } else {
      const std::string& keyword = file.keywordAtIndex(*subfolderKeyword_);
      if (isOneFolderName(keyword)) {
        destinationFolder = joinPath(TargetFolder_, keyword);
        if (!dryRun_) {
          if (auto error = FileOperationHelper::makeFolder(destinationFolder)) {
            lastError_ = std::move(error);
            return FileOutcome::Failed;
          }
        }
      }
    }
  }

  // Copied for each file, because the options set below refer to locals of this call (unnamed,
  // markFailed) and must not live on in copyOptions_.
  FileCopier::Options options = copyOptions_;
  std::shared_ptr<UnnamedCopy> unnamed;
  if (flusher_ != nullptr && !dryRun_) {
    options.flusher = flusher_;
    options.unnamed = &unnamed;
  }
  // Held until the copy has its name and date: another job sees no placeholder, and no half-named copy.
  UniqueFd namingLock;
  if (!dryRun_) {
    auto swept = sweptFolders_.find(destinationFolder);
    if (swept == sweptFolders_.end()) {
      FileCopier::removeStaleTemporaries(destinationFolder);
      const FolderTraits traits{FileCopier::reportsLateWriteErrors(destinationFolder),
                                FileCopier::mayNameThroughPlaceholder(destinationFolder)};
      swept = sweptFolders_.emplace(destinationFolder, traits).first;
    }
    options.lateWriteErrors = swept->second.lateWriteErrors;
    if (swept->second.placeholders) {
      namingLock = FileCopier::lockFolder(destinationFolder);
      // The repair is done only under the lock, since an empty file seen without it could be the
      // placeholder of a copy that another job is naming right now. Without the lock the download
      // still goes on.
      if (namingLock.valid()) repairInterruptedNaming(file, joinPath(destinationFolder, name));
    }
  }
  bool markFailed = false;
  if (markCopiesEOL_) {
    // The flag tells a failed mark from other copy errors, which come back through the same error
    // value.
    options.finalBytes = [&file, &markFailed](int copy) {
      const int error = file.writeEOLInto(copy, true);
      markFailed = error != 0;
      return error;
    };
  }

  const std::string defaultPath = joinPath(destinationFolder, name);
  // Each way through the loop returns, except that a name taken meanwhile starts another round, up
  // to 100 attempts in all.
  for (int attempt = 0;; ++attempt) {
    // A path stands only for the copy of this attempt.
    downloadedFileName.reset();
    markFailed = false;
    std::optional<std::string> finalPath;
    std::optional<dev_t> existingOn;
    try {
      finalPath = finalFileName(file.filePath(), file.modificationTimeAsRead(), destinationFolder, &existingOn);
    } catch (const std::exception&) {
      lastError_ =
          PlatformError{std::make_error_code(std::errc::file_exists), "name", joinPath(destinationFolder, name)};
      return FileOutcome::Failed;
    }
    if (!finalPath) {
      // No copy was made, so downloadedFileName stays empty; lastTarget_ tells the path of the
      // file already there.
      lastTarget_ = defaultPath;
      lastDuplicateOn_ = existingOn;
      return FileOutcome::Duplicate;
    }

    const FileOutcome outcome = *finalPath == defaultPath ? FileOutcome::Copied : FileOutcome::Renamed;
    if (dryRun_) {
      lastTarget_ = *finalPath;
      const auto& asRead = file.modificationTimeAsRead();
      // Recorded under the chosen name, numbered or not, so that the next file of that name finds
      // it taken: two "a.ds2" with different dates give "a.ds2" and "a_001.ds2".
      plannedCopies_[*finalPath] = asRead ? asRead : FileOperationHelper::fileLastModifiedDate(file.filePath());
      return outcome;
    }
    LOG_INFO("Downloading file ({}) to ({})", file.filePath(), *finalPath);
    std::optional<PlatformError> error;
    if (!file.openedAtFolder()) {
      error = FileCopier::copyFile(file.filePath(), *finalPath, options);
    } else if (file.source() == nullptr) {
      error = PlatformError{std::error_code(file.openError(), std::generic_category()), "copy", file.filePath()};
    } else {
      error =
          FileCopier::copyOpenFile(file.source()->fd(), file.source()->status(), file.filePath(), *finalPath, options);
    }
    // Set before the error is looked at, so after a failure it can hold the path that failed:
    // callers must go by the outcome.
    downloadedFileName = *finalPath;
    if (!error) {
      lastTarget_ = *finalPath;
      if (unnamed) {
        const auto& asRead = file.modificationTimeAsRead();
        const auto sourceDate = asRead ? asRead : FileOperationHelper::fileLastModifiedDate(file.filePath());
        // Kept for the copy until it is named, so that no later file of the job chooses it.
        plannedCopies_[*finalPath] = sourceDate;
        pending_ = PendingCopy{std::move(unnamed), *finalPath, destinationFolder, file.filePath(), sourceDate};
      }
      return outcome;
    }
    // Another job took the name after it was found free: choose again, so that both files end up present.
    if (error->code.value() == EEXIST && attempt + 1 < kNameRaces) {
      LOG_INFO("Destination file appeared meanwhile, choosing the name again: {}", *finalPath);
      continue;
    }
    logPlatformErrorDetails("File copy error: ", *error);
    lastError_ = std::move(error);
    lastFailedAtEOLMark_ = markFailed;
    return FileOutcome::Failed;
  }
}

// Finishes what downloadFile left pending, and its outcome replaces the one told then: a copy
// first told as Copied can end as Renamed, Duplicate or Failed.
FileOutcome SpeechFileDownloader::nameCopy(const PendingCopy& pending) {
  forgetLastFile();
  // The reservation goes first. Were it still there, a retry of finalFileName would find the
  // copy's own name planned with the same date and take the copy for a duplicate of itself.
  plannedCopies_.erase(pending.path);
  // The flush result is awaited before the name is given, so a copy whose flush failed does not
  // appear under its name.
  if (const int error = pending.copy->waitFlushed()) {
    lastError_ = PlatformError{std::error_code(error, std::generic_category()), "sync", pending.path};
    logPlatformErrorDetails("File copy error: ", *lastError_);
    return FileOutcome::Failed;
  }
  const std::string defaultPath =
      joinPath(pending.destinationFolder, std::string(lastPathComponent(pending.sourcePath)));
  std::optional<std::string> path = pending.path;
  for (int attempt = 0;; ++attempt) {
    const int error = pending.copy->name(*path);
    if (error == 0) {
      lastTarget_ = *path;
      return *path == defaultPath ? FileOutcome::Copied : FileOutcome::Renamed;
    }
    // Only EEXIST can be cured by another name; other errors end the naming at once.
    if (error != EEXIST || attempt + 1 >= kNameRaces) {
      lastError_ = PlatformError{std::error_code(error, std::generic_category()), "copy", *path};
      logPlatformErrorDetails("File copy error: ", *lastError_);
      return FileOutcome::Failed;
    }
    // Another job took the name after it was found free: choose again, so that both files end up present.
    LOG_INFO("Destination file appeared meanwhile, choosing the name again: {}", *path);
    try {
      path = finalFileName(pending.sourcePath, pending.sourceDate, pending.destinationFolder);
    } catch (const std::exception&) {
      lastError_ = PlatformError{std::make_error_code(std::errc::file_exists), "name", defaultPath};
      return FileOutcome::Failed;
    }
    // The same file has arrived under the plain name meanwhile, so this copy is not named.
    if (!path) {
      lastTarget_ = defaultPath;
      return FileOutcome::Duplicate;
    }
  }
}

FileOutcome SpeechFileDownloader::downloadFile(const SpeechFile& file, SpeechFile& downloadedFile) {
  downloadedFile = SpeechFile();
  std::optional<std::string> downloadedFileName;
  const FileOutcome outcome = downloadFileInMode(file, downloadedFileName);
  if ((outcome == FileOutcome::Copied || outcome == FileOutcome::Renamed) && downloadedFileName)
    downloadedFile.openFile(*downloadedFileName);
  return outcome;
}

FileOutcome SpeechFileDownloader::downloadFileInMode(const SpeechFile& file,
                                                     std::optional<std::string>& downloadedFileName) {
  downloadedFileName.reset();
  // Needed here as well as in downloadFile, because Skipped and an invalid mode return before
  // reaching it and would leave the previous file's error standing.
  forgetLastFile();
  switch (DownloadMode_) {
    case DownloadMode::AllFiles:
      break;
    case DownloadMode::FinishedOnly:
      if (!file.EOL()) {
        LOG_INFO("Skipping Not EOL file: {}", file.filePath());
        return FileOutcome::Skipped;
      }
      break;
    case DownloadMode::Keyword1Match:
      if (!file.isKeyword1Match(KeywordToMatch_.value_or(""))) {
        LOG_INFO("Skipping Not kw match file: {}", file.filePath());
        return FileOutcome::Skipped;
      }
      break;
    default:
      LOG_ERROR("Invalid download mode {}", static_cast<std::int32_t>(DownloadMode_));
      return FileOutcome::Failed;
  }
  return downloadFile(file, downloadedFileName);
}

}  // namespace lunvik
