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
    leadingSettled_ = rows_.size();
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
  countLeadingSettled();
}

std::size_t JobHistory::addPending(HistoryRecord row) {
  if (history_ == nullptr) return 0;
  makeCopyPathAbsolute(row);
  rows_.push_back(Row{std::move(row), false});
  return firstRow_ + rows_.size() - 1;
}

JobHistory::Row* JobHistory::rowAt(std::size_t number) {
  if (history_ == nullptr || number < firstRow_ || number - firstRow_ >= rows_.size()) return nullptr;
  return &rows_[number - firstRow_];
}

void JobHistory::countLeadingSettled() {
  while (leadingSettled_ < rows_.size() && rows_[leadingSettled_].settled) ++leadingSettled_;
}

void JobHistory::renameCopy(std::size_t pending, std::string copyPath) {
  Row* row = rowAt(pending);
  if (row == nullptr || row->settled) return;
  row->record.copyPath = std::move(copyPath);
}

void JobHistory::settle(std::size_t pending, HistoryOutcome outcome, bool originalDeleted, const std::string& cause,
                        std::optional<std::string> copyHash, bool copyRemoved) {
  Row* found = rowAt(pending);
  if (found == nullptr || found->settled) return;
  Row& row = *found;
  row.record.outcome = outcome;
  row.record.originalDeleted = originalDeleted;
  row.record.cause = cause;
  row.record.copyHash = std::move(copyHash);
  if (copyRemoved) row.record.copyPath.clear();
  row.settled = true;
  ++settled_;
  countLeadingSettled();
}

void JobHistory::flush(bool all) {
  if (history_ == nullptr) return;
  // Meanwhile, the settled rows before the first still waiting for its batch, which keeps its number for settle():
  // a deleting job always has a batch waiting once its copies are read back while it copies the next.
  const std::size_t count = all ? rows_.size() : leadingSettled_;
  if (settled_ == 0 || (!all && count < kBatchRows)) {
    if (all) waitForWriting();
    return;
  }
  std::vector<HistoryRecord> batch;
  batch.reserve(count);
  for (std::size_t i = 0; i < count; ++i) batch.push_back(std::move(rows_[i].record));
  rows_.erase(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(count));
  firstRow_ += count;
  settled_ = all ? 0 : settled_ - count;
  leadingSettled_ = 0;
  countLeadingSettled();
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
