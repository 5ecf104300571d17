#pragma once

#include <cstddef>

namespace lunvik {

class DeletionBatch;
class SpeechFileDownloader;
struct JobContext;
struct JobFolder;

// One dictation of a job, relative to its folder's descriptor: looked at, decided on (from the history, or by the
// downloader, which copies it), counted, written into the history and told when it failed. A copy whose original is
// to go waits in the folder's deletion batch, which counts it when it is settled.
class FileStep {
 public:
  FileStep(JobContext& job, SpeechFileDownloader& downloader) : job_(job), downloader_(downloader) {}

  // The folder's index-th name. Whether the file waits in the batch.
  bool take(const JobFolder& folder, std::size_t index, DeletionBatch& batch);

 private:
  JobContext& job_;
  SpeechFileDownloader& downloader_;
};

}  // namespace lunvik
