#include "download/DownloadJob.h"

#include <sys/stat.h>

#include <cerrno>

#include "common/ILocalizer.h"
#include "common/Log.h"
#include "common/PathText.h"
#include "download/DeletionBatch.h"
#include "download/FailureCause.h"
#include "download/FileStep.h"
#include "download/FolderWalk.h"
#include "download/SpeechFileDownloader.h"

namespace lunvik {

namespace {

constexpr const char* kDestinationMissingKey = "DOWNLOAD_ERROR_DESTINATION_FOLDER_NOT_EXISTS";
constexpr const char* kNetworkFolderUnreachableKey = "DOWNLOAD_CAUSE_NETWORK_FOLDER_UNREACHABLE";
constexpr const char* kFolderUnreadableKey = "DOWNLOAD_ERROR_FOLDER_UNREADABLE_@";
constexpr const char* kDiskRemovedKey = "DOWNLOAD_ERROR_DOWNLOAD_DISK_REMOVED";

}  // namespace

std::optional<JobResult> DownloadJob::run() {
  const std::string& destination = job_.options.destination;
  LOG_INFO("destinationFolder:{}", destination);
  LOG_INFO("downloadMode:{}", static_cast<std::int32_t>(job_.options.mode));

  struct stat destinationStatus {};
  if (::stat(destination.c_str(), &destinationStatus) != 0) {
    const std::error_code ec(errno, std::generic_category());
    const bool unreachable = FailureCause::isDownloadFolderUnreachable(destination, ec);
    channel_.tellMessage(localizer_.text(unreachable ? kNetworkFolderUnreachableKey : kDestinationMissingKey));
    LOG_ERROR("Destination Folder does not exists: {}", destination);
    return std::nullopt;
  }
  JobContext context(job_, channel_, localizer_, history_, DestinationDisk{destination, destinationStatus.st_dev});

  std::int64_t unreadable = 0;
  // A folder of the recorder that cannot be read to its end hides the dictations in it: the user is told.
  const auto reportUnreadable = [&](const std::string& path, int) {
    ++unreadable;
    channel_.tellMessage(fillPlaceholders(localizer_.text(kFolderUnreadableKey), {path}));
  };
  std::vector<JobFolder> folders =
      FolderWalk::open(job_.rootFolders, destination, !job_.options.dryRun, reportUnreadable);
  const FolderWalk::Totals totals = FolderWalk::list(folders, channel_.watchesProgress(), reportUnreadable);
  if (channel_.watchesProgress()) channel_.tellTotals(totals.files, totals.bytes);
  filesFound_ = totals.files;

  const DownloadOptions& options = job_.options;
  // A folder's copies are flushed together, each named once flushed, rather than one journal commit a file.
  std::optional<CopyFlusher> flusher;
  if (!options.dryRun) flusher.emplace();
  // Closes the originals a batch removed (their blocks are freed at the close) while the job goes on.
  WorkerThreads release(4);
  if (!options.dryRun) context.release = &release;
  SpeechFileDownloader downloader(options.mode, destination, options.subfolderKeyword);
  if (options.mode == DownloadMode::Keyword1Match) downloader.setKeywordToMatch(options.keyword1);
  downloader.setMarkCopiesEOL(true);
  // A copy is flushed before it is named, deletion or not: a name that outlived a power cut without its data would
  // stand for the recording at the next download, which would then never copy it again. An original goes only once
  // its copy is on stable storage: flushed as it is written, not opened again for it.
  downloader.setSyncCopies(!job_.options.dryRun);
  downloader.setDryRun(job_.options.dryRun);
  if (flusher) downloader.setFlusher(&*flusher);
  if (context.verifying()) downloader.setCopyDigest(&context.digest);
  if (channel_.watchesProgress()) {
    downloader.setCopyProgress([this](std::int64_t bytes) {
      bytesCopied_ += bytes;
      tellProgress();
    });
  }
  FileStep step(context, downloader);
  for (auto& folder : folders) {
    if (context.disk.removed || !takeFolder(folder, context, downloader, step)) break;
  }
  if (context.disk.removed) {
    LOG_ERROR("The download folder's disk was removed, download stopped: {}", destination);
    channel_.tellMessage(localizer_.text(kDiskRemovedKey));
  }
  context.history.flush(true);
  // Told finished, the recorder may be pulled at once: its deletions must be on it by then.
  const int flushError = DeletionBatch::flushRemovals(context.removedIn, context.release);

  LOG_INFO("Download finished");
  const JobCounts& counts = context.counts;
  JobResult result;
  result.copiedCount = counts[FileOutcome::Copied];
  result.duplicateCount = counts[FileOutcome::Duplicate];
  result.errorCount = counts[FileOutcome::Failed];
  result.renamedCount = counts[FileOutcome::Renamed];
  result.skippedCount = counts[FileOutcome::Skipped];
  result.unreadableCount = unreadable;
  result.recorderFlushError = flushError;
  // Told finished, the recorder may be pulled or unmounted at once: the job holds nothing on it by then.
  folders.clear();
  return result;
}

bool DownloadJob::takeFolder(JobFolder& pair, JobContext& context, SpeechFileDownloader& downloader, FileStep& step) {
  LOG_INFO("tavoSourceFolder:{}", pair.sourcePath);
  LOG_INFO("DownloadFolder:{}", pair.destinationFolder);
  downloader.setTargetFolder(pair.destinationFolder, pair.destinationError);
  if (!pair.folder) return true;
  const SourceFolder& folder = *pair.folder;
  DeletionBatch batch;
  bool removedHere = false;
  try {
    takeFiles(pair, context, downloader, step, batch, removedHere);
  } catch (...) {
    batch.nameCopies(downloader);
    throw;
  }
  removedHere |= batch.settle(folder, pair.shownFolder, context, downloader, true);
  if (removedHere) context.removedIn.push_back(&folder);
  context.history.flush(false);
  if (channel_.stopAsked(job_.stopsBefore)) {
    LOG_INFO("Download stopped by the user after {} of {} files", filesDone_, filesFound_);
    return false;
  }
  return true;
}

void DownloadJob::takeFiles(JobFolder& pair, JobContext& context, SpeechFileDownloader& downloader, FileStep& step,
                            DeletionBatch& batch, bool& removedHere) {
  const SourceFolder& folder = *pair.folder;
  for (std::size_t index = 0; index < pair.names->size(); ++index) {
    const std::string& name = (*pair.names)[index];
    // A file once begun is taken to its end, its original deleted or kept; the next one is left for a later job.
    // The copies made so far are durable already but for their folders' entries: their originals go as they
    // would have, so that a stop leaves no original behind that a later job would find a duplicate and keep.
    if (channel_.ending()) {
      removedHere |= batch.settle(folder, pair.shownFolder, context, downloader, false);
      if (removedHere) context.removedIn.push_back(&folder);
      DeletionBatch::flushRemovals(context.removedIn, context.release);
      throw JobStopped{};
    }
    // A share's client that gives up is told as the share being unreachable, file by file, below.
    if (!context.network.onShare && !context.disk.stillThere()) break;
    if (channel_.stopAsked(job_.stopsBefore)) break;
    currentFile_ = joinPath(pair.sourcePath, name);
    LOG_INFO("Processing File:{}", currentFile_);
    tellProgress();
    const bool waits = step.take(pair, index, batch);
    ++filesDone_;
    if (waits && batch.full()) removedHere |= batch.settleReadingAhead(folder, pair.shownFolder, context, downloader);
    // Rows that wait for no batch (a re-run's duplicates) are written as they gather, not held to the folder's end.
    context.history.flush(false);
    tellProgress();
  }
}

void DownloadJob::tellProgress() const {
  if (channel_.watchesProgress()) channel_.tellProgress(filesDone_, filesFound_, bytesCopied_, currentFile_);
}

}  // namespace lunvik
