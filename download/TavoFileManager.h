#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/IDownloadHistory.h"
#include "common/PlatformError.h"
#include "download/ITavoFileCopyFinished.h"
#include "files/FileCopier.h"
#include "files/RegularFile.h"

namespace lunvik {

class IMainThread;
class ISettings;
class ILocalizer;
class IDownloadProgress;
class SourceFolder;
class JobHistory;
struct FileIdentity;

// A folder whose dictations are downloaded, and the folder they go to.
struct FolderPair {
  std::string sourceFolder;
  std::string destinationFolder;

  friend bool operator==(const FolderPair&, const FolderPair&) = default;
};

// What one job is asked to do; built by a start operation and only read on the job's copy thread.
struct JobDescription {
  std::int32_t downloadMode = 0;
  std::vector<std::string> rootFolders;
  std::string destinationFolder;
  bool deleteFilesAfterDownload = false;
  std::optional<std::string> keyword1Criteria;  // keyword jobs only
  bool dryRun = false;
  // Dictations the history knows as copied before are not copied again.
  bool downloadOnce = false;
  // With deletion, each copy is read back and proven the recording before its original goes.
  bool verifyCopies = true;
  std::vector<RecorderIdentity> recorders{};
  // How many stops had been asked for when the job started: a later one ends it.
  std::uint64_t stopsBefore = 0;
};

// Runs download jobs, each on a copy thread of its own, and reports to the listener on the main thread. A copy thread
// is joined once its job has ended, at the latest by the destructor. The listener, main thread, settings, localizer
// and progress must outlive the manager.
// The start operations are virtual so that the shell's tests can put a fake in its place.
class TavoFileManager {
 public:
  // progress, when given, is called on the copy threads of every job and must be safe for that.
  TavoFileManager(ITavoFileCopyFinished& listener, IMainThread& mainThread, const ISettings& settings,
                  const ILocalizer& localizer, IDownloadProgress* progress = nullptr);
  // Call it on the main thread, outside the listener's calls. A job still running ends after the file it is at, hands
  // nothing more to the main thread (so its finish never comes) and is waited for; tasks it had handed over and that
  // have not run yet do nothing when they run.
  virtual ~TavoFileManager();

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

  // The copy thread's body: one whole job.
  void bgCopyThread(const JobDescription& job);
  // Hands the message to the listener on the main thread and returns once it has taken it. On a copy thread, throws
  // (ending the job) once the manager is ending.
  void showErrorNotification(const std::string& message);
  // Main thread only: gives the listener the job's record, or null when there is none.
  void onFileCopyThreadFinished(const std::optional<FileCopyResult>& result);

  // Names of the dictation files in the folder, in listing order; empty when it cannot be listed.
  static std::vector<std::string> getSupportedFilesListFromDirectory(const std::string& folderPath);
  // One pair per DSS_FLDA..DSS_FLDG entry of each root, with the destination subfolder of the same name, which is
  // created when asked for and nothing is in its way. Symbolic links are not followed.
  static std::vector<FolderPair> expandFolderListWithSupportedSubfolders(const std::vector<std::string>& rootFolders,
                                                                         const std::string& destinationFolderRoot,
                                                                         bool createDestinationSubfolder);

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
  virtual std::optional<PlatformError> makeDurable(const std::string& copyPath, const std::string& destinationRoot,
                                                   FileCopier::DurableFolders& durable);

 private:
  class JobThreads;
  struct Handover;

  void startJob(JobDescription job);
  void runJob(const JobDescription& job, bool& finishSent);
  // A side file as the job looked at it. A plain one is held open until it is removed: some file systems
  // (fusefat) number an entry anew once nothing holds it, and its identity must stay the one looked at.
  struct SideFile {
    struct stat status {};
    std::optional<RegularFile> held;
  };
  static std::optional<SideFile> lookAtSideFile(const SourceFolder& folder, const std::string& name);
  // A copy whose original waits for the end of its batch. The original is held open until then, as a side file is.
  struct PendingDeletion {
    std::string name;
    std::string copyPath;
    std::int32_t outcome = 0;
    std::shared_ptr<const RegularFile> original;
    std::optional<SideFile> sideFile;
    // Gives the descriptors it holds back to the count of all jobs once the file is let go.
    std::shared_ptr<const void> held;
    std::size_t historyRow = 0;
    // What the copy the job made was made of, when it is to be read back before the original goes.
    std::optional<CopyDigest> digest{};
    // The copy was in the download folder already: the original goes only when the two are the same byte for
    // byte, but at these offsets (where the copy bears its EOL mark).
    bool foundCopy = false;
    std::vector<std::uint64_t> markedBytes{};
  };
  struct DeletionBatch {
    std::vector<PendingDeletion> files;
    std::uint64_t bytes = 0;
  };
  // The file system the download folder was on when the job started. Once its path leads elsewhere (the disk was
  // unmounted, another mounted in its place), copies would land on what lies beneath: the job stops.
  struct DestinationDisk {
    std::string root;
    dev_t device = 0;
    bool removed = false;
    // Whether the download folder's path still leads to the job's file system; remembers when it no longer does.
    bool stillThere();
    // Whether the copy stands under its path on the job's file system.
    bool holds(const std::string& copyPath) const;
  };
  // A download folder on a network share, and whether the job found the share unreachable.
  struct NetworkFolder {
    bool onShare = false;
    std::optional<dev_t> device;  // of the download folder when the job began
    std::optional<std::error_code> unreachable;
    // Marks the share unreachable when the folder's path no longer leads onto it (its client gave up).
    void check(const std::string& destination);
    // Marks it unreachable when the failure says so.
    void learn(const FileFailure& failure);
  };
  // Makes the batch's copies durable, then deletes their originals; counts each file and, when report is set, tells
  // each failure. Leaves the batch empty. An original whose copy is not on the download folder's disk is kept.
  // Whether anything on the recorder was removed (or tried).
  bool deleteBatch(const SourceFolder& folder, const std::string& shownFolder, DeletionBatch& batch,
                   DestinationDisk& disk, FileCopier::DurableFolders& durable, NetworkFolder& network,
                   std::int64_t* counts, bool report, JobHistory& history);
  // Flushes the recorder's folders that the job removed files from; zero, or the errno of the first that failed.
  static int flushRemovals(const std::vector<const SourceFolder*>& folders);
  std::int32_t deleteOriginal(const SourceFolder& folder, const std::string& name, const FileIdentity& copied,
                              std::optional<SideFile> sideFile, FileFailure& failure);
  // As showErrorNotification, for one failed file, with its cause.
  void reportFailure(const std::string& message, const FileFailure& failure);
  void finish(const std::optional<FileCopyResult>& result);
  // Runs the task on the main thread and returns when it has run, rethrowing what it threw.
  void handOver(const std::function<void()>& task);
  // Whether the manager is ending: the job then stops before its next file.
  bool ending() const;
  bool stopAsked(const JobDescription& job) const;
  void reportProgress(std::int64_t filesDone, std::int64_t filesFound, std::int64_t bytesCopied,
                      const std::string& currentFile) const;

  ITavoFileCopyFinished& TavoFileCopyListenerListener_;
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
bool startDownloadForMode(TavoFileManager& manager, std::int32_t mode, const std::vector<std::string>& rootFolders,
                          const std::string& destinationFolder, bool deleteAfterDownload, const std::string& keyword1);

}  // namespace lunvik
