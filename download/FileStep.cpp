#include "download/FileStep.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <utility>

#include "common/Log.h"
#include "common/PathText.h"
#include "dictation/SpeechFile.h"
#include "download/DeletionBatch.h"
#include "download/FailureCause.h"
#include "download/FolderWalk.h"
#include "download/JobContext.h"
#include "download/SpeechFileDownloader.h"

namespace lunvik {

namespace {

// FUSE FAT refuses a name it cannot store with the same error as a folder that takes nothing at all; only a
// folder that takes files refused the name.
bool isRefusedName(const PlatformError& error) {
  if (error.code.value() != EPERM) return false;
  const std::filesystem::path folder = std::filesystem::path(error.path).parent_path();
  return ::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

// Whether the copy an earlier job made of the original is still there as it was made (its size, and the date it
// was given), and safely on disk: only then may the original go on the word of the history.
bool copyStillThere(const std::string& copyPath, const struct stat& original, const std::string& destinationRoot) {
  struct stat copy {};
  if (::lstat(copyPath.c_str(), &copy) != 0 || !S_ISREG(copy.st_mode) || copy.st_size != original.st_size ||
      !(FileTime::modifiedOf(copy) == FileTime::modifiedOf(original))) {
    return false;
  }
  return !FileCopier::syncToDisk(copyPath, destinationRoot);
}

// The dictation's side file as it is before the copy, held open; one the folder's listing did not hold is looked for
// only at the deletion.
std::optional<SideFile> sideFileOf(const JobFolder& pair, const std::string& name) {
  const std::string sideName = name + kSideFileSuffix;
  if (!pair.mayHoldSideFile(sideName)) return std::nullopt;
  return SideFile::lookAt(*pair.folder, sideName);
}

}  // namespace

bool FileStep::take(const JobFolder& pair, std::size_t index, DeletionBatch& batch) {
  const std::string& name = (*pair.names)[index];
  const JobDescription& job = job_.job;
  const SourceFolder& folder = *pair.folder;
  const std::string& destination = job.options.destination;
  NetworkFolder& network = job_.network;
  JobHistory& known = job_.known();
  const std::string currentFile = joinPath(pair.sourcePath, name);

  SpeechFile speechFile;
  FileOutcome outcome = FileOutcome::Failed;
  PendingDeletion* waiting = nullptr;  // counted and told with its batch
  FileFailure failure{currentFile, FileFailure::Step::Copy, {}};
  failure.onNetworkFolder = network.onShare;
  network.check(destination);
  // A file the listing called plain is opened at once, its entry looked at only when that fails: the open itself
  // tells what it is now, as a look before it would.
  const bool opened = !network.unreachable && index < pair.listedPlain.size() && pair.listedPlain[index];
  std::optional<struct stat> entry;
  if (opened) {
    speechFile.openFileAt(folder.fd(), name, currentFile);
    if (speechFile.source() != nullptr) entry = speechFile.source()->status();
  }
  if (!network.unreachable && !entry) entry = folder.entryStatus(name);
  HistoryRecord row = known.draft(pair.root(), joinPath(pair.shownFolder, name), entry ? &*entry : nullptr);
  std::optional<PreviousDownload> before;
  if (network.unreachable) {
    failure.code = *network.unreachable;
  } else if (entry && !S_ISREG(entry->st_mode)) {
    // A link (which could lead anywhere on this machine), a folder, a device or a pipe is not opened at all.
    if (job.options.mode == DownloadMode::FinishedOnly) {
      // Its header cannot be read, so it is not finished: EOL-only jobs pass over it like any such file.
      LOG_INFO("Skipping Not EOL file: {}", currentFile);
      outcome = FileOutcome::Skipped;
    } else {
      const PlatformError error{std::make_error_code(std::errc::not_supported), "copy", currentFile};
      logPlatformErrorDetails("File copy error: ", error);
      failure.code = error.code;
      failure.onRecorder = true;
    }
  } else if (job.options.downloadOnce && entry && (before = known.previousDownload(row))) {
    if (!opened) speechFile.openFileAt(folder.fd(), name, currentFile);
    JobHistory::describeHeader(row, speechFile);
    outcome = FileOutcome::Duplicate;
    row.copyPath = before->copyPath;
    LOG_INFO("Downloaded before, to {}: not copied again: {}", before->copyPath, currentFile);
    const bool deleting = job.options.deleteOriginals && speechFile.source() != nullptr &&
                          copyStillThere(before->copyPath, speechFile.source()->status(), destination);
    if (job.options.deleteOriginals && !deleting) {
      LOG_INFO("Its copy is no longer as it was made, original kept: {}", currentFile);
    }
    if (job.options.dryRun) {
      FilePlan plan{currentFile, outcome, before->copyPath, deleting};
      plan.downloadedAtUnix = before->atUnix;
      job_.channel.tellPlan(plan);
    } else if (deleting) {
      waiting = &batch.add(name, before->copyPath, outcome, speechFile.sharedSource(), sideFileOf(pair, name),
                           speechFile.source()->size());
      // Its size and date are the history's word; its bytes, read back, are the proof.
      if (job_.verifying()) {
        waiting->foundCopy = true;
        waiting->markedBytes = speechFile.eolMarkOffsets();
      }
    }
  } else {
    std::optional<SideFile> sideFile;
    if (job.options.deleteOriginals) sideFile = sideFileOf(pair, name);
    if (!opened) speechFile.openFileAt(folder.fd(), name, currentFile);
    JobHistory::describeHeader(row, speechFile);
    std::optional<std::string> copyPath;
    outcome = downloader_.downloadFileInMode(speechFile, copyPath);
    auto unnamed = downloader_.takePendingCopy();
    if (const auto on = downloader_.lastDuplicateOn()) job_.disk.sawEntryOn(*on);
    // A copy still unnamed waits for its folder's batch, which names it once flushed.
    if (unnamed && speechFile.source() == nullptr) outcome = downloader_.nameCopy(*std::exchange(unnamed, {}));
    row.copyPath = downloader_.lastTarget();
    if (const auto& error = downloader_.lastError()) {
      failure.code = error->code;
      failure.onRecorder = error->path == currentFile;
      failure.nameRefused = !failure.onRecorder && isRefusedName(*error);
    }
    if (downloader_.lastFailedAtEOLMark()) failure.step = FileFailure::Step::MarkEOL;
    const bool copied = outcome == FileOutcome::Copied || outcome == FileOutcome::Renamed;
    if (job.options.dryRun && outcome != FileOutcome::Failed) {
      job_.channel.tellPlan(
          FilePlan{currentFile, outcome, downloader_.lastTarget(), copied && job.options.deleteOriginals});
    } else if (copied && copyPath && job.options.deleteOriginals && speechFile.source() != nullptr) {
      // The copy bears the EOL mark already: it was written into it before it was named.
      waiting = &batch.add(name, *copyPath, outcome, speechFile.sharedSource(), std::move(sideFile),
                           speechFile.source()->size(), std::move(unnamed));
      if (job_.verifying()) waiting->digest = job_.digest;
    } else if (unnamed) {
      waiting = &batch.add(name, unnamed->path, outcome, nullptr, std::nullopt, speechFile.source()->size(),
                           std::move(unnamed));
      waiting->keepsOriginal = true;
    } else if (outcome == FileOutcome::Duplicate && job_.verifying() && speechFile.source() != nullptr &&
               !downloader_.lastTarget().empty()) {
      // A copy left by an interrupted job would keep its original on the recorder for good: it goes once the two
      // are proven the same.
      waiting = &batch.add(name, downloader_.lastTarget(), outcome, speechFile.sharedSource(), std::move(sideFile),
                           speechFile.source()->size());
      waiting->foundCopy = true;
      waiting->markedBytes = speechFile.eolMarkOffsets();
    }
  }
  row.outcome = JobHistory::outcomeOf(outcome);
  if (waiting != nullptr) {
    waiting->historyRow = job_.history.addPending(std::move(row));
    return true;
  }
  job_.counts.add(outcome);
  if (outcome != FileOutcome::Failed) {
    job_.history.add(std::move(row));
    return false;
  }
  // A copy that failed as its share went away (ENOENT on the mount point beneath) is told as that.
  if (!failure.onRecorder) network.check(destination);
  if (network.unreachable && !failure.onRecorder) failure.code = *network.unreachable;
  network.learn(failure);
  failure.cause = FailureCause::text(failure, job_.localizer);
  row.cause = failure.cause;
  job_.history.add(std::move(row));
  job_.channel.tellFailure(FailureCause::message(failure, joinPath(pair.shownFolder, name), job_.localizer), failure);
  return false;
}

}  // namespace lunvik
