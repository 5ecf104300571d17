#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "download/JobContext.h"
#include "download/JobResult.h"

namespace lunvik {

class DeletionBatch;
class ILocalizer;
class IDownloadHistory;
class SpeechFileDownloader;
class FileStep;
struct JobFolder;

// One whole job on its copy thread: the download folder checked, the folders walked, each file taken by the
// per-file step and each folder's deletion batch settled.
class DownloadJob {
 public:
  DownloadJob(const JobDescription& job, JobChannel& channel, const ILocalizer& localizer, IDownloadHistory* history)
      : job_(job), channel_(channel), localizer_(localizer), history_(history) {}

  // The job's record, once it holds nothing on the recorder any more; none when the download folder is not there.
  std::optional<JobResult> run();

 private:
  // Whether the job goes on to the next folder.
  bool takeFolder(JobFolder& folder, JobContext& context, SpeechFileDownloader& downloader, FileStep& step);
  // The folder's files, each taken by the step, the batch settled whenever it is full.
  void takeFiles(JobFolder& folder, JobContext& context, SpeechFileDownloader& downloader, FileStep& step,
                 DeletionBatch& batch, bool& removedHere);
  void tellProgress() const;

  const JobDescription& job_;
  JobChannel& channel_;
  const ILocalizer& localizer_;
  IDownloadHistory* history_;
  std::int64_t filesDone_ = 0;
  std::int64_t filesFound_ = 0;
  std::int64_t bytesCopied_ = 0;
  std::string currentFile_;
};

}  // namespace lunvik
