#include "download/DeletionBatch.h"

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <system_error>
#include <tuple>
#include <utility>

#include "common/Log.h"
#include "common/PathText.h"
#include "common/PlatformError.h"
#include "download/CopyCheck.h"
#include "download/FailureCause.h"
#include "download/JobContext.h"
#include "download/SpeechFileDownloader.h"
#include "files/SourceFolder.h"

namespace lunvik {

namespace {

// Each waiting file holds up to two descriptors (its original and side file); 128 MB is about four seconds of a
// recorder's reading. A pulled recorder leaves at most two batches undeleted: the one being read back, and this.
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

// Reads copies back on a few threads at once: that waits on the disk far more than on the processor (1,000 x 64 KB
// read back one after the other cost 0.8 s). The job's thread goes on meanwhile; here, when no thread could be
// started.
std::vector<std::future<void>> startOnSeveralThreads(std::size_t count, std::atomic<std::size_t>& next,
                                                     const std::function<void(std::size_t)>& work) {
  constexpr std::size_t kThreads = 8;
  const auto take = [&next, &work, count] {
    for (std::size_t k = next.fetch_add(1); k < count; k = next.fetch_add(1)) work(k);
  };
  std::vector<std::future<void>> helpers;
  for (std::size_t t = 0; t < std::min(kThreads, count); ++t) {
    try {
      helpers.push_back(std::async(std::launch::async, take));
    } catch (const std::system_error&) {
      break;  // the threads there take the rest
    }
  }
  if (helpers.empty()) take();
  return helpers;
}

void logDeleteError(const std::string& path, int value) {
  logPlatformErrorDetails("File delete error: ",
                          PlatformError{std::error_code(value, std::generic_category()), "remove", path});
}

}  // namespace

std::optional<SideFile> SideFile::lookAt(const SourceFolder& folder, const std::string& name) {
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

DeletionBatch::DeletionBatch() : descriptorsAllowed_(descriptorBudget()) {}

PendingDeletion& DeletionBatch::add(std::string name, std::string copyPath, FileOutcome outcome,
                                    std::shared_ptr<const RegularFile> original, std::optional<SideFile> sideFile,
                                    std::uint64_t bytes, std::optional<SpeechFileDownloader::PendingCopy> unnamed) {
  bytes_ += bytes;
  auto held = holdDescriptors((original ? 1 : 0) + (sideFile && sideFile->held ? 1 : 0) + (unnamed ? 1 : 0));
  PendingDeletion& file = files_.emplace_back(PendingDeletion{
      std::move(name), std::move(copyPath), outcome, std::move(original), std::move(sideFile), std::move(held)});
  file.unnamed = std::move(unnamed);
  return file;
}

bool DeletionBatch::full() const {
  return files_.size() >= kBatchFiles || bytes_ >= kBatchBytes || heldDescriptors.load() >= descriptorsAllowed_;
}

// A batch whose copies are named and flushed, their originals waiting until the copies are read back.
struct DeletionBatch::Settling {
  const SourceFolder* folder = nullptr;
  std::string shownFolder;
  bool report = false;
  std::vector<PendingDeletion> taken;
  std::vector<std::optional<FileFailure>> unnamedFailures;
  std::vector<bool> foundNamed;
  std::map<std::string, std::optional<PlatformError>> flushed;
  std::vector<bool> onDisk;
  std::vector<std::optional<CopyCheck::Result>> checks;
  std::vector<std::size_t> toRead;
  std::atomic<std::size_t> nextToRead{0};
  std::function<void(std::size_t)> read;
  // Last, so that they are joined before what they read goes.
  std::vector<std::future<void>> reading;
};

DeletionBatch::~DeletionBatch() = default;

bool DeletionBatch::settle(const SourceFolder& folder, const std::string& shownFolder, JobContext& job,
                           SpeechFileDownloader& downloader, bool report) {
  // A job that ends tells the failures of no batch.
  if (settling_) settling_->report = settling_->report && report;
  const bool removing = finishSettling(job);
  auto settling = beginSettling(folder, shownFolder, job, downloader, report);
  return finishSettling(job, std::move(settling)) || removing;
}

bool DeletionBatch::settleReadingAhead(const SourceFolder& folder, const std::string& shownFolder, JobContext& job,
                                       SpeechFileDownloader& downloader) {
  const bool removing = finishSettling(job);
  auto settling = beginSettling(folder, shownFolder, job, downloader, true);
  if (settling->reading.empty()) return finishSettling(job, std::move(settling)) || removing;
  settling_ = std::move(settling);
  return removing;
}

bool DeletionBatch::finishSettling(JobContext& job) {
  return settling_ && finishSettling(job, std::exchange(settling_, nullptr));
}

std::unique_ptr<DeletionBatch::Settling> DeletionBatch::beginSettling(const SourceFolder& folder,
                                                                      const std::string& shownFolder, JobContext& job,
                                                                      SpeechFileDownloader& downloader, bool report) {
  auto settling = std::make_unique<Settling>();
  settling->folder = &folder;
  settling->shownFolder = shownFolder;
  settling->report = report;
  std::vector<PendingDeletion>& taken = settling->taken;
  std::swap(taken, files_);
  bytes_ = 0;
  DestinationDisk& disk = job.disk;
  NetworkFolder& network = job.network;
  // The copies flushed together meanwhile take their names now, before their folders are flushed.
  auto& unnamedFailures = settling->unnamedFailures;
  unnamedFailures.resize(taken.size());
  auto& foundNamed = settling->foundNamed;
  foundNamed.assign(taken.size(), false);
  for (std::size_t i = 0; i < taken.size(); ++i) {
    PendingDeletion& file = taken[i];
    if (!file.unnamed) continue;
    const FileOutcome named = downloader.nameCopy(*file.unnamed);
    file.unnamed.reset();
    const std::string path = joinPath(folder.path(), file.name);
    if (named == FileOutcome::Failed) {
      const auto& error = downloader.lastError();
      FileFailure failure{
          path, error && error->operation == "sync" ? FileFailure::Step::MakeDurable : FileFailure::Step::Copy,
          error ? error->code : std::error_code()};
      failure.onNetworkFolder = network.onShare;
      unnamedFailures[i] = failure;
      continue;
    }
    if (downloader.lastTarget() != file.copyPath) {
      file.copyPath = downloader.lastTarget();
      job.history.renameCopy(file.historyRow, file.copyPath);
    }
    file.outcome = named;
    foundNamed[i] = named == FileOutcome::Duplicate;
  }
  // Keyword subfolders spread one recorder folder's copies over several folders: each is flushed once.
  auto& flushed = settling->flushed;
  for (std::size_t i = 0; i < taken.size(); ++i) {
    const PendingDeletion& file = taken[i];
    if (unnamedFailures[i] || foundNamed[i] || file.keepsOriginal) continue;
    const std::string copyFolder = std::filesystem::path(file.copyPath).parent_path().string();
    if (flushed.count(copyFolder) != 0) continue;
    network.check(disk.root);
    flushed[copyFolder] = network.unreachable ? PlatformError{*network.unreachable, "sync", copyFolder}
                                              : job.channel.makeDurable(file.copyPath, disk.root, job.durable);
    // A copy counts only on the share it was made on: the folder beneath a share that went away takes a flush too.
    network.check(disk.root);
    if (network.unreachable) flushed[copyFolder] = PlatformError{*network.unreachable, "sync", copyFolder};
  }
  // Looked at after the flush: what was flushed through the path is then known to be on the job's disk.
  const bool diskThere = flushed.empty() || network.onShare || disk.stillThere();
  auto& onDisk = settling->onDisk;
  onDisk.assign(taken.size(), false);
  settling->checks.resize(taken.size());
  auto& toRead = settling->toRead;
  for (std::size_t i = 0; i < taken.size(); ++i) {
    const PendingDeletion& file = taken[i];
    if (unnamedFailures[i] || foundNamed[i] || file.keepsOriginal) continue;
    const auto folderFlushed = flushed.find(std::filesystem::path(file.copyPath).parent_path().string());
    if (folderFlushed == flushed.end() || folderFlushed->second) continue;
    onDisk[i] = diskThere && disk.holds(file.copyPath);
    // A share that stops answering is learnt of one file at a time, below.
    if (onDisk[i] && file.digest && !file.foundCopy && !network.onShare) toRead.push_back(i);
  }
  // Read back while the job copies the next batch: its originals wait for them, not the job.
  Settling& reading = *settling;
  reading.read = [&reading](std::size_t k) {
    const std::size_t i = reading.toRead[k];
    reading.checks[i] = CopyCheck::madeCopy(reading.taken[i].copyPath, *reading.taken[i].digest);
  };
  reading.reading = startOnSeveralThreads(toRead.size(), reading.nextToRead, reading.read);
  return settling;
}

bool DeletionBatch::finishSettling(JobContext& job, std::unique_ptr<Settling> settling) {
  for (auto& thread : settling->reading) thread.get();
  const SourceFolder& folder = *settling->folder;
  const std::string& shownFolder = settling->shownFolder;
  const bool report = settling->report;
  std::vector<PendingDeletion>& taken = settling->taken;
  const auto& unnamedFailures = settling->unnamedFailures;
  const auto& foundNamed = settling->foundNamed;
  auto& flushed = settling->flushed;
  const auto& onDisk = settling->onDisk;
  const auto& checks = settling->checks;
  DestinationDisk& disk = job.disk;
  NetworkFolder& network = job.network;
  bool removing = false;
  for (std::size_t i = 0; i < taken.size(); ++i) {
    PendingDeletion& file = taken[i];
    const std::string path = joinPath(folder.path(), file.name);
    FileFailure failure{path, FileFailure::Step::Copy, {}};
    FileOutcome outcome = file.outcome;
    std::optional<std::string> copyHash;
    bool copyRemoved = false;
    bool originalGone = false;
    if (unnamedFailures[i]) {
      // An unnamed copy that could not be flushed or named is gone with its descriptor; the original stays.
      failure = *unnamedFailures[i];
      network.learn(failure);
      outcome = FileOutcome::Failed;
      copyRemoved = true;
    } else if (foundNamed[i] || file.keepsOriginal) {
      // Named, or the same file took the copy's name meanwhile by another job: the original stays, as for any
      // duplicate.
    } else if (const auto& error = flushed[std::filesystem::path(file.copyPath).parent_path().string()]) {
      logPlatformError(fmt::format("Copy could not be made durable, original kept: {}", file.copyPath), *error);
      failure = FileFailure{path, FileFailure::Step::MakeDurable, error->code};
      failure.onNetworkFolder = network.onShare;
      network.learn(failure);
      outcome = FileOutcome::Failed;
    } else if (!onDisk[i]) {
      LOG_ERROR("Copy is not on the download folder's disk, original kept: {}", file.copyPath);
      failure = FileFailure{path, FileFailure::Step::MakeDurable, std::make_error_code(std::errc::no_such_device)};
      failure.onNetworkFolder = network.onShare;
      outcome = FileOutcome::Failed;
    } else {
      bool proven = true;
      if (file.foundCopy || file.digest) {
        const auto check = checks[i] ? *checks[i]
                           : file.foundCopy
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
          outcome = FileOutcome::Failed;
          copyRemoved = check.verdict == CopyCheck::Verdict::kDifferent;
        }
      }
      if (proven) {
        removing = true;
        if (deleteOriginal(folder, file.name, file.original, std::move(file.sideFile), failure) ==
            FileOutcome::Failed) {
          outcome = FileOutcome::Failed;
        } else {
          originalGone = true;
        }
      }
    }
    if (job.release != nullptr) {
      // The descriptors are counted as held until they are closed.
      job.release->letGo(std::make_tuple(std::move(file.original), std::move(file.sideFile), std::move(file.held)));
    } else {
      file.original.reset();
      file.sideFile.reset();
      file.held.reset();
    }
    job.counts.add(outcome);
    const bool failed = outcome == FileOutcome::Failed;
    if (failed) failure.cause = FailureCause::text(failure, job.localizer);
    // A side file that stayed leaves its dictation deleted all the same.
    const bool deleted = originalGone || (failed && failure.step == FileFailure::Step::RemoveSideFile);
    job.history.settle(file.historyRow, JobHistory::outcomeOf(outcome), deleted, failed ? failure.cause : std::string(),
                       copyHash, copyRemoved);
    // Once the disk is gone, the job's one message tells why.
    if (failed && report && !disk.removed) {
      job.channel.tellFailure(FailureCause::message(failure, joinPath(shownFolder, file.name), job.localizer), failure);
    }
  }
  return removing;
}

void DeletionBatch::nameCopies(SpeechFileDownloader& downloader) {
  for (auto& file : files_) {
    if (file.unnamed) downloader.nameCopy(*std::exchange(file.unnamed, std::nullopt));
  }
}

int DeletionBatch::flushRemovals(const std::vector<const SourceFolder*>& folders, WorkerThreads* release) {
  // The blocks of a removed file are freed at its last close: they are flushed with the folders.
  if (release != nullptr) release->drain();
  int firstError = 0;
  for (const SourceFolder* folder : folders) {
    LOG_INFO("Flushing the recorder after its deletions: {}", folder->path());
    if (const int error = folder->flushRemovals()) {
      logPlatformError(
          fmt::format("Recorder could not be flushed, its deletions may not have reached it: {}", folder->path()),
          PlatformError{std::error_code(error, std::generic_category()), "flush", folder->path()});
      if (firstError == 0) firstError = error;
    } else {
      LOG_INFO("Recorder flushed: {}", folder->path());
    }
  }
  return firstError;
}

FileOutcome DeletionBatch::deleteOriginal(const SourceFolder& folder, const std::string& name,
                                          std::shared_ptr<const RegularFile>& original,
                                          std::optional<SideFile> sideFile, FileFailure& failure) {
  const std::string path = joinPath(folder.path(), name);
  FileOutcome outcome = FileOutcome::Copied;
  LOG_INFO("Deleting original file: {}", path);
  const bool closeFirst = folder.closesBeforeRemoval();
  const int removed = folder.removeIfStill(
      name, FileIdentity::of(original->status()),
      closeFirst ? std::function<void()>([&original] { original.reset(); }) : std::function<void()>());
  if (removed == SourceFolder::kNoLongerTheFile) {
    LOG_ERROR("Original is no longer the file that was copied, kept: {}", path);
    failure = FileFailure{path, FileFailure::Step::RemoveOriginal, {}, true};
    outcome = FileOutcome::Failed;
  } else if (removed != 0) {
    logDeleteError(path, removed);
    failure =
        FileFailure{path, FileFailure::Step::RemoveOriginal, std::error_code(removed, std::generic_category()), true};
    outcome = FileOutcome::Failed;
  }

  const std::string sideName = name + kSideFileSuffix;
  const std::string sidePath = path + kSideFileSuffix;
  // Looked at before the copy; one that appeared since is taken as it is now.
  if (!sideFile) sideFile = SideFile::lookAt(folder, sideName);
  // The original's own failure is the one told.
  const bool toldAlready = outcome == FileOutcome::Failed;
  if (!sideFile) return outcome;
  if (!S_ISREG(sideFile->status.st_mode)) {
    // Never a folder, nor anything else but a plain file, is removed from the recorder.
    LOG_INFO("Side file is not a plain file, left in place: {}", sidePath);
    return outcome;
  }
  LOG_INFO("Deleting original xml file: {}", sidePath);
  const int sideRemoved = folder.removeIfStill(
      sideName, FileIdentity::of(sideFile->status),
      closeFirst ? std::function<void()>([&sideFile] { sideFile->held.reset(); }) : std::function<void()>());
  if (sideRemoved == SourceFolder::kNoLongerTheFile) {
    LOG_ERROR("Side file is no longer the file that was looked at, kept: {}", sidePath);
    if (!toldAlready) failure = FileFailure{sidePath, FileFailure::Step::RemoveSideFile, {}, true};
    outcome = FileOutcome::Failed;
  } else if (sideRemoved == ENOENT) {
    // Gone already: nothing is left to remove.
  } else if (sideRemoved != 0) {
    logDeleteError(sidePath, sideRemoved);
    if (!toldAlready) {
      failure = FileFailure{sidePath, FileFailure::Step::RemoveSideFile,
                            std::error_code(sideRemoved, std::generic_category()), true};
    }
    outcome = FileOutcome::Failed;
  }
  return outcome;
}

}  // namespace lunvik
