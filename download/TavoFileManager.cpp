#include "download/TavoFileManager.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <thread>

#include "common/ExceptionName.h"
#include "common/ILocalizer.h"
#include "common/IMainThread.h"
#include "common/Log.h"
#include "common/NamedException.h"
#include "common/PathText.h"
#include "common/RecorderLayout.h"
#include "common/SettingsKeys.h"
#include "dictation/SpeechFile.h"
#include "download/CopyCheck.h"
#include "download/FailureCause.h"
#include "download/FileOperationHelper.h"
#include "download/IDownloadProgress.h"
#include "download/JobHistory.h"
#include "download/SpeechFileDownloader.h"
#include "files/FileCopier.h"
#include "files/RegularFile.h"
#include "files/SourceFolder.h"

namespace lunvik {

namespace {

constexpr const char* kDestinationMissingKey = "DOWNLOAD_ERROR_DESTINATION_FOLDER_NOT_EXISTS";
constexpr const char* kNetworkFolderUnreachableKey = "DOWNLOAD_CAUSE_NETWORK_FOLDER_UNREACHABLE";
constexpr const char* kFolderUnreadableKey = "DOWNLOAD_ERROR_FOLDER_UNREADABLE_@";
constexpr const char* kDiskRemovedKey = "DOWNLOAD_ERROR_DOWNLOAD_DISK_REMOVED";
constexpr const char* kSideFileSuffix = ".xml";
// A batch's originals are deleted after one flush of its folders. Each waiting file holds up to two descriptors
// (its original and side file); 128 MB is about four seconds of a recorder's reading, the most a pulled recorder
// leaves undeleted.
constexpr std::size_t kBatchFiles = 128;
constexpr std::uint64_t kBatchBytes = 128ULL * 1024 * 1024;

// Descriptors held by the waiting files of every job of the process.
std::atomic<std::int64_t> heldDescriptors{0};

// What the waiting files of all jobs may hold together: half the soft limit, so that the copies in flight, the
// folders and the rest of the program keep the other half however many recorders are docked at once.
std::int64_t descriptorBudget() {
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 256;
  if (limit.rlim_cur == RLIM_INFINITY) return std::int64_t{1} << 20;
  return std::max<std::int64_t>(16, static_cast<std::int64_t>(limit.rlim_cur / 2));
}

// Counts the descriptors until the last owner of the token lets go of it.
std::shared_ptr<const void> holdDescriptors(std::int64_t count) {
  heldDescriptors.fetch_add(count);
  return std::shared_ptr<const void>(nullptr, [count](const void*) { heldDescriptors.fetch_sub(count); });
}

// Ends a job whose manager is ending, unwinding its thread without handing anything more to the main thread.
struct JobStopped {};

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

// The recorder folders among a root's entries, in listing order, each paired with the destination subfolder of its
// name, which is made when asked for and nothing is in its way. Symbolic links are not followed.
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

// One folder of the job's list: the recorder folder opened when the list was built (none when it could not be or
// is not a folder), and its names once listed.
struct JobFolder {
  std::string sourcePath;
  std::string destinationFolder;
  // The folder's path below the recorder's root, empty for the root itself: the user is shown files by it.
  std::string shownFolder;
  std::optional<SourceFolder> folder;
  std::optional<std::vector<std::string>> names;
  std::optional<PlatformError> destinationError{};  // the error of making the destination subfolder
};

// FUSE FAT refuses a name it cannot store with the same error as a folder that takes nothing at all; only a
// folder that takes files refused the name.
bool isRefusedName(const PlatformError& error) {
  if (error.code.value() != EPERM) return false;
  const std::filesystem::path folder = std::filesystem::path(error.path).parent_path();
  return ::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

// The root folder a folder of the job belongs to.
std::string rootOf(const JobFolder& folder) {
  if (folder.shownFolder.empty()) return folder.sourcePath;
  return folder.sourcePath.substr(0, folder.sourcePath.size() - folder.shownFolder.size() - 1);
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

std::vector<std::string> dictationNames(const std::vector<std::string>& names) {
  std::vector<std::string> kept;
  for (const auto& name : names) {
    if (isDictationFileName(name)) kept.push_back(name);
  }
  return kept;
}

}  // namespace

// The copy threads of one manager. A thread marks its job ended as its last step; ended threads are joined at the
// next start, and all of them when the manager waits or ends, so that no thread outlives the program's main.
class TavoFileManager::JobThreads {
 public:
  // Throws std::system_error when no thread can be started.
  void start(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    joinEnded();
    Entry& entry = threads_.emplace_back();
    try {
      entry.thread = std::thread([this, &entry, job = std::move(job)] {
        job();
        std::lock_guard ending(mutex_);
        entry.ended = true;
        ended_.notify_all();
      });
    } catch (...) {
      threads_.pop_back();
      throw;
    }
  }
  int running() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(threads_.begin(), threads_.end(), [](const Entry& e) { return !e.ended; }));
  }
  void joinAll() {
    std::unique_lock lock(mutex_);
    ended_.wait(lock,
                [&] { return std::all_of(threads_.begin(), threads_.end(), [](const Entry& e) { return e.ended; }); });
    joinEnded();
  }

 private:
  struct Entry {
    std::thread thread;
    bool ended = false;
  };

  // With mutex_ held. An ended thread no longer needs the lock: joining it here cannot wait on this holder.
  void joinEnded() {
    for (auto it = threads_.begin(); it != threads_.end();) {
      if (!it->ended) {
        ++it;
        continue;
      }
      it->thread.join();
      it = threads_.erase(it);
    }
  }

  mutable std::mutex mutex_;
  std::condition_variable ended_;
  std::list<Entry> threads_;
};

// What the manager shares with its copy threads and with the tasks they hand to the main thread: once the manager
// has begun to end, a task that has not started does nothing, and no copy thread waits for one any longer.
struct TavoFileManager::Handover {
  std::mutex mutex;
  std::condition_variable changed;
  bool ending = false;
  std::uint64_t stops = 0;
};

TavoFileManager::TavoFileManager(ITavoFileCopyFinished& listener, IMainThread& mainThread, const ISettings& settings,
                                 const ILocalizer& localizer, IDownloadProgress* progress)
    : TavoFileCopyListenerListener_(listener),
      mainThread_(mainThread),
      settings_(settings),
      localizer_(localizer),
      progress_(progress),
      jobs_(std::make_unique<JobThreads>()),
      handover_(std::make_shared<Handover>()) {}

TavoFileManager::~TavoFileManager() {
  {
    std::lock_guard lock(handover_->mutex);
    handover_->ending = true;
  }
  handover_->changed.notify_all();
  jobs_->joinAll();
}

void TavoFileManager::startDownloadAllFiles(const std::vector<std::string>& rootFolders,
                                            const std::string& destinationFolder, std::int32_t,
                                            bool deleteAfterDownload) {
  LOG_INFO("startDownloadAllFiles");
  startJob(JobDescription{0, rootFolders, destinationFolder, deleteAfterDownload, std::nullopt});
}

void TavoFileManager::startDownloadEOLOnly(const std::vector<std::string>& rootFolders,
                                           const std::string& destinationFolder, std::int32_t,
                                           bool deleteAfterDownload) {
  LOG_INFO("startDownloadEOLOnly");
  startJob(JobDescription{1, rootFolders, destinationFolder, deleteAfterDownload, std::nullopt});
}

void TavoFileManager::startDownloadMatchingKeyword1Only(const std::vector<std::string>& rootFolders,
                                                        const std::string& destinationFolder, std::int32_t,
                                                        bool deleteAfterDownload, const std::string& keyword1) {
  LOG_INFO("startDownloadMatchingKeyword1Only");
  startJob(JobDescription{2, rootFolders, destinationFolder, deleteAfterDownload, keyword1});
}

void TavoFileManager::stopJobs() {
  std::lock_guard lock(handover_->mutex);
  ++handover_->stops;
}

bool TavoFileManager::stopAsked(const JobDescription& job) const {
  std::lock_guard lock(handover_->mutex);
  return handover_->stops != job.stopsBefore;
}

void TavoFileManager::startJob(JobDescription job) {
  job.dryRun = dryRun_;
  job.downloadOnce = history_ != nullptr && settings_.boolValue(settings::kDownloadEachDictationOnce);
  job.verifyCopies = settings_.boolValue(settings::kVerifyCopiesBeforeDeleting);
  job.recorders = recorders_;
  {
    std::lock_guard lock(handover_->mutex);
    job.stopsBefore = handover_->stops;
  }
  try {
    jobs_->start([this, job = std::move(job)] { bgCopyThread(job); });
  } catch (const std::system_error& e) {
    LOG_ERROR("Exception during download process: {}: {}", exceptionTypeName(e), e.what());
    // Later, not from inside the start operation: the listener still gets the finish that enables quitting.
    mainThread_.post([this, handover = handover_] {
      {
        std::lock_guard lock(handover->mutex);
        if (handover->ending) return;
      }
      onFileCopyThreadFinished(std::nullopt);
    });
  }
}

void TavoFileManager::bgCopyThread(const JobDescription& job) {
  bool finishSent = false;
  try {
    runJob(job, finishSent);
    return;
  } catch (const JobStopped&) {
    LOG_INFO("Download stopped: its manager is ending");
    return;
  } catch (const NamedException& e) {
    LOG_ERROR("Exception during download process: {}: {}", e.name(), e.reason());
  } catch (const std::exception& e) {
    LOG_ERROR("Exception during download process: {}: {}", exceptionTypeName(e), e.what());
  } catch (...) {
    LOG_ERROR("Exception during download process: {}: {}", "unknown", "not a standard exception");
  }
  if (finishSent) return;
  // The shell keeps quitting disabled and the panel held until a finish arrives.
  try {
    finish(std::nullopt);
  } catch (const JobStopped&) {
    LOG_INFO("Download stopped: its manager is ending");
  } catch (...) {
    LOG_ERROR("Exception during download process: {}: {}", "finish", "the finish could not be delivered");
  }
}

void TavoFileManager::runJob(const JobDescription& job, bool& finishSent) {
  const std::string& destination = job.destinationFolder;
  LOG_INFO("destinationFolder:{}", destination);
  LOG_INFO("downloadMode:{}", job.downloadMode);

  struct stat destinationStatus {};
  if (::stat(destination.c_str(), &destinationStatus) != 0) {
    const std::error_code ec(errno, std::generic_category());
    const bool unreachable = FailureCause::isDownloadFolderUnreachable(destination, ec);
    showErrorNotification(localizer_.text(unreachable ? kNetworkFolderUnreachableKey : kDestinationMissingKey));
    LOG_ERROR("Destination Folder does not exists: {}", destination);
    finishSent = true;
    finish(std::nullopt);
    return;
  }
  DestinationDisk disk{destination, destinationStatus.st_dev};

  std::int64_t unreadable = 0;
  // A folder of the recorder that cannot be read to its end hides the dictations in it: the user is told.
  const auto reportUnreadable = [&](const std::string& path, int value) {
    logUnlistable(path, value);
    ++unreadable;
    showErrorNotification(fillPlaceholders(localizer_.text(kFolderUnreadableKey), {path}));
  };

  // Each root, then the recorder folders of every root. Every folder is opened once, here, and worked on through
  // its descriptor from then on.
  std::vector<JobFolder> folders;
  std::vector<JobFolder> subfolders;
  for (const auto& root : job.rootFolders) {
    JobFolder rootFolder{root, destination, {}, SourceFolder::open(root), std::vector<std::string>()};
    if (!rootFolder.folder) {
      reportUnreadable(root, errno);
      folders.push_back(std::move(rootFolder));
      continue;
    }
    const auto listing = rootFolder.folder->list();
    if (listing.error != 0) reportUnreadable(root, listing.error);
    rootFolder.names = dictationNames(listing.names);
    for (auto& found : recorderFolders(*rootFolder.folder, listing.names, destination, !job.dryRun)) {
      JobFolder subfolder{found.pair.sourceFolder, found.pair.destinationFolder, found.name, std::nullopt, std::nullopt,
                          found.madeWith};
      // A file of a recorder folder's name has no dictations to list.
      if (!found.status || S_ISDIR(found.status->st_mode)) {
        subfolder.folder = rootFolder.folder->openSubfolder(found.name);
        if (!subfolder.folder) reportUnreadable(subfolder.sourcePath, errno);
      }
      subfolders.push_back(std::move(subfolder));
    }
    folders.push_back(std::move(rootFolder));
  }
  for (auto& subfolder : subfolders) folders.push_back(std::move(subfolder));

  // Everything is listed before the first copy, so that progress can be told against totals.
  std::int64_t filesTotal = 0;
  std::int64_t bytesTotal = 0;
  for (auto& pair : folders) {
    if (!pair.folder) continue;
    if (!pair.names) {
      const auto listing = pair.folder->list();
      // What was listed before the listing broke off is still downloaded.
      if (listing.error != 0) reportUnreadable(pair.sourcePath, listing.error);
      pair.names = dictationNames(listing.names);
    }
    filesTotal += static_cast<std::int64_t>(pair.names->size());
    if (progress_ == nullptr) continue;
    for (const auto& name : *pair.names) {
      const auto status = pair.folder->entryStatus(name);
      if (status && S_ISREG(status->st_mode)) bytesTotal += static_cast<std::int64_t>(status->st_size);
    }
  }
  if (progress_ != nullptr) progress_->onTotals(filesTotal, bytesTotal);

  // A network share can become unreachable at any moment: its client then fails every file, each after a wait
  // for its server. The first such failure stops the job's writing; the later files fail at once, their originals
  // kept. A share whose client has given up is unmounted, and its path names the mount point beneath.
  NetworkFolder network;
  network.onShare = FileCopier::isOnNetworkShare(destination);
  if (network.onShare) {
    struct stat status {};
    if (::stat(destination.c_str(), &status) == 0) network.device = status.st_dev;
  }

  std::int64_t filesDone = 0;
  const std::int64_t filesFound = filesTotal;
  std::int64_t bytesCopied = 0;
  std::string currentFile;

  SpeechFileDownloader downloader(job.downloadMode, destination, settings_);
  downloader.setKeywordToMatch(job.keyword1Criteria);
  downloader.setMarkCopiesEOL(true);
  // A copy is flushed before it is named, deletion or not: a name that outlived a power cut without its data would
  // stand for the recording at the next download, which would then never copy it again. An original goes only once
  // its copy is on stable storage: flushed as it is written, not opened again for it.
  downloader.setSyncCopies(!job.dryRun);
  FileCopier::DurableFolders durableFolders;
  downloader.setDryRun(job.dryRun);
  const bool verifying = job.deleteFilesAfterDownload && job.verifyCopies && !job.dryRun;
  CopyDigest digest;
  if (verifying) downloader.setCopyDigest(&digest);
  // The recorder's folders that the job removed files from: flushed before it tells its finish.
  std::vector<const SourceFolder*> removedIn;
  if (progress_ != nullptr) {
    downloader.setCopyProgress([&](std::int64_t bytes) {
      bytesCopied += bytes;
      reportProgress(filesDone, filesFound, bytesCopied, currentFile);
    });
  }

  std::int64_t counts[5] = {0, 0, 0, 0, 0};
  const std::int64_t descriptorsAllowed = descriptorBudget();
  JobHistory history(job.dryRun ? nullptr : history_, job.recorders);
  // A dry run writes no history, but reads it to tell what it would do.
  JobHistory lookup(job.dryRun && job.downloadOnce ? history_ : nullptr, job.recorders);
  JobHistory& known = job.dryRun ? lookup : history;
  for (auto& pair : folders) {
    if (disk.removed) break;
    LOG_INFO("tavoSourceFolder:{}", pair.sourcePath);
    LOG_INFO("DownloadFolder:{}", pair.destinationFolder);
    downloader.setTargetFolder(pair.destinationFolder, pair.destinationError);
    if (!pair.folder) continue;
    const SourceFolder& folder = *pair.folder;
    const auto& names = *pair.names;
    SpeechFile speechFile;
    DeletionBatch batch;
    bool removedHere = false;
    for (const auto& name : names) {
      // A file once begun is taken to its end, its original deleted or kept; the next one is left for a later job.
      // The copies made so far are durable already but for their folders' entries: their originals go as they
      // would have, so that a stop leaves no original behind that a later job would find a duplicate and keep.
      if (ending()) {
        removedHere |=
            deleteBatch(folder, pair.shownFolder, batch, disk, durableFolders, network, counts, false, history);
        if (removedHere) removedIn.push_back(&folder);
        flushRemovals(removedIn);
        throw JobStopped{};
      }
      // A share's client that gives up is told as the share being unreachable, file by file, below.
      if (!network.onShare && !disk.stillThere()) break;
      if (stopAsked(job)) break;
      currentFile = joinPath(pair.sourcePath, name);
      LOG_INFO("Processing File:{}", currentFile);
      reportProgress(filesDone, filesFound, bytesCopied, currentFile);

      std::int32_t outcome = SpeechFileDownloader::kFailed;
      bool waiting = false;  // counted and told with its batch
      FileFailure failure{currentFile, FileFailure::Step::Copy, {}};
      failure.onNetworkFolder = network.onShare;
      network.check(destination);
      const auto entry = network.unreachable ? decltype(folder.entryStatus(name))() : folder.entryStatus(name);
      HistoryRecord row = known.draft(rootOf(pair), joinPath(pair.shownFolder, name), entry ? &*entry : nullptr);
      std::optional<PreviousDownload> before;
      if (network.unreachable) {
        failure.code = *network.unreachable;
      } else if (entry && !S_ISREG(entry->st_mode)) {
        // A link (which could lead anywhere on this machine), a folder, a device or a pipe is not opened at all.
        if (job.downloadMode == 1) {
          // Its header cannot be read, so it is not finished: EOL-only jobs pass over it like any such file.
          LOG_INFO("Skipping Not EOL file: {}", currentFile);
          outcome = SpeechFileDownloader::kSkipped;
        } else {
          const PlatformError error{std::make_error_code(std::errc::not_supported), "copy", currentFile};
          logPlatformErrorDetails("File copy error: ", error);
          failure.code = error.code;
          failure.onRecorder = true;
        }
      } else if (job.downloadOnce && entry && (before = known.previousDownload(row))) {
        speechFile.openFileAt(folder.fd(), name, currentFile);
        JobHistory::describeHeader(row, speechFile);
        outcome = SpeechFileDownloader::kDuplicate;
        row.copyPath = before->copyPath;
        LOG_INFO("Downloaded before, to {}: not copied again: {}", before->copyPath, currentFile);
        const bool deleting = job.deleteFilesAfterDownload && speechFile.source() != nullptr &&
                              copyStillThere(before->copyPath, speechFile.source()->status(), destination);
        if (job.deleteFilesAfterDownload && !deleting) {
          LOG_INFO("Its copy is no longer as it was made, original kept: {}", currentFile);
        }
        if (job.dryRun) {
          FilePlan plan{currentFile, outcome, before->copyPath, deleting};
          plan.downloadedAtUnix = before->atUnix;
          handOver([this, &plan] { TavoFileCopyListenerListener_.onTavoFilePlanned(plan); });
        } else if (deleting) {
          batch.bytes += speechFile.source()->size();
          auto sideFile = lookAtSideFile(folder, name + kSideFileSuffix);
          auto held = holdDescriptors(1 + (sideFile && sideFile->held ? 1 : 0));
          batch.files.push_back(PendingDeletion{name, before->copyPath, outcome, speechFile.sharedSource(),
                                                std::move(sideFile), std::move(held)});
          waiting = true;
        }
      } else {
        std::optional<SideFile> sideFile;
        if (job.deleteFilesAfterDownload) sideFile = lookAtSideFile(folder, name + kSideFileSuffix);
        speechFile.openFileAt(folder.fd(), name, currentFile);
        JobHistory::describeHeader(row, speechFile);
        std::optional<std::string> copyPath;
        outcome = downloader.downloadFileInMode(speechFile, copyPath);
        row.copyPath = downloader.lastTarget();
        if (const auto& error = downloader.lastError()) {
          failure.code = error->code;
          failure.onRecorder = error->path == currentFile;
          failure.nameRefused = !failure.onRecorder && isRefusedName(*error);
        }
        if (downloader.lastFailedAtEOLMark()) failure.step = FileFailure::Step::MarkEOL;
        const bool copied = outcome == SpeechFileDownloader::kCopied || outcome == SpeechFileDownloader::kRenamed;
        if (job.dryRun && outcome >= SpeechFileDownloader::kCopied && outcome <= SpeechFileDownloader::kSkipped &&
            outcome != SpeechFileDownloader::kFailed) {
          const FilePlan plan{currentFile, outcome, downloader.lastTarget(), copied && job.deleteFilesAfterDownload};
          handOver([this, &plan] { TavoFileCopyListenerListener_.onTavoFilePlanned(plan); });
        } else if (copied && copyPath) {
          // The copy bears the EOL mark already: it was written into it before it was named.
          if (job.deleteFilesAfterDownload && speechFile.source() != nullptr) {
            batch.bytes += speechFile.source()->size();
            auto held = holdDescriptors(1 + (sideFile && sideFile->held ? 1 : 0));
            batch.files.push_back(PendingDeletion{name, *copyPath, outcome, speechFile.sharedSource(),
                                                  std::move(sideFile), std::move(held)});
            if (verifying) batch.files.back().digest = digest;
            waiting = true;
          }
        } else if (outcome == SpeechFileDownloader::kDuplicate && verifying && speechFile.source() != nullptr &&
                   !downloader.lastTarget().empty()) {
          // A copy left by an interrupted job would keep its original on the recorder for good: it goes once the
          // two are proven the same.
          batch.bytes += speechFile.source()->size();
          auto held = holdDescriptors(1 + (sideFile && sideFile->held ? 1 : 0));
          batch.files.push_back(PendingDeletion{name, downloader.lastTarget(), outcome, speechFile.sharedSource(),
                                                std::move(sideFile), std::move(held)});
          batch.files.back().foundCopy = true;
          batch.files.back().markedBytes = speechFile.eolMarkOffsets();
          waiting = true;
        }
      }
      ++filesDone;
      if (!waiting) {
        if (outcome < SpeechFileDownloader::kCopied || outcome > SpeechFileDownloader::kSkipped) {
          outcome = SpeechFileDownloader::kFailed;
        }
        ++counts[outcome];
        if (outcome == SpeechFileDownloader::kFailed) {
          // A copy that failed as its share went away (ENOENT on the mount point beneath) is told as that.
          if (!failure.onRecorder) network.check(destination);
          if (network.unreachable && !failure.onRecorder) failure.code = *network.unreachable;
          network.learn(failure);
          failure.cause = FailureCause::text(failure, localizer_);
          row.cause = failure.cause;
        }
        row.outcome = JobHistory::outcomeOf(outcome);
        history.add(std::move(row));
        if (outcome == SpeechFileDownloader::kFailed) {
          reportFailure(FailureCause::message(failure, joinPath(pair.shownFolder, name), localizer_), failure);
        }
      } else {
        row.outcome = JobHistory::outcomeOf(outcome);
        batch.files.back().historyRow = history.addPending(std::move(row));
        if (batch.files.size() >= kBatchFiles || batch.bytes >= kBatchBytes ||
            heldDescriptors.load() >= descriptorsAllowed) {
          removedHere |=
              deleteBatch(folder, pair.shownFolder, batch, disk, durableFolders, network, counts, true, history);
          history.flush(false);
        }
      }
      reportProgress(filesDone, filesFound, bytesCopied, currentFile);
    }
    removedHere |= deleteBatch(folder, pair.shownFolder, batch, disk, durableFolders, network, counts, true, history);
    if (removedHere) removedIn.push_back(&folder);
    history.flush(false);
    if (stopAsked(job)) {
      LOG_INFO("Download stopped by the user after {} of {} files", filesDone, filesFound);
      break;
    }
  }
  if (disk.removed) {
    LOG_ERROR("The download folder's disk was removed, download stopped: {}", destination);
    showErrorNotification(localizer_.text(kDiskRemovedKey));
  }
  history.flush(true);
  // Told finished, the recorder may be pulled at once: its deletions must be on it by then.
  const int flushError = flushRemovals(removedIn);

  LOG_ERROR("Download finished");
  FileCopyResult result;
  result.copiedCount = counts[SpeechFileDownloader::kCopied];
  result.duplicateCount = counts[SpeechFileDownloader::kDuplicate];
  result.errorCount = counts[SpeechFileDownloader::kFailed];
  result.renamedCount = counts[SpeechFileDownloader::kRenamed];
  result.skippedCount = counts[SpeechFileDownloader::kSkipped];
  result.reservedFlag = false;
  result.unreadableCount = unreadable;
  result.recorderFlushError = flushError;
  // Told finished, the recorder may be pulled or unmounted at once: the job holds nothing on it by then.
  folders.clear();
  LOG_ERROR("Calling onFileCopyThreadFinished:");
  finishSent = true;
  finish(result);
}

std::optional<TavoFileManager::SideFile> TavoFileManager::lookAtSideFile(const SourceFolder& folder,
                                                                         const std::string& name) {
  const auto status = folder.entryStatus(name);
  if (!status) return std::nullopt;
  SideFile sideFile{*status, std::nullopt};
  if (S_ISREG(status->st_mode)) {
    // One that cannot be opened is still looked at by its entry.
    sideFile.held = RegularFile::openAt(folder.fd(), name);
    if (sideFile.held) sideFile.status = sideFile.held->status();
  }
  return sideFile;
}

bool TavoFileManager::DestinationDisk::stillThere() {
  if (removed) return false;
  struct stat now {};
  // Only a path that leads elsewhere or nowhere tells of a removal; other failures fail the copies by themselves.
  if (::stat(root.c_str(), &now) == 0 ? now.st_dev != device : (errno == ENOENT || errno == ENOTDIR)) removed = true;
  return !removed;
}

bool TavoFileManager::DestinationDisk::holds(const std::string& copyPath) const {
  struct stat status {};
  return ::lstat(copyPath.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_dev == device;
}

void TavoFileManager::NetworkFolder::check(const std::string& destination) {
  if (!onShare || unreachable || !device) return;
  struct stat status {};
  if (::stat(destination.c_str(), &status) != 0) {
    const auto error = errnoError("look at", destination);
    logPlatformError("Network share of the download folder is unreachable, the job stops writing", error);
    unreachable = FailureCause::isNetworkFolderUnreachable(
                      FileFailure{destination, FileFailure::Step::Copy, error.code, false, false, true})
                      ? error.code
                      : std::make_error_code(std::errc::not_connected);
  } else if (status.st_dev != *device) {
    LOG_ERROR("Download folder is no longer on its network share, the job stops writing: {}", destination);
    unreachable = std::make_error_code(std::errc::not_connected);
  }
}

void TavoFileManager::NetworkFolder::learn(const FileFailure& failure) {
  if (unreachable || !FailureCause::isNetworkFolderUnreachable(failure)) return;
  LOG_ERROR("Network share of the download folder is unreachable, the job stops writing: {}", failure.code.message());
  unreachable = failure.code;
}

bool TavoFileManager::deleteBatch(const SourceFolder& folder, const std::string& shownFolder, DeletionBatch& batch,
                                  DestinationDisk& disk, FileCopier::DurableFolders& durable, NetworkFolder& network,
                                  std::int64_t* counts, bool report, JobHistory& history) {
  DeletionBatch taken;
  std::swap(taken, batch);
  bool removing = false;
  // Keyword subfolders spread one recorder folder's copies over several folders: each is flushed once.
  std::map<std::string, std::optional<PlatformError>> flushed;
  for (const auto& file : taken.files) {
    const std::string copyFolder = std::filesystem::path(file.copyPath).parent_path().string();
    if (flushed.count(copyFolder) != 0) continue;
    network.check(disk.root);
    flushed[copyFolder] = network.unreachable ? PlatformError{*network.unreachable, "sync", copyFolder}
                                              : makeDurable(file.copyPath, disk.root, durable);
    // A copy counts only on the share it was made on: the folder beneath a share that went away takes a flush too.
    network.check(disk.root);
    if (network.unreachable) flushed[copyFolder] = PlatformError{*network.unreachable, "sync", copyFolder};
  }
  // Looked at after the flush: what was flushed through the path is then known to be on the job's disk.
  const bool diskThere = taken.files.empty() || network.onShare || disk.stillThere();
  for (auto& file : taken.files) {
    const std::string path = joinPath(folder.path(), file.name);
    FileFailure failure{path, FileFailure::Step::Copy, {}};
    std::int32_t outcome = file.outcome;
    std::optional<std::string> copyHash;
    bool copyRemoved = false;
    bool originalGone = false;
    // The recording may exist nowhere else: it goes only once its copy would survive a crash.
    if (const auto& error = flushed[std::filesystem::path(file.copyPath).parent_path().string()]) {
      logPlatformError(fmt::format("Copy could not be made durable, original kept: {}", file.copyPath), *error);
      failure = FileFailure{path, FileFailure::Step::MakeDurable, error->code};
      failure.onNetworkFolder = network.onShare;
      network.learn(failure);
      outcome = SpeechFileDownloader::kFailed;
    } else if (!diskThere || !disk.holds(file.copyPath)) {
      LOG_ERROR("Copy is not on the download folder's disk, original kept: {}", file.copyPath);
      failure = FileFailure{path, FileFailure::Step::MakeDurable, std::make_error_code(std::errc::no_such_device)};
      failure.onNetworkFolder = network.onShare;
      outcome = SpeechFileDownloader::kFailed;
    } else {
      bool proven = true;
      if (file.foundCopy || file.digest) {
        const auto check = file.foundCopy
                               ? CopyCheck::foundCopy(*file.original, file.copyPath, disk.root, file.markedBytes)
                               : CopyCheck::madeCopy(file.copyPath, *file.digest);
        copyHash = check.hash;
        proven = check.verdict == CopyCheck::Verdict::kProven;
        // A copy found there that differs is another file of the same name and date: the original stays, a
        // duplicate as before.
        if (!proven && !file.foundCopy) {
          failure = FileFailure{path, FileFailure::Step::Verify, check.error};
          failure.onNetworkFolder = network.onShare;
          network.learn(failure);
          outcome = SpeechFileDownloader::kFailed;
          copyRemoved = check.verdict == CopyCheck::Verdict::kDifferent;
        }
      }
      if (proven) {
        removing = true;
        if (deleteOriginal(folder, file.name, FileIdentity::of(file.original->status()), std::move(file.sideFile),
                           failure) == SpeechFileDownloader::kFailed) {
          outcome = SpeechFileDownloader::kFailed;
        } else {
          originalGone = true;
        }
      }
    }
    file.original.reset();
    file.sideFile.reset();
    file.held.reset();
    ++counts[outcome];
    const bool failed = outcome == SpeechFileDownloader::kFailed;
    if (failed) failure.cause = FailureCause::text(failure, localizer_);
    // A side file that stayed leaves its dictation deleted all the same.
    const bool deleted = originalGone || (failed && failure.step == FileFailure::Step::RemoveSideFile);
    history.settle(file.historyRow, JobHistory::outcomeOf(outcome), deleted, failed ? failure.cause : std::string(),
                   copyHash, copyRemoved);
    // Once the disk is gone, the job's one message tells why.
    if (failed && report && !disk.removed) {
      reportFailure(FailureCause::message(failure, joinPath(shownFolder, file.name), localizer_), failure);
    }
  }
  return removing;
}

int TavoFileManager::flushRemovals(const std::vector<const SourceFolder*>& folders) {
  int firstError = 0;
  for (const SourceFolder* folder : folders) {
    LOG_INFO("Flushing the recorder after its deletions: {}", folder->path());
    if (const int error = folder->flushRemovals()) {
      logPlatformError(
          fmt::format("Recorder could not be flushed, its deletions may not have reached it: {}", folder->path()),
          errnoError("flush", folder->path(), error));
      if (firstError == 0) firstError = error;
    } else {
      LOG_INFO("Recorder flushed: {}", folder->path());
    }
  }
  return firstError;
}

std::int32_t TavoFileManager::deleteOriginal(const SourceFolder& folder, const std::string& name,
                                             const FileIdentity& copied, std::optional<SideFile> sideFile,
                                             FileFailure& failure) {
  const std::string path = joinPath(folder.path(), name);
  const auto reportDeleteError = [](const std::string& entryPath, int value) {
    logPlatformErrorDetails("File delete error: ", errnoError("remove", entryPath, value));
  };
  std::int32_t outcome = SpeechFileDownloader::kCopied;
  LOG_INFO("Deleting original file: {}", path);
  const int removed = folder.removeIfStill(name, copied);
  if (removed == SourceFolder::kNoLongerTheFile) {
    LOG_ERROR("Original is no longer the file that was copied, kept: {}", path);
    failure = FileFailure{path, FileFailure::Step::RemoveOriginal, {}, true};
    outcome = SpeechFileDownloader::kFailed;
  } else if (removed != 0) {
    reportDeleteError(path, removed);
    failure =
        FileFailure{path, FileFailure::Step::RemoveOriginal, std::error_code(removed, std::generic_category()), true};
    outcome = SpeechFileDownloader::kFailed;
  }

  const std::string sideName = name + kSideFileSuffix;
  const std::string sidePath = path + kSideFileSuffix;
  // Looked at before the copy; one that appeared since is taken as it is now.
  if (!sideFile) sideFile = lookAtSideFile(folder, sideName);
  // The original's own failure is the one told.
  const bool toldAlready = outcome == SpeechFileDownloader::kFailed;
  if (!sideFile) return outcome;
  if (!S_ISREG(sideFile->status.st_mode)) {
    // Never a folder, nor anything else but a plain file, is removed from the recorder.
    LOG_INFO("Side file is not a plain file, left in place: {}", sidePath);
    return outcome;
  }
  LOG_INFO("Deleting original xml file: {}", sidePath);
  const int sideRemoved = folder.removeIfStill(sideName, FileIdentity::of(sideFile->status));
  if (sideRemoved == SourceFolder::kNoLongerTheFile) {
    LOG_ERROR("Side file is no longer the file that was looked at, kept: {}", sidePath);
    if (!toldAlready) failure = FileFailure{sidePath, FileFailure::Step::RemoveSideFile, {}, true};
    outcome = SpeechFileDownloader::kFailed;
  } else if (sideRemoved == ENOENT) {
    // Gone already: nothing is left to remove.
  } else if (sideRemoved != 0) {
    reportDeleteError(sidePath, sideRemoved);
    if (!toldAlready) {
      failure = FileFailure{sidePath, FileFailure::Step::RemoveSideFile,
                            std::error_code(sideRemoved, std::generic_category()), true};
    }
    outcome = SpeechFileDownloader::kFailed;
  }
  return outcome;
}

std::optional<PlatformError> TavoFileManager::makeDurable(const std::string& copyPath,
                                                          const std::string& destinationRoot,
                                                          FileCopier::DurableFolders& durable) {
  return FileCopier::syncFolders(copyPath, destinationRoot, durable);
}

void TavoFileManager::showErrorNotification(const std::string& message) {
  handOver([this, &message] { TavoFileCopyListenerListener_.onTavoFileCopyError(message); });
}

void TavoFileManager::reportFailure(const std::string& message, const FileFailure& failure) {
  handOver([this, &message, &failure] { TavoFileCopyListenerListener_.onTavoFileFailed(message, failure); });
}

void TavoFileManager::finish(const std::optional<FileCopyResult>& result) {
  handOver([this, result] { onFileCopyThreadFinished(result); });
}

void TavoFileManager::handOver(const std::function<void()>& task) {
  if (mainThread_.isMainThread()) {
    task();
    return;
  }
  struct Call {
    bool started = false;
    bool done = false;
    std::exception_ptr failure;
  };
  const auto call = std::make_shared<Call>();
  const std::shared_ptr<Handover> handover = handover_;
  std::unique_lock lock(handover->mutex);
  if (handover->ending) throw JobStopped{};
  mainThread_.post([handover, call, task] {
    {
      std::lock_guard starting(handover->mutex);
      if (handover->ending) return;
      call->started = true;
    }
    std::exception_ptr failure;
    try {
      task();
    } catch (...) {
      failure = std::current_exception();
    }
    {
      std::lock_guard ending(handover->mutex);
      call->done = true;
      call->failure = failure;
    }
    handover->changed.notify_all();
  });
  // A task that has started may use what this thread holds: it is waited for even when the manager is ending.
  handover->changed.wait(lock, [&] { return call->done || (handover->ending && !call->started); });
  if (!call->done) throw JobStopped{};
  if (call->failure) std::rethrow_exception(call->failure);
}

bool TavoFileManager::ending() const {
  std::lock_guard lock(handover_->mutex);
  return handover_->ending;
}

void TavoFileManager::onFileCopyThreadFinished(const std::optional<FileCopyResult>& result) {
  LOG_ERROR("onFileCopyThreadFinished");
  TavoFileCopyListenerListener_.onTavoFileCopyFinished(result ? &*result : nullptr);
}

void TavoFileManager::reportProgress(std::int64_t filesDone, std::int64_t filesFound, std::int64_t bytesCopied,
                                     const std::string& currentFile) const {
  if (progress_ != nullptr) progress_->onProgress(filesDone, filesFound, bytesCopied, currentFile);
}

std::vector<std::string> TavoFileManager::getSupportedFilesListFromDirectory(const std::string& folderPath) {
  const auto folder = SourceFolder::open(folderPath);
  return folder ? dictationNames(folder->list().names) : std::vector<std::string>();
}

std::vector<FolderPair> TavoFileManager::expandFolderListWithSupportedSubfolders(
    const std::vector<std::string>& rootFolders, const std::string& destinationFolderRoot,
    bool createDestinationSubfolder) {
  std::vector<FolderPair> pairs;
  for (const auto& root : rootFolders) {
    const auto folder = SourceFolder::open(root);
    const auto listing = folder ? folder->list() : SourceFolder::Listing{{}, errno};
    if (listing.error != 0) {
      logUnlistable(root, listing.error);
      if (listing.names.empty()) continue;
    }
    for (auto& found : recorderFolders(*folder, listing.names, destinationFolderRoot, createDestinationSubfolder)) {
      pairs.push_back(std::move(found.pair));
    }
  }
  return pairs;
}

int TavoFileManager::runningJobs() const { return jobs_->running(); }

void TavoFileManager::waitForJobsToEnd() const { jobs_->joinAll(); }

bool isKnownDownloadMode(std::int32_t mode) { return mode >= 0 && mode <= 2; }

bool startDownloadForMode(TavoFileManager& manager, std::int32_t mode, const std::vector<std::string>& rootFolders,
                          const std::string& destinationFolder, bool deleteAfterDownload, const std::string& keyword1) {
  constexpr std::int32_t kNoSubfolder = SpeechFileDownloader::kNoSubfolder;
  switch (mode) {
    case 0:
      manager.startDownloadAllFiles(rootFolders, destinationFolder, kNoSubfolder, deleteAfterDownload);
      return true;
    case 1:
      manager.startDownloadEOLOnly(rootFolders, destinationFolder, kNoSubfolder, deleteAfterDownload);
      return true;
    case 2:
      manager.startDownloadMatchingKeyword1Only(rootFolders, destinationFolder, kNoSubfolder, deleteAfterDownload,
                                                keyword1);
      return true;
    default:
      return false;
  }
}

}  // namespace lunvik
