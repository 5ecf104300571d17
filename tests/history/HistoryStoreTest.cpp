/*
 * Checks HistoryStore against real SQLite files, each in a temporary directory of its test. A test
 * builds rows with historyRow, writes them with record and reads them back through query, count or
 * previousDownload, sometimes by opening the same path again in another store. The clock is fixed
 * through the options, so row times and the retention limit do not depend on the day of the run.
 * Two tests also go beyond one store: one writes an old schema through SQLite's C interface, the
 * other forks two writers that share a file.
 */
#include "history/HistoryStore.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HistoryTestSupport.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

using testing::historyRow;
using testing::TempDir;

// Unix time in seconds that stands for the present; rows are dated relative to it, so kNow - 364 *
// 86400 is 364 days ago.
constexpr std::int64_t kNow = 1800000000;

// Without a problems list onProblem keeps its default. With one, the callback holds the bare
// pointer, so the vector has to outlive the store; the tests that pass one declare it before the
// store, which is then destroyed first.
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
  // The directories new/lunvik are not made here, so opening has to create them as well as the
  // file.
  HistoryStore store(optionsAt(dir / "new/lunvik/history.sqlite3", &problems));
  ASSERT_TRUE(store.available());
  auto row = historyRow("DSS_FLDA/A.DSS", HistoryOutcome::Copied, kNow - 10);
  row.originalDeleted = true;
  row.copyHash = "xxh3:0123";
  // Quotes and SQL text have to come back unchanged, so they must reach SQLite as data and not as
  // part of the statement. The five slots hold different values, so that swapped columns would
  // show.
  row.keywords = {"K1 'quoted'", "K2", "K3", "K4", "K5; DROP TABLE downloads"};
  // The older row is written first but expected second, so the result cannot simply be in the
  // order of writing.
  store.record({row, historyRow("B.DSS", HistoryOutcome::Failed, kNow - 5)});

  const auto rows = store.query({});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].dictationPath, "B.DSS");  // newest first
  EXPECT_EQ(rows[0].cause, "The disk is full.");
  EXPECT_FALSE(rows[0].copyHash);
  const HistoryRecord& back = rows[1];
  // historyRow leaves the id alone; it is the store that assigns it.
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
    // Row i is dated i seconds after kNow - 1000 and has the size 1000 - i. A later row is thus
    // newer but smaller, and sorting by time and by size give opposite orders.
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
  // Newest first, row 29 is at offset 0, so offset 10 starts at row 19 and a limit of 5 ends at
  // row 15.
  EXPECT_EQ(paged.front().dictationPath, "F119.DSS");
  EXPECT_EQ(paged.back().dictationPath, "F115.DSS");

  HistoryQuery since;
  // The bound is inclusive: rows 25 to 29 are dated at or after it, which makes 5.
  since.sinceUnix = kNow - 1000 + 25;
  EXPECT_EQ(store.count(since), 5);
  HistoryQuery failed;
  failed.outcome = HistoryOutcome::Failed;
  EXPECT_EQ(store.count(failed), 10);

  // The search text is matched literally (no wildcards of its own) and in any case.
  HistoryQuery text;
  text.text = "jones_100%";
  ASSERT_EQ(store.query(text).size(), 1u);
  // As a LIKE pattern "_1" would match the "F1" of each name, and "%" below would match any row.
  // Taken literally, both occur just in the keyword of row 7.
  text.text = "_1";
  EXPECT_EQ(store.count(text), 1);
  text.text = "%";
  EXPECT_EQ(store.count(text), 1);

  HistoryQuery bySize;
  bySize.sortBy = HistoryQuery::Column::Size;
  bySize.descending = false;
  bySize.limit = 1;
  // Row 29 is the smallest, at 1000 - 29 = 971.
  EXPECT_EQ(store.query(bySize).at(0).dictationPath, "F129.DSS");
}

// Page after page in the order of every column, both ways, while a job writes rows in between: no row comes twice,
// none written before the first page is missed, and each page goes on in the order of the one before.
TEST(HistoryStoreTest, PagesAfterARowNeitherRepeatNorMissRowsWrittenInBetween) {
  using Column = HistoryQuery::Column;
  TempDir dir;
  HistoryStore store(optionsAt(dir / "history.sqlite3"));
  std::vector<HistoryRecord> rows;
  for (int i = 0; i < 40; ++i) {
    // Few distinct values in each column, so that ties are ordered by id across pages.
    auto row =
        historyRow("F" + std::to_string(i % 4) + ".DSS", i % 5 == 0 ? HistoryOutcome::Failed : HistoryOutcome::Copied,
                   kNow - 100 + i % 6, 1000 + i % 3);
    row.recorder.name = i % 2 == 0 ? "DS-9500" : "ds-2";
    row.keywords[0] = std::string(1, static_cast<char>('A' + i % 7));
    rows.push_back(row);
  }
  store.record(rows);
  const std::vector<Column> columns{Column::When, Column::Recorder, Column::Dictation, Column::Keyword1,
                                    Column::Size, Column::Outcome,  Column::CopyPath};
  int written = 0;
  for (const Column column : columns) {
    for (const bool descending : {true, false}) {
      // Gives each column and direction its own number: a column with the value 3 is traced as 7
      // descending and 6 ascending.
      SCOPED_TRACE(static_cast<int>(column) * 2 + descending);
      HistoryQuery query;
      query.sortBy = column;
      query.descending = descending;
      // Taken before the paging starts, as the order to compare with. It includes the rows that
      // earlier passes wrote.
      const std::vector<HistoryRecord> whole = store.query(query);
      query.limit = 7;
      std::vector<std::int64_t> paged;
      std::set<std::int64_t> seen;
      for (std::vector<HistoryRecord> page = store.query(query); !page.empty(); page = store.query(query)) {
        for (const HistoryRecord& row : page) {
          // The second member is false if the id was already in the set, which is how a row that
          // comes again on a later page is caught.
          EXPECT_TRUE(seen.insert(row.id).second) << "twice: " << row.id;
          paged.push_back(row.id);
        }
        // The next page starts after this row and not at a counted offset. With an offset, a row
        // written ahead of the current place would push the rest down by one, and the last row
        // would come again.
        query.after = page.back();
        // Written between the first pages, as a job does: each sorts anywhere, and the newest in time.
        if (paged.size() <= 21) {
          // Pages of 7 bring the count to 7, 14 and 21, so each pass writes three rows. The
          // writing has to stop: in ascending order of time, a new row after each page would leave
          // one more to read, and the loop would not end.
          store.record(
              {historyRow("F" + std::to_string(written % 4) + ".DSS", HistoryOutcome::Copied, kNow + written)});
          ++written;
        }
      }
      // Rows written after the first page may or may not come, where their place is still to be read.
      std::vector<std::int64_t> expected;
      for (const HistoryRecord& row : whole) expected.push_back(row.id);
      std::vector<std::int64_t> early;
      for (const std::int64_t id : paged) {
        // Drops the rows written during this pass and keeps the order of the others, so the
        // comparison below catches a missed row as well as a misplaced one.
        if (std::find(expected.begin(), expected.end(), id) != expected.end()) early.push_back(id);
      }
      EXPECT_EQ(early, expected);
    }
  }
}

// A history of the first schema is brought up to date as it opens, its rows kept.
TEST(HistoryStoreTest, AnOlderSchemaIsMigratedWithItsRows) {
  TempDir dir;
  const std::string path = dir / "history.sqlite3";
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Schema version 1 as the first Lunvik with a history wrote it.
    const char* v1 = R"sql(
CREATE TABLE downloads (
  id INTEGER PRIMARY KEY, at INTEGER NOT NULL, recorder_kind TEXT NOT NULL, recorder_name TEXT NOT NULL,
  recorder_serial TEXT NOT NULL, recorder_mount TEXT NOT NULL, recorder_key TEXT NOT NULL,
  dictation_path TEXT NOT NULL, size INTEGER NOT NULL, modified_ns INTEGER NOT NULL, header_kind TEXT NOT NULL,
  norvane INTEGER NOT NULL, license_id INTEGER NOT NULL, eol INTEGER NOT NULL, keyword1 TEXT NOT NULL,
  keyword2 TEXT NOT NULL, keyword3 TEXT NOT NULL, keyword4 TEXT NOT NULL, keyword5 TEXT NOT NULL,
  outcome TEXT NOT NULL CHECK (outcome IN ('copied', 'renamed', 'duplicate', 'skipped', 'failed')),
  cause TEXT NOT NULL, copy_path TEXT NOT NULL, original_deleted INTEGER NOT NULL, copy_hash TEXT);
CREATE INDEX downloads_at ON downloads (at);
CREATE INDEX downloads_copied ON downloads (recorder_key, dictation_path, size, modified_ns)
  WHERE outcome IN ('copied', 'renamed');
INSERT INTO downloads VALUES (1, 1799999000, 'docked', 'DS-9500', 'S1', '/media/u/REC', 'serial:S1', 'A.DSS', 3072,
  5, 'DSS', 1, 3, 1, 'Smith', '', '', '', '', 'copied', '', '/home/u/Dict/A.DSS', 0, NULL);
PRAGMA user_version=1;
)sql";
    // The row is dated 1000 seconds before kNow, far inside the default retention, so it is not
    // pruned at open and its absence would point to the migration.
    ASSERT_EQ(sqlite3_exec(db, v1, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  std::vector<HistoryProblem> problems;
  {
    HistoryStore store(optionsAt(path, &problems));
    ASSERT_TRUE(store.available());
    const auto rows = store.query({});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].copyPath, "/home/u/Dict/A.DSS");
    // A new row beside the migrated one shows that the upgraded table takes writes and can be
    // sorted with rows of both origins.
    store.record({historyRow("B.DSS", HistoryOutcome::Copied, kNow - 1)});
    HistoryQuery byCopy;
    byCopy.sortBy = HistoryQuery::Column::CopyPath;
    EXPECT_EQ(store.query(byCopy).size(), 2u);
  }
  // The store is closed by now, so a problem reported while closing would be in the list too.
  EXPECT_TRUE(problems.empty());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  // Reads the file directly, past the store. The version number alone would not show that the work
  // was done; version 1 has no index downloads_size, so finding it shows that the migration built
  // it.
  ASSERT_EQ(sqlite3_prepare_v2(db,
                               "SELECT (SELECT user_version FROM pragma_user_version), "
                               "(SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = 'downloads_size')",
                               -1, &statement, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(statement, 0), HistoryStore::kSchemaVersion);
  EXPECT_EQ(sqlite3_column_int(statement, 1), 1);
  sqlite3_finalize(statement);
  sqlite3_close(db);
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
  // Of the three rows for this file, the duplicate at kNow - 10 is the newest but does not count
  // as a copy. The renamed one at kNow - 50 then wins over the copied one at kNow - 100.
  EXPECT_EQ(found->atUnix, kNow - 50);
  EXPECT_EQ(found->copyPath, "/home/u/Dict/DSS_FLDA/A_001.DSS");

  EXPECT_FALSE(store.previousDownload(r, "B.DSS", first.size, first.modifiedNs)) << "a failed file was no copy";
  // Path, size and modification time all have to match: one byte or one nanosecond more, or the
  // name without its folder, finds nothing.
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
    // One row on each side of the default limit: 366 days is too old, 364 days is not.
    store.record({historyRow("old.DSS", HistoryOutcome::Copied, kNow - 366 * 86400),
                  historyRow("kept.DSS", HistoryOutcome::Copied, kNow - 364 * 86400)});
    EXPECT_EQ(store.count({}), 2) << "pruned only at start";
  }
  {
    auto options = optionsAt(path);
    // This has to come before the opening with the default retention below, which deletes the old
    // row from the file.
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
    // No store is open in the parent at this point, as an SQLite connection must not be carried
    // across a fork.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Both open at once too, so that both may find a new file to set up.
      HistoryStore store(optionsAt(path));
      // A failure in the child does not reach the parent's test result, so it is told by exit
      // code: 3 if the store did not open, 4 if it became unavailable while writing.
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
      // Ends the child without destructors, so its copy of dir does not remove the directory under
      // the other writer, and the rest of the test program does not run twice. The store is not
      // closed either, so the rows have to be in the file once record returns.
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
  // 2 writers * 40 batches * 25 rows = 2000.
  EXPECT_EQ(store.count({}), 2 * kBatches * kRowsPerBatch);
  HistoryQuery one;
  // The last row of writer 1: batch 39 starts at 39 * 25 = 975, and its last row is 975 + 24 =
  // 999.
  one.text = "1/999";
  EXPECT_EQ(store.count(one), 1);
}

}  // namespace
}  // namespace lunvik
