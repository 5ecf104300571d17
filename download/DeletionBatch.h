#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "download/FileOutcome.h"
#include "download/FolderWalk.h"
#include "download/SpeechFileDownloader.h"
#include "files/CopyDigest.h"
#include "files/RegularFile.h"
#include "files/WorkerThreads.h"

namespace lunvik {

class SourceFolder;
struct FileFailure;
struct FileIdentity;
struct JobContext;

// A side file as the job looked at it. A plain one is held open until it is removed: some file systems (fusefat)
// number an entry anew once nothing holds it, and its identity must stay the one looked at.
struct SideFile {
  struct stat status {};
  std::optional<RegularFile> held;

  static std::optional<SideFile> lookAt(const SourceFolder& folder, const std::string& name);
};

// A copy whose original waits for the end of its batch. The original is held open until then, as a side file is.
struct PendingDeletion {
  std::string name;
  std::string copyPath;
  FileOutcome outcome = FileOutcome::Copied;
  std::shared_ptr<const RegularFile> original;
  std::optional<SideFile> sideFile;
  // Gives the descriptors it holds back to the count of all jobs once the file is let go.
  std::shared_ptr<const void> held;
  std::size_t historyRow = 0;
  // What the copy the job made was made of, when it is to be read back before the original goes.
  std::optional<CopyDigest> digest{};
  // The copy was in the download folder already: the original goes only when the two are the same byte for byte,
  // but at these offsets (where the copy bears its EOL mark).
  bool foundCopy = false;
  std::vector<std::uint64_t> markedBytes{};
  // The job keeps the original (it deletes none): the copy waits only to be named.
  bool keepsOriginal = false;
  // A copy still unnamed, flushed meanwhile: the batch names it before its folders are flushed.
  std::optional<SpeechFileDownloader::PendingCopy> unnamed{};
};

// The copies of one recorder folder that wait to be named once flushed, and the originals that wait for their copies
// to be durable: the copies of a batch are flushed together, and its originals deleted after one flush of its
// folders, not one flush a file.
class DeletionBatch {
 public:
  DeletionBatch();
  // Waits for the copies still being read back; their originals stay.
  ~DeletionBatch();
  DeletionBatch(const DeletionBatch&) = delete;
  DeletionBatch& operator=(const DeletionBatch&) = delete;

  // Adds the copy of a file of bytes; it holds the descriptors of its original, side file and unnamed copy until
  // it is settled.
  PendingDeletion& add(std::string name, std::string copyPath, FileOutcome outcome,
                       std::shared_ptr<const RegularFile> original, std::optional<SideFile> sideFile,
                       std::uint64_t bytes, std::optional<SpeechFileDownloader::PendingCopy> unnamed = std::nullopt);
  // Whether the batch is to be settled now: it is full, or the waiting files of all jobs hold descriptors enough.
  bool full() const;
  // Names the batch's unnamed copies once flushed (through the downloader that made them), makes the copies'
  // folders durable, then deletes their originals; counts each file and, when report is set, tells each failure.
  // Leaves the batch empty. An original whose copy is not on the download folder's disk, or (when
  // the job verifies) is not proven the recording, is kept. Whether anything on the recorder was removed (or tried).
  bool settle(const SourceFolder& folder, const std::string& shownFolder, JobContext& job,
              SpeechFileDownloader& downloader, bool report);
  // Settles the batch read back before this one, then begins this one: its copies are named, flushed and read back
  // while the job copies the next, and its originals go at the next settle. Tells each failure.
  bool settleReadingAhead(const SourceFolder& folder, const std::string& shownFolder, JobContext& job,
                          SpeechFileDownloader& downloader);
  // Names the batch's unnamed copies once flushed, for a job that ends half-way: what it copied stands, and every
  // original stays.
  void nameCopies(SpeechFileDownloader& downloader);
  // Flushes the recorder's folders that a job removed files from, once what release holds of them is closed; zero,
  // or the errno of the first that failed.
  static int flushRemovals(const std::vector<const SourceFolder*>& folders, WorkerThreads* release);

 private:
  // original: what the job holds of it, let go of right before its removal where that costs less.
  static FileOutcome deleteOriginal(const SourceFolder& folder, const std::string& name,
                                    std::shared_ptr<const RegularFile>& original, std::optional<SideFile> sideFile,
                                    FileFailure& failure);

  struct Settling;
  std::unique_ptr<Settling> beginSettling(const SourceFolder& folder, const std::string& shownFolder, JobContext& job,
                                          SpeechFileDownloader& downloader, bool report);
  // Waits for the batch's copies to be read back, then deletes the originals of those proven.
  static bool finishSettling(JobContext& job, std::unique_ptr<Settling> settling);
  bool finishSettling(JobContext& job);

  std::unique_ptr<Settling> settling_;
  std::vector<PendingDeletion> files_;
  std::uint64_t bytes_ = 0;
  std::int64_t descriptorsAllowed_;
};

}  // namespace lunvik
