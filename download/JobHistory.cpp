#include "download/JobHistory.h"

#include <chrono>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>

#include "common/Log.h"
#include "dictation/SpeechFile.h"
#include "download/SpeechFileDownloader.h"
#include "files/FileTime.h"

namespace lunvik {

namespace {

std::int64_t nowUnix() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

JobHistory::JobHistory(IDownloadHistory* history, const std::vector<RecorderIdentity>& recorders)
    : history_(history), recorders_(recorders) {}

JobHistory::~JobHistory() {
  try {
    // Whatever ended the job, the batch in flight is written before the rest.
    if (writing_.valid()) writing_.wait();
    for (auto& row : rows_) row.settled = true;
    settled_ = rows_.size();
    flush(true);
  } catch (const std::exception& e) {
    LOG_ERROR("Download history rows not written: {}", e.what());
  }
}

const RecorderIdentity& JobHistory::recorderOf(const std::string& root) {
  for (const auto& recorder : recorders_) {
    if (recorder.root == root) return recorder;
  }
  return recorders_.emplace_back(RecorderIdentity{root, "folder", "", "", root});
}

HistoryRecord JobHistory::draft(const std::string& root, const std::string& dictationPath, const struct stat* entry) {
  HistoryRecord row;
  row.atUnix = nowUnix();
  row.recorder = recorderOf(root);
  row.dictationPath = dictationPath;
  if (entry != nullptr) {
    row.size = static_cast<std::int64_t>(entry->st_size);
    const FileTime modified = FileTime::modifiedOf(*entry);
    row.modifiedNs = modified.seconds * 1000000000LL + modified.nanoseconds;
  }
  return row;
}

void JobHistory::describeHeader(HistoryRecord& row, const SpeechFile& file) {
  row.headerKind = SpeechFile::kindName(file.soundFileType());
  row.licenseId = file.licenseID();
  row.norvane = file.licenseID() == SpeechFile::kNorvaneLicenseId;
  row.eol = file.EOL();
  for (std::int32_t k = 0; k < 5; ++k) row.keywords[static_cast<std::size_t>(k)] = file.keywordAtIndex(k);
}

std::optional<PreviousDownload> JobHistory::previousDownload(const HistoryRecord& row) {
  if (history_ == nullptr) return std::nullopt;
  return history_->previousDownload(row.recorder, row.dictationPath, row.size, row.modifiedNs);
}

// A row is read long after its job, from anywhere: its copy's path does not depend on where the job was started.
void JobHistory::makeCopyPathAbsolute(HistoryRecord& row) {
  if (row.copyPath.empty() || !std::filesystem::path(row.copyPath).is_relative()) return;
  // Nothing here changes the working folder; asking the kernel once a row cost a call a file.
  if (!workingFolder_) {
    std::error_code error;
    workingFolder_ = std::filesystem::current_path(error);
    if (error) workingFolder_->clear();
  }
  if (!workingFolder_->empty()) row.copyPath = (*workingFolder_ / row.copyPath).lexically_normal().string();
}

void JobHistory::add(HistoryRecord row) {
  if (history_ == nullptr) return;
  makeCopyPathAbsolute(row);
  rows_.push_back(Row{std::move(row), true});
  ++settled_;
}

std::size_t JobHistory::addPending(HistoryRecord row) {
  if (history_ == nullptr) return 0;
  makeCopyPathAbsolute(row);
  rows_.push_back(Row{std::move(row), false});
  return rows_.size() - 1;
}

void JobHistory::renameCopy(std::size_t pending, std::string copyPath) {
  if (history_ == nullptr || pending >= rows_.size() || rows_[pending].settled) return;
  rows_[pending].record.copyPath = std::move(copyPath);
}

void JobHistory::settle(std::size_t pending, HistoryOutcome outcome, bool originalDeleted, const std::string& cause,
                        std::optional<std::string> copyHash, bool copyRemoved) {
  if (history_ == nullptr || pending >= rows_.size() || rows_[pending].settled) return;
  Row& row = rows_[pending];
  row.record.outcome = outcome;
  row.record.originalDeleted = originalDeleted;
  row.record.cause = cause;
  row.record.copyHash = std::move(copyHash);
  if (copyRemoved) row.record.copyPath.clear();
  row.settled = true;
  ++settled_;
}

void JobHistory::flush(bool all) {
  // Rows still waiting for their batch keep their places, so that settle() finds them.
  if (history_ == nullptr) return;
  if (settled_ == 0 || (!all && (settled_ < kBatchRows || settled_ != rows_.size()))) {
    if (all) waitForWriting();
    return;
  }
  std::vector<HistoryRecord> batch;
  batch.reserve(rows_.size());
  for (auto& row : rows_) batch.push_back(std::move(row.record));
  rows_.clear();
  settled_ = 0;
  // One batch at a time, in order; the last one written before the job tells its finish.
  waitForWriting();
  if (all) {
    history_->record(batch);
    return;
  }
  // A large history takes longer to write a row than the job takes to decide on a file it has already.
  auto rows = std::make_shared<const std::vector<HistoryRecord>>(std::move(batch));
  try {
    writing_ = std::async(std::launch::async, [history = history_, rows] { history->record(*rows); });
  } catch (const std::system_error&) {
    history_->record(*rows);
  }
}

void JobHistory::waitForWriting() {
  if (writing_.valid()) writing_.get();
}

HistoryOutcome JobHistory::outcomeOf(FileOutcome outcome) {
  switch (outcome) {
    case FileOutcome::Copied:
      return HistoryOutcome::Copied;
    case FileOutcome::Duplicate:
      return HistoryOutcome::Duplicate;
    case FileOutcome::Renamed:
      return HistoryOutcome::Renamed;
    case FileOutcome::Skipped:
      return HistoryOutcome::Skipped;
    default:
      return HistoryOutcome::Failed;
  }
}

}  // namespace lunvik
