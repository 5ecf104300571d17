/*
 * Runs each download job on a thread of its own and brings what the job reports back to the main
 * thread. A start operation fills a JobDescription, startJob adds the settings of the moment, and
 * the new thread goes through runJob into DownloadJob and ends by telling the finish. Messages,
 * failures, plans and the finish pass through handOver, which blocks the copy thread until the
 * main thread has run the task; totals and progress are called directly on the copy thread. Jobs
 * and manager share the Handover state, whose mutex guards both the ending flag and the stop
 * count.
 */
#include "download/DownloadManager.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

#include "common/ExceptionName.h"
#include "common/IMainThread.h"
#include "common/ISettings.h"
#include "common/Log.h"
#include "common/NamedException.h"
#include "common/SettingsKeys.h"
#include "download/DownloadJob.h"
#include "download/IDownloadProgress.h"
#include "download/SpeechFileDownloader.h"

namespace lunvik {

// The copy threads of one manager. A thread marks its job ended as its last step; ended threads are joined at the
// next start, and all of them when the manager waits or ends, so that no thread outlives the program's main.
class DownloadManager::JobThreads {
 public:
  // Throws std::system_error when no thread can be started.
  void start(std::function<void()> job) {
    // Held until the new thread is stored in its entry: a job that is over at once still has to
    // wait for this lock before it sets ended, so joinEnded never meets an ended entry without its
    // thread.
    std::lock_guard lock(mutex_);
    joinEnded();
    Entry& entry = threads_.emplace_back();
    try {
      entry.thread = std::thread([this, &entry, job = std::move(job)] {
        job();
        // Taken only after the job has run, so that running and start are not blocked for the
        // length of a job.
        std::lock_guard ending(mutex_);
        entry.ended = true;
        ended_.notify_all();
      });
    } catch (...) {
      // An entry without a thread would never be marked ended, and joinAll would wait for it for
      // ever.
      threads_.pop_back();
      throw;
    }
  }
  int running() const {
    std::lock_guard lock(mutex_);
    // Ended threads stay in the list until the next start or joinAll, so the list's size would
    // count too many.
    return static_cast<int>(std::count_if(threads_.begin(), threads_.end(), [](const Entry& e) { return !e.ended; }));
  }
  void joinAll() {
    std::unique_lock lock(mutex_);
    // The wait gives up the lock, which the ending threads need to mark themselves; with no
    // entries it returns at once.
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
  // A list, because each thread keeps a reference to its entry while others are added and erased
  // around it.
  std::list<Entry> threads_;
};

// What the manager shares with its copy threads and with the tasks they hand to the main thread: once the manager
// has begun to end, a task that has not started does nothing, and no copy thread waits for one any longer.
struct DownloadManager::Handover {
  std::mutex mutex;
  std::condition_variable changed;
  bool ending = false;
  // A count rather than a flag, so that a stop reaches only jobs started before it. A job started
  // at 2 stops once the count is 3, while the next job starts with 3 and runs on.
  std::uint64_t stops = 0;
};

DownloadManager::DownloadManager(IDownloadListener& listener, IMainThread& mainThread, const ISettings& settings,
                                 const ILocalizer& localizer, IDownloadProgress* progress)
    : listener_(listener),
      mainThread_(mainThread),
      settings_(settings),
      localizer_(localizer),
      progress_(progress),
      jobs_(std::make_unique<JobThreads>()),
      handover_(std::make_shared<Handover>()) {}

DownloadManager::~DownloadManager() {
  {
    // Set under the mutex, so that a copy thread between testing its wait condition and falling
    // asleep cannot miss the notification. The join comes last and before any member is destroyed,
    // since the copy threads use them until they end.
    std::lock_guard lock(handover_->mutex);
    handover_->ending = true;
  }
  handover_->changed.notify_all();
  jobs_->joinAll();
}

void DownloadManager::startDownloadAllFiles(const std::vector<std::string>& rootFolders,
                                            const std::string& destinationFolder, std::int32_t,
                                            bool deleteAfterDownload) {
  LOG_INFO("startDownloadAllFiles");
  startJob(JobDescription{0, rootFolders, destinationFolder, deleteAfterDownload, std::nullopt});
}

void DownloadManager::startDownloadEOLOnly(const std::vector<std::string>& rootFolders,
                                           const std::string& destinationFolder, std::int32_t,
                                           bool deleteAfterDownload) {
  LOG_INFO("startDownloadEOLOnly");
  startJob(JobDescription{1, rootFolders, destinationFolder, deleteAfterDownload, std::nullopt});
}

void DownloadManager::startDownloadMatchingKeyword1Only(const std::vector<std::string>& rootFolders,
                                                        const std::string& destinationFolder, std::int32_t,
                                                        bool deleteAfterDownload, const std::string& keyword1) {
  LOG_INFO("startDownloadMatchingKeyword1Only");
  startJob(JobDescription{2, rootFolders, destinationFolder, deleteAfterDownload, keyword1});
}

void DownloadManager::stopJobs() {
  std::lock_guard lock(handover_->mutex);
  ++handover_->stops;
}

bool DownloadManager::stopAsked(std::uint64_t stopsBefore) const {
  std::lock_guard lock(handover_->mutex);
  return handover_->stops != stopsBefore;
}

void DownloadManager::startJob(JobDescription job) {
  // Everything is read here on the caller's thread, so a later setDryRun, setHistory or
  // setRecorders does not change this description. Without a history the once-only setting has no
  // effect.
  job.dryRun = dryRun_;
  job.downloadOnce = history_ != nullptr && settings_.boolValue(settings::kDownloadEachDictationOnce);
  job.verifyCopies = settings_.boolValue(settings::kVerifyCopiesBeforeDeleting);
  job.recorders = recorders_;
  {
    std::lock_guard lock(handover_->mutex);
    // Read before the thread exists: a stopJobs call that follows the start counts for this job
    // even if its thread has not run yet.
    job.stopsBefore = handover_->stops;
  }
  try {
    jobs_->start([this, job = std::move(job)] { runJob(job); });
  } catch (const std::system_error& e) {
    LOG_ERROR("Exception during download process: {}: {}", exceptionTypeName(e), e.what());
    // Later, not from inside the start operation: the listener still gets the finish that enables quitting.
    mainThread_.post([this, handover = handover_] {
      {
        std::lock_guard lock(handover->mutex);
        // The manager is touched only past this check. The destructor belongs on the main thread,
        // as this task does, so it cannot begin between the check and the call.
        if (handover->ending) return;
      }
      onFileCopyThreadFinished(std::nullopt);
    });
  }
}

void DownloadManager::runJob(const JobDescription& job) {
  bool finishSent = false;
  try {
    const std::optional<JobResult> result = DownloadJob(job, *this, settings_, localizer_, history_).run();
    if (result) LOG_INFO("Calling onFileCopyThreadFinished:");
    // Set before the call, because handOver rethrows what the listener throws. A listener that
    // fails inside onJobFinished has had its finish and must not get a second one.
    finishSent = true;
    finish(result);
    return;
  } catch (const JobStopped&) {
    LOG_INFO("Download stopped: its manager is ending");
    // No finish is tried here: with the manager ending, handOver would only throw JobStopped
    // again.
    return;
  } catch (const NamedException& e) {
    LOG_ERROR("Exception during download process: {}: {}", e.name(), e.reason());
  } catch (const std::exception& e) {
    LOG_ERROR("Exception during download process: {}: {}", exceptionTypeName(e), e.what());
  } catch (...) {
    // An exception leaving the thread's function would end the whole program through
    // std::terminate.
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

std::optional<PlatformError> DownloadManager::makeDurable(const std::string& copyPath,
                                                          const std::string& destinationRoot,
                                                          FileCopier::DurableFolders& durable) {
  return FileCopier::syncFolders(copyPath, destinationRoot, durable);
}

void DownloadManager::tellMessage(const std::string& message) {
  // Capturing by reference works because handOver returns only after the task has run, or gives up
  // only when the task has not started and will do nothing.
  handOver([this, &message] { listener_.onMessage(message); });
}

void DownloadManager::tellFailure(const std::string& message, const FileFailure& failure) {
  handOver([this, &message, &failure] { listener_.onFileFailed(message, failure); });
}

void DownloadManager::tellPlan(const FilePlan& plan) {
  handOver([this, &plan] { listener_.onFilePlanned(plan); });
}

void DownloadManager::finish(const std::optional<JobResult>& result) {
  handOver([this, result] { onFileCopyThreadFinished(result); });
}

void DownloadManager::handOver(const std::function<void()>& task) {
  // Waiting here for a posted task would block the very thread that has to run it.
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
  // The posted task keeps its own share of this state, so it can still read the ending flag after
  // the manager is gone.
  const std::shared_ptr<Handover> handover = handover_;
  // Held from the ending check through the post to the wait, so the task cannot pass its own check
  // before this thread is waiting.
  std::unique_lock lock(handover->mutex);
  if (handover->ending) throw JobStopped{};
  mainThread_.post([handover, call, task] {
    {
      std::lock_guard starting(handover->mutex);
      // Leaving started false is what lets the waiting copy thread give up.
      if (handover->ending) return;
      call->started = true;
    }
    std::exception_ptr failure;
    try {
      // Run without the mutex, so that a listener may call stopJobs, which takes it.
      task();
    } catch (...) {
      failure = std::current_exception();
    }
    {
      std::lock_guard ending(handover->mutex);
      call->done = true;
      call->failure = failure;
    }
    // Copy threads of several jobs may wait on this one condition, each for its own call, so all
    // are woken.
    handover->changed.notify_all();
  });
  // A task that has started may use what this thread holds: it is waited for even when the manager is ending.
  handover->changed.wait(lock, [&] { return call->done || (handover->ending && !call->started); });
  // The wait ended without the task only because the manager began to end before the task started.
  if (!call->done) throw JobStopped{};
  if (call->failure) std::rethrow_exception(call->failure);
}

bool DownloadManager::ending() const {
  std::lock_guard lock(handover_->mutex);
  return handover_->ending;
}

void DownloadManager::onFileCopyThreadFinished(const std::optional<JobResult>& result) {
  LOG_INFO("onFileCopyThreadFinished");
  // The listener gets a pointer into result, or null when the download folder was not there, the
  // job failed or its thread could not be started.
  listener_.onJobFinished(result ? &*result : nullptr);
}

void DownloadManager::tellTotals(std::int64_t filesTotal, std::int64_t bytesTotal) {
  if (progress_ != nullptr) progress_->onTotals(filesTotal, bytesTotal);
}

void DownloadManager::tellProgress(std::int64_t filesDone, std::int64_t filesFound, std::int64_t bytesCopied,
                                   const std::string& currentFile) {
  if (progress_ != nullptr) progress_->onProgress(filesDone, filesFound, bytesCopied, currentFile);
}

int DownloadManager::runningJobs() const { return jobs_->running(); }

void DownloadManager::waitForJobsToEnd() const { jobs_->joinAll(); }

// The range must match the cases of startDownloadForMode.
bool isKnownDownloadMode(std::int32_t mode) { return mode >= 0 && mode <= 2; }

bool startDownloadForMode(DownloadManager& manager, std::int32_t mode, const std::vector<std::string>& rootFolders,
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
