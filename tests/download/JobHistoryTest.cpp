/*
 * Runs whole download jobs from a temporary recorder folder into a temporary download folder and
 * checks the history rows they leave. The fixture joins a DownloadManager to a fake history, a
 * fake main thread and a listener that records callbacks; run() starts a job, works the main
 * thread until the result arrives and waits for the job to end, and only then are rows read. One
 * test drives JobHistory directly, to fix how waiting rows are batched and settled. The tests
 * about downloading once run several jobs over the same history, so the order of their runs
 * matters.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DownloadTestSupport.h"
#include "FakeDownloadHistory.h"
#include "JobOptions.h"
#include "common/ILocalizer.h"
#include "common/MemorySettings.h"
#include "common/SettingsKeys.h"
#include "download/DownloadManager.h"
#include "download/JobHistory.h"
#include "download/SpeechFileDownloader.h"
#include "support/FakeMainThread.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// Returns the key itself as the text, so the jobs need no translations.
class KeyLocalizer final : public ILocalizer {
 public:
  std::string text(std::string_view key) const override { return std::string(key); }
};

// Records what the manager reports, in order of arrival, for the tests to read once run() has
// returned.
class Listener final : public IDownloadListener {
 public:
  void onJobFinished(const JobResult* result) override {
    // A null result is kept as an empty entry, so the finish still counts: run() waits for this
    // list to grow.
    finishes.push_back(result ? std::optional<JobResult>(*result) : std::nullopt);
  }
  void onMessage(const std::string& message) override { errors.push_back(message); }
  void onFilePlanned(const FilePlan& plan) override { plans.push_back(plan); }
  std::vector<std::optional<JobResult>> finishes;
  std::vector<std::string> errors;
  std::vector<FilePlan> plans;
};

constexpr std::int64_t kModified = 1'700'000'000;

struct JobHistoryTest : ::testing::Test {
  // Read by run() at each start, so a test can do a real job first and then a dry one.
  bool dryRun = false;
  testing::TempDir dir;
  // Built from dir, and used in turn by identity, so these members must stay declared in this
  // order.
  std::string recorder = dir / "recorder";
  std::string downloads = dir / "downloads";
  testing::FakeMainThread main;
  MemorySettings settings;
  KeyLocalizer localizer;
  Listener listener;
  testing::FakeDownloadHistory history;
  // Declared after the listener, main thread, localizer and history it is given, and so destroyed
  // before them.
  std::unique_ptr<DownloadManager> manager;
  const RecorderIdentity identity{recorder, "docked", "DS-9500", "S1", recorder};

  void SetUp() override {
    fs::create_directories(recorder);
    fs::create_directories(downloads);
    settings.registerDefaults(settings::defaultSettings(dir / "Documents"));
    manager = std::make_unique<DownloadManager>(listener, main, localizer);
    manager->setHistory(&history);
    manager->setRecorders({identity});
  }

  // Writes a dictation with its parent folders and returns its path. The date is set after the
  // bytes, as writing would change it; its 42 ns let the tests see whether the fraction survives.
  std::string dictation(const std::string& path, testing::DssHeader header = {}) {
    fs::create_directories(fs::path(path).parent_path());
    testing::writeFile(path, testing::makeDss(header));
    testing::setModificationTime(path, kModified, 42);
    return path;
  }

  // Runs one job to its end and returns its result, or a default JobResult if the listener was
  // given null. The count taken before the start tells this job's finish from those of earlier
  // runs in the same test.
  JobResult run(std::int32_t mode, bool deleteAfter) {
    const std::size_t before = listener.finishes.size();
    manager->start({recorder}, testing::jobOptions(settings, downloads, deleteAfter, mode, "test", dryRun));
    EXPECT_TRUE(main.runUntil([&] { return listener.finishes.size() > before; }));
    manager->waitForJobsToEnd();
    return listener.finishes.back().value_or(JobResult{});
  }

  // The row a job of the recorder wrote for the dictation, by its path below the root.
  const HistoryRecord* rowOf(const std::string& dictationPath) const {
    // The first match wins: after two jobs over the same dictation this gives the earlier job's
    // row.
    for (const auto& row : history.rows) {
      if (row.dictationPath == dictationPath) return &row;
    }
    return nullptr;
  }
};

TEST_F(JobHistoryTest, EveryFileAJobDecidesOnIsOneRowWrittenInAFewBatches) {
  testing::DssHeader notFinished;
  // A dictation with this status is passed over by the mode 1 job below, and its row must say eol
  // is false.
  notFinished.status = 0x0008;
  dictation(recorder + "/A.DSS", {2, 3, 0, {"Smith", "Letters", "K3", "K4", "K5"}, 100});
  dictation(recorder + "/DSS_FLDA/B.DSS");
  dictation(recorder + "/OPEN.DSS", notFinished);
  // Already in the download folder with its date: a duplicate.
  dictation(recorder + "/DUP.DSS");
  fs::copy_file(recorder + "/DUP.DSS", downloads + "/DUP.DSS");
  // Copying a file does not carry its date over, so it is set by hand; without it the two would
  // differ in date.
  testing::setModificationTime(downloads + "/DUP.DSS", kModified, 42);
  // A pipe with a dictation's name: an entry that is no regular file. This mode 1 job skips it,
  // while the mode 0 job in a later test counts it as an error.
  ASSERT_EQ(::mkfifo((recorder + "/PIPE.DSS").c_str(), 0600), 0);
  for (int i = 0; i < 300; ++i) dictation(recorder + "/DSS_FLDB/F" + std::to_string(i) + ".DSS");

  const JobResult result = run(1, true);
  EXPECT_EQ(result.copiedCount, 302);
  EXPECT_EQ(result.skippedCount, 2);  // OPEN.DSS, and the pipe an EOL job passes over
  EXPECT_EQ(result.duplicateCount, 1);
  // 302 copied (A, B and the 300 in DSS_FLDB), 2 skipped and 1 duplicate make 305 rows.
  ASSERT_EQ(history.rows.size(), 305u);
  EXPECT_LE(history.batches, 4) << "rows go a batch at a time, never one by one";

  const HistoryRecord* a = rowOf("A.DSS");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->outcome, HistoryOutcome::Copied);
  EXPECT_EQ(a->recorder.name, "DS-9500");
  EXPECT_EQ(a->recorder.usbSerial, "S1");
  EXPECT_EQ(a->copyPath, downloads + "/A.DSS");
  EXPECT_TRUE(a->originalDeleted);
  // The expected size is built without keywords, so this also relies on keywords not changing a
  // file's length.
  EXPECT_EQ(a->size, static_cast<std::int64_t>(testing::makeDss({2, 3, 0, {}, 100}).size()));
  // 1,700,000,000 s becomes 1,700,000,000,000,000,042 ns, which still fits in 64 bits; a date cut
  // to whole seconds would lose the 42.
  EXPECT_EQ(a->modifiedNs, kModified * 1'000'000'000 + 42);
  EXPECT_EQ(a->headerKind, "DSS");
  EXPECT_TRUE(a->norvane);
  EXPECT_EQ(a->licenseId, 3);
  EXPECT_TRUE(a->eol);
  EXPECT_THAT(a->keywords, ElementsAre("Smith", "Letters", "K3", "K4", "K5"));
  // Read back before its original went: the hash of the copy as it stands on the disk.
  ASSERT_TRUE(a->copyHash);
  EXPECT_TRUE(a->copyHash->starts_with("xxh3:")) << *a->copyHash;

  ASSERT_NE(rowOf("DSS_FLDA/B.DSS"), nullptr);
  EXPECT_EQ(rowOf("DSS_FLDA/B.DSS")->copyPath, downloads + "/DSS_FLDA/B.DSS");
  EXPECT_EQ(rowOf("OPEN.DSS")->outcome, HistoryOutcome::Skipped);
  EXPECT_FALSE(rowOf("OPEN.DSS")->eol);
  EXPECT_FALSE(rowOf("OPEN.DSS")->originalDeleted);
  EXPECT_EQ(rowOf("DUP.DSS")->outcome, HistoryOutcome::Duplicate);
  EXPECT_EQ(rowOf("DUP.DSS")->copyPath, downloads + "/DUP.DSS");
  // Proven the same byte for byte, a duplicate's original goes too.
  EXPECT_TRUE(rowOf("DUP.DSS")->originalDeleted);
  EXPECT_TRUE(rowOf("DUP.DSS")->copyHash);
  EXPECT_EQ(rowOf("PIPE.DSS")->outcome, HistoryOutcome::Skipped);
}

// A re-run of a full recorder decides every file at once (no file waits for a deletion batch): its rows are still
// written as they gather, not held until the folder's end (50,000 rows held 37 MB).
TEST_F(JobHistoryTest, RowsThatWaitForNoBatchAreWrittenAsTheyGather) {
  testing::DssHeader notFinished;
  notFinished.status = 0x0008;
  // Two full batches and 10 rows more, so the end of the job has a partial batch left to write.
  const std::size_t files = JobHistory::kBatchRows * 2 + 10;
  const std::string bytes = testing::makeDss(notFinished);
  for (std::size_t i = 0; i < files; ++i) testing::writeFile(recorder + "/F" + std::to_string(i) + ".DSS", bytes);

  const JobResult result = run(1, false);
  EXPECT_EQ(result.skippedCount, static_cast<std::int64_t>(files));
  EXPECT_EQ(history.rows.size(), files);
  // Two batches of kBatchRows and one of 10. Rows held to the end and written at once would give a
  // single batch, larger than the limit checked below.
  EXPECT_EQ(history.batches, 3);
  EXPECT_LE(history.largestBatch, JobHistory::kBatchRows);
}

// A deleting job always has a batch waiting while its copies are read back: the rows settled before it are written
// as they gather all the same, and the waiting ones are settled by their numbers afterwards.
TEST(JobHistoryRowsTest, RowsSettledBeforeOneStillWaitingAreWrittenAndTheWaitingKeepTheirNumbers) {
  testing::FakeDownloadHistory history;
  const auto row = [](std::size_t i) {
    HistoryRecord record;
    record.dictationPath = "F" + std::to_string(i) + ".DSS";
    record.copyPath = "/downloads/" + record.dictationPath;
    return record;
  };
  {
    JobHistory job(&history, {});
    for (std::size_t i = 0; i < JobHistory::kBatchRows; ++i) {
      // Added as waiting and settled at once, so a full batch of decided rows stands before the
      // first one that stays open.
      job.settle(job.addPending(row(i)), HistoryOutcome::Copied, true, "");
    }
    const std::size_t first = job.addPending(row(JobHistory::kBatchRows));
    const std::size_t second = job.addPending(row(JobHistory::kBatchRows + 1));
    // Decided from the start, but behind two waiting rows. It is written together with them in the
    // second batch, which keeps the rows in the order they were added.
    job.add(row(JobHistory::kBatchRows + 2));
    // Must not write the two open rows, as they have no outcome yet.
    job.flush(false);
    job.renameCopy(second, "/downloads/F-1.DSS");
    // Settled in reverse order, and after earlier rows were written: the numbers from addPending
    // must still point to the right rows.
    job.settle(second, HistoryOutcome::Renamed, true, "");
    job.settle(first, HistoryOutcome::Failed, false, "the copy did not match");
    job.flush(true);
    EXPECT_EQ(history.batches, 2);
    // One batch of kBatchRows and one with the last three rows.
    EXPECT_EQ(history.largestBatch, JobHistory::kBatchRows);
  }
  ASSERT_EQ(history.rows.size(), JobHistory::kBatchRows + 3);
  EXPECT_EQ(history.rows.front().outcome, HistoryOutcome::Copied);
  const HistoryRecord& first = history.rows[JobHistory::kBatchRows];
  EXPECT_EQ(first.outcome, HistoryOutcome::Failed);
  EXPECT_EQ(first.cause, "the copy did not match");
  const HistoryRecord& second = history.rows[JobHistory::kBatchRows + 1];
  EXPECT_EQ(second.outcome, HistoryOutcome::Renamed);
  EXPECT_EQ(second.copyPath, "/downloads/F-1.DSS");
}

// The pipe fails in mode 0, and the failure must neither stop the job from copying A.DSS nor leave
// the row without a cause.
TEST_F(JobHistoryTest, AFailedFileIsARowWithItsCause) {
  dictation(recorder + "/A.DSS");
  ASSERT_EQ(::mkfifo((recorder + "/PIPE.DSS").c_str(), 0600), 0);
  const JobResult result = run(0, false);
  EXPECT_EQ(result.errorCount, 1);
  ASSERT_NE(rowOf("PIPE.DSS"), nullptr);
  EXPECT_EQ(rowOf("PIPE.DSS")->outcome, HistoryOutcome::Failed);
  EXPECT_FALSE(rowOf("PIPE.DSS")->cause.empty());
  EXPECT_EQ(rowOf("A.DSS")->outcome, HistoryOutcome::Copied);
}

// The typist moved yesterday's dictations out of the download folder; they are still on the recorder.
TEST_F(JobHistoryTest, OnceOnADictationCopiedBeforeIsADuplicateEvenWhenItsCopyIsGone) {
  dictation(recorder + "/A.DSS");
  dictation(recorder + "/DSS_FLDA/B.DSS");
  ASSERT_EQ(run(0, false).copiedCount, 2);
  // With both copies gone, the download folder can't show a duplicate any more; only the rows of
  // the first job can.
  fs::remove(downloads + "/A.DSS");
  fs::remove(downloads + "/DSS_FLDA/B.DSS");

  settings.setValue(settings::kDownloadEachDictationOnce, "1");
  history.rows.back().atUnix = 1'750'000'000;
  const JobResult once = run(0, false);
  EXPECT_EQ(once.copiedCount, 0);
  EXPECT_EQ(once.duplicateCount, 2);
  EXPECT_FALSE(fs::exists(downloads + "/A.DSS"));
  // Rows 0 and 1 are from the first job, 2 and 3 from the second. A duplicate's row names the
  // place of the earlier copy, though nothing is there now.
  ASSERT_EQ(history.rows.size(), 4u);
  EXPECT_EQ(history.rows[2].outcome, HistoryOutcome::Duplicate);
  EXPECT_EQ(history.rows[2].copyPath, downloads + "/A.DSS");

  // A changed dictation (another size or date) is another one.
  testing::setModificationTime(recorder + "/A.DSS", kModified + 1, 0);
  // Only A.DSS is copied, as its date moved by a second; B.DSS still matches its old row.
  EXPECT_EQ(run(0, false).copiedCount, 1);

  // Without the setting, the duplicate rule looks at the download folder alone.
  settings.setValue(settings::kDownloadEachDictationOnce, "0");
  // A.DSS is in the folder again from the run before, so B.DSS is the one file to copy.
  EXPECT_EQ(run(0, false).copiedCount, 1);
  EXPECT_TRUE(fs::exists(downloads + "/DSS_FLDA/B.DSS"));
}

TEST_F(JobHistoryTest, OnceWithDeletionKeepsAnOriginalWhoseCopyIsNoLongerThere) {
  dictation(recorder + "/GONE.DSS");
  dictation(recorder + "/KEPT.DSS");
  dictation(recorder + "/CHANGED.DSS");
  ASSERT_EQ(run(0, false).copiedCount, 3);
  fs::remove(downloads + "/GONE.DSS");
  testing::writeFile(downloads + "/CHANGED.DSS", "typed over");
  // The date is put back to the original's, so it can't give the change away: the job has to
  // notice the different content.
  testing::setModificationTime(downloads + "/CHANGED.DSS", kModified, 42);

  settings.setValue(settings::kDownloadEachDictationOnce, "1");
  const JobResult once = run(0, true);
  // All three count as duplicates, since the recorder's files still match their rows. Whether an
  // original may go is a separate question, answered by the copy on the disk.
  EXPECT_EQ(once.duplicateCount, 3);
  EXPECT_EQ(once.errorCount, 0);
  EXPECT_TRUE(fs::exists(recorder + "/GONE.DSS")) << "nothing is deleted on the word of the history alone";
  EXPECT_TRUE(fs::exists(recorder + "/CHANGED.DSS"));
  EXPECT_FALSE(fs::exists(recorder + "/KEPT.DSS")) << "its copy is still there as it was made";
  EXPECT_TRUE(fs::exists(downloads + "/KEPT.DSS"));
  EXPECT_TRUE(rowOf("KEPT.DSS") != nullptr);
  const auto& rows = history.rows;
  // Searched from the back to get the second job's row; rowOf would return the first job's, which
  // deleted nothing.
  const auto kept =
      std::find_if(rows.rbegin(), rows.rend(), [](const auto& r) { return r.dictationPath == "KEPT.DSS"; });
  EXPECT_TRUE(kept->originalDeleted);
  const auto gone =
      std::find_if(rows.rbegin(), rows.rend(), [](const auto& r) { return r.dictationPath == "GONE.DSS"; });
  EXPECT_FALSE(gone->originalDeleted);
}

TEST_F(JobHistoryTest, ADryRunTellsWhenAndWhereADictationWasDownloadedAndWritesNoRow) {
  dictation(recorder + "/A.DSS");
  ASSERT_EQ(run(0, false).copiedCount, 1);
  // A known time planted in the row, so the plan's downloadedAtUnix can be traced to the history.
  history.rows.back().atUnix = 1'750'000'000;
  fs::remove(downloads + "/A.DSS");
  settings.setValue(settings::kDownloadEachDictationOnce, "1");
  dryRun = true;
  // Deletion is asked for, yet the plan must say the original stays, because its copy is gone.
  const JobResult result = run(0, true);
  EXPECT_EQ(result.duplicateCount, 1);
  ASSERT_EQ(listener.plans.size(), 1u);
  EXPECT_EQ(listener.plans[0].outcome, FileOutcome::Duplicate);
  EXPECT_EQ(listener.plans[0].destination, downloads + "/A.DSS");
  EXPECT_EQ(listener.plans[0].downloadedAtUnix, 1'750'000'000);
  EXPECT_FALSE(listener.plans[0].deleteOriginal);
  // Still just the row of the first, real job.
  EXPECT_EQ(history.rows.size(), 1u);
  EXPECT_TRUE(fs::exists(recorder + "/A.DSS"));
}

}  // namespace
}  // namespace lunvik
