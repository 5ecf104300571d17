#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/IDownloadHistory.h"
#include "common/PlatformError.h"
#include "download/IDownloadListener.h"
#include "download/JobChannel.h"
#include "download/JobContext.h"
#include "files/FileCopier.h"

namespace lunvik {

class IMainThread;
class ISettings;
class ILocalizer;
class IDownloadProgress;

// The queue of download jobs: runs each on a copy thread of its own, hands what a job tells over to the listener on
// the main thread, and stops jobs. A copy thread is joined once its job has ended, at the latest by the destructor.
// The listener, main thread, settings, localizer and progress must outlive the manager.
// The start operations are virtual so that the shell's tests can put a fake in its place.
class DownloadManager : private JobChannel {
 public:
  // progress, when given, is called on the copy threads of every job and must be safe for that.
  DownloadManager(IDownloadListener& listener, IMainThread& mainThread, const ISettings& settings,
                  const ILocalizer& localizer, IDownloadProgress* progress = nullptr);
  // Call it on the main thread, outside the listener's calls. A job still running ends after the file it is at, hands
  // nothing more to the main thread (so its finish never comes) and is waited for; tasks it had handed over and that
  // have not run yet do nothing when they run.
  ~DownloadManager() override;

  virtual void startDownloadAllFiles(const std::vector<std::string>& rootFolders, const std::string& destinationFolder,
                                     std::int32_t subfolderCreationMode, bool deleteAfterDownload);
  virtual void startDownloadEOLOnly(const std::vector<std::string>& rootFolders, const std::string& destinationFolder,
                                    std::int32_t subfolderCreationMode, bool deleteAfterDownload);
  virtual void startDownloadMatchingKeyword1Only(const std::vector<std::string>& rootFolders,
                                                 const std::string& destinationFolder,
                                                 std::int32_t subfolderCreationMode, bool deleteAfterDownload,
                                                 const std::string& keyword1);

  // Any thread: the jobs running now end after the file they are at, as if their recorders had no more files; their
  // originals are deleted only with their batch made durable, and each still tells its finish.
  virtual void stopJobs();

  // Jobs started from now on decide every file and tell the listener, but write nothing anywhere.
  void setDryRun(bool dryRun) { dryRun_ = dryRun; }
  // Jobs started from now on write a row for each file they decide on into the history, which must outlive the
  // manager; and, with the setting downloadEachDictationOnce, do not copy again what it knows as copied.
  void setHistory(IDownloadHistory* history) { history_ = history; }
  // What the shell knows of the recorders whose folders the jobs started from now on are given.
  void setRecorders(std::vector<RecorderIdentity> recorders) { recorders_ = std::move(recorders); }
  const std::vector<RecorderIdentity>& recorders() const { return recorders_; }

  // Jobs whose copy thread has not yet ended.
  int runningJobs() const;
  // Blocks until every copy thread started here has ended, and joins them. A job hands over to the main thread until
  // its finish has been delivered, so call this on the main thread only after every finish has been delivered.
  void waitForJobsToEnd() const;

 protected:
  // Makes the folder of the copy, and the folders leading to it from the destination root, durable, the copies in it
  // having been flushed through the descriptors that wrote them; none on success. Called once for each folder that
  // took copies in a batch; the batch's originals in that folder's copies are deleted only after it succeeded.
  // durable: the job's folders whose entries are flushed already, which need it no more.
  std::optional<PlatformError> makeDurable(const std::string& copyPath, const std::string& destinationRoot,
                                           FileCopier::DurableFolders& durable) override;

 private:
  class JobThreads;
  struct Handover;

  void startJob(JobDescription job);
  // The copy thread's body: one whole job, and its finish.
  void runJob(const JobDescription& job);
  // Main thread only: gives the listener the job's record, or null when there is none.
  void onFileCopyThreadFinished(const std::optional<JobResult>& result);
  void finish(const std::optional<JobResult>& result);
  // Runs the task on the main thread and returns when it has run, rethrowing what it threw. On a copy thread,
  // throws JobStopped once the manager is ending.
  void handOver(const std::function<void()>& task);

  void tellMessage(const std::string& message) override;
  void tellFailure(const std::string& message, const FileFailure& failure) override;
  void tellPlan(const FilePlan& plan) override;
  bool watchesProgress() const override { return progress_ != nullptr; }
  void tellTotals(std::int64_t filesTotal, std::int64_t bytesTotal) override;
  void tellProgress(std::int64_t filesDone, std::int64_t filesFound, std::int64_t bytesCopied,
                    const std::string& currentFile) override;
  bool ending() const override;
  bool stopAsked(std::uint64_t stopsBefore) const override;

  IDownloadListener& listener_;
  IMainThread& mainThread_;
  const ISettings& settings_;
  const ILocalizer& localizer_;
  IDownloadProgress* progress_;
  bool dryRun_ = false;
  IDownloadHistory* history_ = nullptr;
  std::vector<RecorderIdentity> recorders_;
  std::unique_ptr<JobThreads> jobs_;
  std::shared_ptr<Handover> handover_;
};

// Whether the download mode (the automaticDownloadMode setting) names a job: 0 all files, 1 EOL only, 2 Keyword1
// match.
bool isKnownDownloadMode(std::int32_t mode);
// Starts the job of the mode through its start operation, without keyword subfolders of its own (the downloader
// reads them from the settings); the keyword is used by Keyword1 jobs only. Returns false, starting nothing, for an
// unknown mode.
bool startDownloadForMode(DownloadManager& manager, std::int32_t mode, const std::vector<std::string>& rootFolders,
                          const std::string& destinationFolder, bool deleteAfterDownload, const std::string& keyword1);

}  // namespace lunvik
