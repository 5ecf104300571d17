#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "common/IDownloadHistory.h"
#include "download/FileOutcome.h"

namespace lunvik {

class SpeechFile;

// One job's part of the download history: the rows of the files it decides on, written a batch at a time, and
// what the history knows of a dictation copied before. Does nothing without a history. Copy thread only.
class JobHistory {
 public:
  static constexpr std::size_t kBatchRows = 4096;

  // recorders: what the shell knows of the job's root folders; a root it names not is a plain folder.
  JobHistory(IDownloadHistory* history, const std::vector<RecorderIdentity>& recorders);
  // Writes the rows not written yet, whatever ended the job.
  ~JobHistory();
  JobHistory(const JobHistory&) = delete;
  JobHistory& operator=(const JobHistory&) = delete;

  bool enabled() const { return history_ != nullptr; }
  const RecorderIdentity& recorderOf(const std::string& root);

  // A row for the entry at the path below the root, with the entry's size and date when it could be looked at.
  HistoryRecord draft(const std::string& root, const std::string& dictationPath, const struct stat* entry);
  // Adds what the header says to the row.
  static void describeHeader(HistoryRecord& row, const SpeechFile& file);
  // The copy an earlier job made of the dictation of the row; none when there is none.
  std::optional<PreviousDownload> previousDownload(const HistoryRecord& row);

  // A file whose outcome is final.
  void add(HistoryRecord row);
  // A file whose original waits for its deletion batch: settle() gives it its final outcome.
  std::size_t addPending(HistoryRecord row);
  // copyHash: of the copy, read back; copyRemoved: the copy was found bad and removed.
  void settle(std::size_t pending, HistoryOutcome outcome, bool originalDeleted, const std::string& cause,
              std::optional<std::string> copyHash = std::nullopt, bool copyRemoved = false);
  // The pending row's copy took another name than the one it was drafted with.
  void renameCopy(std::size_t pending, std::string copyPath);
  // Writes the rows settled so far once a batch has gathered, meanwhile; all of them, and waits for them, when asked.
  void flush(bool all);

  // The outcome code of the downloader as the history words it.
  static HistoryOutcome outcomeOf(FileOutcome outcome);

 private:
  void makeCopyPathAbsolute(HistoryRecord& row);
  void waitForWriting();

  struct Row {
    HistoryRecord record;
    bool settled = true;
  };
  // Row number - firstRow_ is the row's place in rows_.
  Row* rowAt(std::size_t number);
  void countLeadingSettled();

  IDownloadHistory* history_;
  std::vector<RecorderIdentity> recorders_;
  std::deque<Row> rows_;
  std::size_t firstRow_ = 0;  // the number of rows_.front()
  std::size_t settled_ = 0;
  std::size_t leadingSettled_ = 0;                      // rows settled before the first that is not
  std::optional<std::filesystem::path> workingFolder_;  // asked for at the first relative copy path
  std::future<void> writing_;                           // the batch being written meanwhile
};

}  // namespace lunvik
