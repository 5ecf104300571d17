#include "history/HistoryStore.h"

#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include <gtest/gtest.h>

#include "HistoryTestSupport.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

using testing::historyRow;
using testing::TempDir;

constexpr std::int64_t kNow = 1800000000;

HistoryOptions optionsAt(const std::string& path, std::vector<HistoryProblem>* problems = nullptr) {
  HistoryOptions options;
  options.path = path;
  options.busyTimeoutMs = 2000;
  options.now = [] { return kNow; };
  if (problems != nullptr) options.onProblem = [problems](const HistoryProblem& p) { problems->push_back(p); };
  return options;
}

TEST(HistoryStoreTest, RowsComeBackAsWrittenWithEveryField) {
  TempDir dir;
  std::vector<HistoryProblem> problems;
  HistoryStore store(optionsAt(dir / "new/lunvik/history.sqlite3", &problems));
  ASSERT_TRUE(store.available());
  auto row = historyRow("DSS_FLDA/A.DSS", HistoryOutcome::Copied, kNow - 10);
  row.originalDeleted = true;
  row.copyHash = "xxh3:0123";
  row.keywords = {"K1 'quoted'", "K2", "K3", "K4", "K5; DROP TABLE downloads"};
  store.record({row, historyRow("B.DSS", HistoryOutcome::Failed, kNow - 5)});

  const auto rows = store.query({});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].dictationPath, "B.DSS");  // newest first
  EXPECT_EQ(rows[0].cause, "The disk is full.");
  EXPECT_FALSE(rows[0].copyHash);
  const HistoryRecord& back = rows[1];
  EXPECT_GT(back.id, 0);
  EXPECT_EQ(back.atUnix, row.atUnix);
  EXPECT_EQ(back.recorder.kind, "docked");
  EXPECT_EQ(back.recorder.name, "DS-9500");
  EXPECT_EQ(back.recorder.usbSerial, "S1");
  EXPECT_EQ(back.recorder.mountPath, "/media/u/REC");
  EXPECT_EQ(back.dictationPath, "DSS_FLDA/A.DSS");
  EXPECT_EQ(back.size, row.size);
  EXPECT_EQ(back.modifiedNs, row.modifiedNs);
  EXPECT_EQ(back.headerKind, "DSS");
  EXPECT_TRUE(back.norvane);
  EXPECT_EQ(back.licenseId, 3);
  EXPECT_TRUE(back.eol);
  EXPECT_EQ(back.keywords, row.keywords);
  EXPECT_EQ(back.outcome, HistoryOutcome::Copied);
  EXPECT_EQ(back.copyPath, row.copyPath);
  EXPECT_TRUE(back.originalDeleted);
  EXPECT_EQ(back.copyHash, row.copyHash);
  EXPECT_TRUE(problems.empty());
}

TEST(HistoryStoreTest, QueriesFilterSortAndPage) {
  TempDir dir;
  HistoryStore store(optionsAt(dir / "history.sqlite3"));
  std::vector<HistoryRecord> rows;
  for (int i = 0; i < 30; ++i) {
    auto row = historyRow("F" + std::to_string(100 + i) + ".DSS",
                          i % 3 == 0 ? HistoryOutcome::Failed : HistoryOutcome::Copied, kNow - 1000 + i, 1000 - i);
    if (i == 7) row.keywords[0] = "Jones_100%";
    rows.push_back(row);
  }
  store.record(rows);

  HistoryQuery all;
  EXPECT_EQ(store.count(all), 30);
  HistoryQuery page;
  page.offset = 10;
  page.limit = 5;
  const auto paged = store.query(page);
  ASSERT_EQ(paged.size(), 5u);
  EXPECT_EQ(paged.front().dictationPath, "F119.DSS");
  EXPECT_EQ(paged.back().dictationPath, "F115.DSS");

  HistoryQuery since;
  since.sinceUnix = kNow - 1000 + 25;
  EXPECT_EQ(store.count(since), 5);
  HistoryQuery failed;
  failed.outcome = HistoryOutcome::Failed;
  EXPECT_EQ(store.count(failed), 10);

  // The search text is matched literally (no wildcards of its own) and in any case.
  HistoryQuery text;
  text.text = "jones_100%";
  ASSERT_EQ(store.query(text).size(), 1u);
  text.text = "_1";
  EXPECT_EQ(store.count(text), 1);
  text.text = "%";
  EXPECT_EQ(store.count(text), 1);

  HistoryQuery bySize;
  bySize.sortBy = HistoryQuery::Column::Size;
  bySize.descending = false;
  bySize.limit = 1;
  EXPECT_EQ(store.query(bySize).at(0).dictationPath, "F129.DSS");
}

TEST(HistoryStoreTest, PreviousDownloadIsTheLatestCopyOfTheSameRecordersFile) {
  TempDir dir;
  HistoryStore store(optionsAt(dir / "history.sqlite3"));
  auto first = historyRow("DSS_FLDA/A.DSS", HistoryOutcome::Copied, kNow - 100);
  auto renamed = historyRow("DSS_FLDA/A.DSS", HistoryOutcome::Renamed, kNow - 50);
  renamed.copyPath = "/home/u/Dict/DSS_FLDA/A_001.DSS";
  auto duplicate = historyRow("DSS_FLDA/A.DSS", HistoryOutcome::Duplicate, kNow - 10);
  store.record({first, renamed, duplicate, historyRow("B.DSS", HistoryOutcome::Failed, kNow)});

  const auto& r = first.recorder;
  const auto found = store.previousDownload(r, "DSS_FLDA/A.DSS", first.size, first.modifiedNs);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->atUnix, kNow - 50);
  EXPECT_EQ(found->copyPath, "/home/u/Dict/DSS_FLDA/A_001.DSS");

  EXPECT_FALSE(store.previousDownload(r, "B.DSS", first.size, first.modifiedNs)) << "a failed file was no copy";
  EXPECT_FALSE(store.previousDownload(r, "DSS_FLDA/A.DSS", first.size + 1, first.modifiedNs));
  EXPECT_FALSE(store.previousDownload(r, "DSS_FLDA/A.DSS", first.size, first.modifiedNs + 1));
  EXPECT_FALSE(store.previousDownload(r, "A.DSS", first.size, first.modifiedNs));
  // The same recorder by its serial, wherever and under whatever name it is mounted; another serial is another one.
  RecorderIdentity moved{"/media/u/REC1", "docked", "other name", "S1", "/media/u/REC1"};
  EXPECT_TRUE(store.previousDownload(moved, "DSS_FLDA/A.DSS", first.size, first.modifiedNs));
  moved.usbSerial = "S2";
  EXPECT_FALSE(store.previousDownload(moved, "DSS_FLDA/A.DSS", first.size, first.modifiedNs));
}

TEST(HistoryStoreTest, RowsOlderThanTheRetentionGoAtOpen) {
  TempDir dir;
  const std::string path = dir / "history.sqlite3";
  {
    HistoryStore store(optionsAt(path));
    store.record({historyRow("old.DSS", HistoryOutcome::Copied, kNow - 366 * 86400),
                  historyRow("kept.DSS", HistoryOutcome::Copied, kNow - 364 * 86400)});
    EXPECT_EQ(store.count({}), 2) << "pruned only at start";
  }
  {
    auto options = optionsAt(path);
    options.retentionDays = 0;
    EXPECT_EQ(HistoryStore(options).count({}), 2) << "0 keeps every row";
  }
  HistoryStore store(optionsAt(path));
  const auto rows = store.query({});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].dictationPath, "kept.DSS");
}

// The agent and lunvik-download write at the same time, each in batches: no row of either may be lost.
TEST(HistoryStoreTest, TwoProcessesWritingAtOnceLoseNoRow) {
  TempDir dir;
  const std::string path = dir / "history.sqlite3";
  constexpr int kBatches = 40;
  constexpr int kRowsPerBatch = 25;
  std::vector<pid_t> children;
  for (int writer = 0; writer < 2; ++writer) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Both open at once too, so that both may find a new file to set up.
      HistoryStore store(optionsAt(path));
      if (!store.available()) _exit(3);
      for (int batch = 0; batch < kBatches; ++batch) {
        std::vector<HistoryRecord> rows;
        for (int i = 0; i < kRowsPerBatch; ++i) {
          rows.push_back(historyRow(std::to_string(writer) + "/" + std::to_string(batch * kRowsPerBatch + i),
                                    HistoryOutcome::Copied, kNow));
        }
        store.record(rows);
        if (!store.available()) _exit(4);
      }
      _exit(0);
    }
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  HistoryStore store(optionsAt(path));
  EXPECT_EQ(store.count({}), 2 * kBatches * kRowsPerBatch);
  HistoryQuery one;
  one.text = "1/999";
  EXPECT_EQ(store.count(one), 1);
}

}  // namespace
}  // namespace lunvik
