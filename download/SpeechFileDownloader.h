#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "dictation/SpeechFile.h"
#include "download/DownloadOptions.h"
#include "download/FileOutcome.h"
#include "files/FileCopier.h"

namespace lunvik {

// Decides for one dictation at a time whether it is downloaded, where it goes and under which name, and copies it.
// One downloader serves one job on that job's copy thread.
class SpeechFileDownloader {
 public:
  // subfolderKeyword: the keyword (0 to 3) each Norvane dictation's subfolder is named after; none: no subfolders.
  SpeechFileDownloader(DownloadMode downloadMode, const std::string& targetFolder,
                       std::optional<std::int32_t> subfolderKeyword = std::nullopt);

  void setKeywordToMatch(const std::optional<std::string>& keyword);
  // madeWith: the error of making the folder, when the job could not; each file then fails with it.
  void setTargetFolder(const std::string& folder, std::optional<PlatformError> madeWith = std::nullopt);
  // Receives the bytes of every copy as they move, for progress displays.
  void setCopyProgress(std::function<void(std::int64_t)> onBytesCopied);
  // Each copy gets the EOL mark while it is still unnamed, so that no copy ever stands under its name unmarked or
  // with the date of the mark. The job marks every copy it makes.
  void setMarkCopiesEOL(bool mark) { markCopiesEOL_ = mark; }
  // Copies are flushed to stable storage through the descriptor that wrote them, before they are named.
  void setSyncCopies(bool sync) { copyOptions_.syncCopy = sync; }
  // Each copy is hashed as it is written, into the digest (which must outlive the downloads); none stops it.
  void setCopyDigest(CopyDigest* digest) { copyOptions_.digest = digest; }
  // Decides each file as always (outcome, folder, name) but writes nothing: no folder, no copy, no sweep.
  void setDryRun(bool dryRun) { dryRun_ = dryRun; }
  // Copies into folders that take unnamed files are flushed on the flusher's threads and named later, by
  // nameCopy: such a download leaves its copy pending (takePendingCopy), its name kept for it. The flusher must
  // outlive the downloader; none names every copy at once.
  void setFlusher(CopyFlusher* flusher) { flusher_ = flusher; }
  // A copy that the last download left unnamed, with what naming it needs.
  struct PendingCopy {
    std::shared_ptr<UnnamedCopy> copy;
    std::string path;  // the name chosen when it was copied
    std::string destinationFolder;
    std::string sourcePath;
    std::optional<FileTime> sourceDate;
  };
  std::optional<PendingCopy> takePendingCopy() { return std::exchange(pending_, std::nullopt); }
  // Waits for the copy's flush and names it; a name taken meanwhile is chosen again. Copied, Renamed, Duplicate
  // (the same file took the name meanwhile) or Failed, told by lastError and lastTarget as a download's.
  FileOutcome nameCopy(const PendingCopy& pending);

  const std::optional<std::int32_t>& subfolderKeyword() const { return subfolderKeyword_; }
  // The path to copy the file to, or none when the same file is already there. Throws
  // NamedException "TooMutchFileWithSameNameException" when every numbered name is taken.
  std::optional<std::string> getFinalFileName(const SpeechFile& file, const std::string& destinationFolder) const;
  // Places, names and copies the file: any outcome but Skipped.
  FileOutcome downloadFile(const SpeechFile& file, std::optional<std::string>& downloadedFileName);
  // Applies the download mode, then the above. downloadedFile is opened on the copy for Copied and Renamed.
  FileOutcome downloadFile(const SpeechFile& file, SpeechFile& downloadedFile);
  // As the above, with only the copy's path for Copied and Renamed: a job whose copies get the EOL mark as they are
  // written has no reason to open them again.
  FileOutcome downloadFileInMode(const SpeechFile& file, std::optional<std::string>& downloadedFileName);
  // Why the last download failed; none after any other outcome, or when the failure was no system error.
  const std::optional<PlatformError>& lastError() const { return lastError_; }
  // Whether the last download failed as its copy was being marked EOL.
  bool lastFailedAtEOLMark() const { return lastFailedAtEOLMark_; }
  // Where the last download put the file, or found it already there; empty when it did neither.
  const std::string& lastTarget() const { return lastTarget_; }
  // The file system that the last download's copy found already there is on; none for any other outcome.
  std::optional<dev_t> lastDuplicateOn() const { return lastDuplicateOn_; }

  DownloadMode downloadMode() const { return DownloadMode_; }
  const std::string& targetFolder() const { return TargetFolder_; }

 private:
  // What the last* accessors tell is of one file only.
  void forgetLastFile();
  // getFinalFileName by the source's path and date.
  // existingOn takes the file system of the entry found under the copy's own name.
  std::optional<std::string> finalFileName(const std::string& sourcePath, const std::optional<FileTime>& asRead,
                                           const std::string& destinationFolder,
                                           std::optional<dev_t>* existingOn = nullptr) const;
  CopyFlusher* flusher_ = nullptr;
  std::optional<PendingCopy> pending_;
  DownloadMode DownloadMode_;
  std::string TargetFolder_;
  std::optional<std::string> KeywordToMatch_;
  std::optional<std::int32_t> subfolderKeyword_;
  FileCopier::Options copyOptions_;
  bool markCopiesEOL_ = false;
  bool dryRun_ = false;
  // What a dry run would have copied so far, and the names that pending copies will take, with the dates the
  // copies would bear: a later file of the run finds them taken, as it would find the real copies.
  std::map<std::string, std::optional<FileTime>> plannedCopies_;
  std::optional<PlatformError> targetFolderError_;
  std::optional<PlatformError> lastError_;
  bool lastFailedAtEOLMark_ = false;
  std::string lastTarget_;
  std::optional<dev_t> lastDuplicateOn_;
  // Folders already rid of the temporaries of killed copies, with what their file system needs (asked once a
  // folder, not once a file).
  struct FolderTraits {
    bool lateWriteErrors = true;
    bool placeholders = false;
  };
  std::map<std::string, FolderTraits> sweptFolders_;
  // Where copies are named through a placeholder, a killed job may have left the placeholder (empty) or the whole
  // copy without its date under the file's name: the first is removed, the second gets its date back, so that the
  // duplicate rule finds the file as it should. Call it with the folder locked.
  void repairInterruptedNaming(const SpeechFile& file, const std::string& candidate) const;
  // The coarser of the two file systems' steps of modification times, by source folder and destination folder: a
  // FAT folder keeps a recorder's date only to 2 seconds, and the copy is still the same file.
  std::int64_t dateResolution(const std::string& sourcePath, const std::string& destinationFolder) const;
  mutable std::map<std::pair<std::string, std::string>, std::int64_t> dateResolutions_;
  // FileOperationHelper::holdsExactName, asked once a folder where the folder tells letter cases apart.
  bool holdsExactName(const std::string& candidate, const std::string& destinationFolder) const;
  // Download folders proven to tell letter cases apart: an entry found there needs no second look at its spelling.
  mutable std::set<std::string> caseSensitiveFolders_;
};

}  // namespace lunvik
