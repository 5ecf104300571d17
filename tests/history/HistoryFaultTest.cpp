/*
 * Opens history stores on files and folders that are broken, locked, linked elsewhere, read-only
 * or full, and checks what each store reports and what it leaves on disk. openAt builds a store
 * whose callback gathers the reported problems, and fillHistory prepares a healthy file to be
 * spoiled. Damage leads to a fresh, usable history with the old file kept beside it. The other
 * faults leave the store unavailable and the existing data as it was. The read-only and full-disk
 * tests run on a tmpfs mounted by their fixture and are skipped without root.
 */
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "HistoryTestSupport.h"
#include "history/HistoryStore.h"
#include "support/LogCapture.h"
#include "support/ScopedMount.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

namespace fs = std::filesystem;
using Kind = HistoryProblem::Kind;
using testing::historyRow;
using testing::readFile;
using testing::TempDir;
using testing::writeFile;

// A clock that stands still, so two files moved aside in one test are certain to fall in the same
// second.
constexpr std::int64_t kNow = 1800000000;

// A store opened on the path, with what it told.
struct Opened {
  // Declared before the store so that it is destroyed after it: the store's callback writes here
  // for as long as the store lives.
  std::vector<HistoryProblem> problems;
  std::unique_ptr<HistoryStore> store;
};

// The callback keeps a raw pointer to the Opened object, so the object lives on the heap, where
// returning it does not change its address. The callback is set before the store is built, which
// lets it catch problems told during construction. The short default timeout keeps the lock test
// quick.
std::unique_ptr<Opened> openAt(const std::string& path, int busyTimeoutMs = 100, bool checkWholeFile = true) {
  auto opened = std::make_unique<Opened>();
  HistoryOptions options;
  options.path = path;
  options.checkWholeFile = checkWholeFile;
  options.busyTimeoutMs = busyTimeoutMs;
  options.now = [] { return kNow; };
  options.onProblem = [raw = opened.get()](const HistoryProblem& problem) { raw->problems.push_back(problem); };
  opened->store = std::make_unique<HistoryStore>(options);
  return opened;
}

std::vector<std::string> asideFiles(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".corrupt-") != std::string::npos) found.push_back(name);
  }
  return found;
}

// The store is destroyed on return, which closes the file before a caller damages or replaces it.
// A failed assertion here ends this helper but not the test that called it.
void fillHistory(const std::string& path, int rows) {
  auto opened = openAt(path);
  std::vector<HistoryRecord> batch;
  for (int i = 0; i < rows; ++i)
    batch.push_back(historyRow("F" + std::to_string(i) + ".DSS", HistoryOutcome::Copied, kNow));
  opened->store->record(batch);
  ASSERT_TRUE(opened->store->available());
}

// A damaged file is kept for a look by hand and a new history begins, told once in the log and once to the user.
TEST(HistoryFaultTest, DamagedFilesAreMovedAsideAndANewHistoryBegins) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> damage;
  };
  const Case cases[] = {
      {"not a database", [](const std::string& path) { writeFile(path, std::string(4096, 'x')); }},
      {"a text file", [](const std::string& path) { writeFile(path, "settings=1\n"); }},
      {"truncated",
       [](const std::string& path) {
         fillHistory(path, 2000);
         // Makes sure the file spans many pages, so that cutting it in half removes real content
         // while the start of the file still looks like a database.
         ASSERT_GT(fs::file_size(path), 100000u);
         fs::resize_file(path, fs::file_size(path) / 2);
       }},
      {"header damaged",
       [](const std::string& path) {
         fillHistory(path, 200);
         std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
         // Bytes 16 and 17 of a SQLite header hold the page size. 0xffff reads as 65535, which is
         // not a power of two.
         file.seekp(16);
         file.write("\xff\xff\x00\x00", 4);  // an impossible page size
       }},
  };
  // Each kind of damage has to be found by the cheaper check of header and size as well.
  for (const bool wholeFile : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (wholeFile ? ", whole file checked" : ", header and size checked"));
      TempDir dir;
      const std::string path = dir / "history.sqlite3";
      c.damage(path);
      const std::string damaged = readFile(path);
      // Starts after the damage is done, so that the store opened by fillHistory cannot add to the
      // count of warnings.
      testing::LogCapture log;
      auto opened = openAt(path, 100, wholeFile);
      ASSERT_EQ(opened->problems.size(), 1u);
      const HistoryProblem& problem = opened->problems[0];
      EXPECT_EQ(problem.kind, Kind::Corrupt);
      ASSERT_FALSE(problem.movedTo.empty());
      EXPECT_EQ(fs::path(problem.movedTo).filename().string().rfind("history.sqlite3.corrupt-", 0), 0u);
      // The moved file must match the damaged one byte for byte: nothing may try to repair or
      // write to it first.
      EXPECT_EQ(readFile(problem.movedTo), damaged);
      EXPECT_EQ(asideFiles(dir.path()).size(), 1u);
      EXPECT_EQ(log.messages(spdlog::level::warn).size(), 1u);
      ASSERT_TRUE(opened->store->available());
      opened->store->record({historyRow("A.DSS", HistoryOutcome::Copied, kNow)});
      EXPECT_EQ(opened->store->count({}), 1);
    }
  }
}

// Two moved aside in the same second keep both.
TEST(HistoryFaultTest, ASecondDamagedFileInTheSameSecondGetsANameOfItsOwn) {
  TempDir dir;
  const std::string path = dir / "history.sqlite3";
  writeFile(path, std::string(4096, 'a'));
  // The temporary store is gone at the end of this statement, so the file is closed before the
  // next line overwrites it.
  EXPECT_TRUE(openAt(path)->store->available());
  writeFile(path, std::string(4096, 'b'));
  EXPECT_TRUE(openAt(path)->store->available());
  EXPECT_EQ(asideFiles(dir.path()).size(), 2u);
}

TEST(HistoryFaultTest, AHistoryOfANewerVersionIsLeftAlone) {
  TempDir dir;
  const std::string path = dir / "history.sqlite3";
  fillHistory(path, 3);
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Raises the schema number beyond what the store knows. This connection is closed before the
    // bytes are read for comparison, so that they are the settled state of the file.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version=7", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  const std::string before = readFile(path);
  testing::LogCapture log;
  auto opened = openAt(path);
  ASSERT_EQ(opened->problems.size(), 1u);
  EXPECT_EQ(opened->problems[0].kind, Kind::NewerSchema);
  EXPECT_FALSE(opened->store->available());
  // Calls on an unavailable store must be harmless: the row is dropped, the lookup finds nothing,
  // and the file keeps its exact bytes.
  opened->store->record({historyRow("A.DSS", HistoryOutcome::Copied, kNow)});
  EXPECT_FALSE(opened->store->previousDownload({}, "A.DSS", 1, 1));
  EXPECT_EQ(readFile(path), before);
  EXPECT_TRUE(asideFiles(dir.path()).empty());
  EXPECT_EQ(log.messages(spdlog::level::warn).size(), 1u);
}

// Another program holds the write lock for longer than the busy timeout, at open or while a job writes.
TEST(HistoryFaultTest, AHistoryLockedForLongIsLeftAloneAndTriedAgainLater) {
  TempDir dir;
  const std::string path = dir / "history.sqlite3";
  fillHistory(path, 3);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
  // A second connection takes the lock and holds it until its COMMIT, well past the store's
  // timeout of 100 ms.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  auto atOpen = openAt(path);
  ASSERT_EQ(atOpen->problems.size(), 1u);
  EXPECT_EQ(atOpen->problems[0].kind, Kind::Locked);
  EXPECT_FALSE(atOpen->store->available());
  atOpen->store->reopen();
  EXPECT_EQ(atOpen->problems.size(), 1u) << "the same problem is told once";

  ASSERT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  // The same store recovers once the lock is gone; no new object is needed.
  atOpen->store->reopen();
  EXPECT_TRUE(atOpen->store->available());

  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  atOpen->store->record({historyRow("A.DSS", HistoryOutcome::Copied, kNow)});
  // One failed write is enough to make the store unavailable until it is reopened.
  EXPECT_FALSE(atOpen->store->available());
  // The successful reopen in between does not reset what was told, so the second lock adds no
  // problem to the list.
  ASSERT_EQ(atOpen->problems.size(), 1u) << "told at open already";
  ASSERT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(holder);
  EXPECT_TRUE(asideFiles(dir.path()).empty());
  // Still the 3 rows from the start: the row recorded during the lock is dropped, not kept for
  // later.
  EXPECT_EQ(openAt(path)->store->count({}), 3);
}

// SQLite keeps its -wal and -shm files beside the database, so a link at either name could send
// writes into another file just as one at the main name could.
TEST(HistoryFaultTest, ASymbolicLinkAtItsPathIsNotFollowed) {
  for (const char* at : {"history.sqlite3", "history.sqlite3-wal", "history.sqlite3-shm"}) {
    SCOPED_TRACE(at);
    TempDir dir;
    const std::string target = dir / "elsewhere";
    writeFile(target, "someone else's file");
    if (std::string(at) != "history.sqlite3") fillHistory(dir / "history.sqlite3", 1);
    // Clears the name for the link; removing a file that does not exist is not an error here.
    fs::remove(dir / at);
    fs::create_symlink(target, dir / at);
    auto opened = openAt(dir / "history.sqlite3");
    ASSERT_EQ(opened->problems.size(), 1u);
    EXPECT_EQ(opened->problems[0].kind, Kind::SymbolicLink);
    EXPECT_FALSE(opened->store->available());
    EXPECT_EQ(readFile(target), "someone else's file");
    EXPECT_TRUE(fs::is_symlink(dir / at)) << "the link is left where it is";
  }
}

// Read-only and full folders need a file system of their own (root bypasses permissions).
class HistoryOnTmpfsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::isRoot()) GTEST_SKIP() << "needs root to mount a tmpfs";
    fs::create_directory(dir_ / "mnt");
    // Mounted after the root check, which is why the mount is optional: in a skipped test it stays
    // empty.
    mount_.emplace(testing::ScopedMount::tmpfs("lunvik-history-test", dir_ / "mnt"));
    ASSERT_TRUE(mount_->mounted()) << mount_->error();
  }
  std::string mounted(const std::string& name) const { return dir_ / ("mnt/" + name); }
  // Changes the options of the mounted file system in place, so the files already on it stay.
  void remount(const char* options) {
    ASSERT_EQ(::mount("lunvik-history-test", (dir_ / "mnt").c_str(), "tmpfs", MS_REMOUNT | MS_NOSUID, options), 0)
        << options;
  }
  // Fills the file system to its last byte.
  void fill() {
    std::ofstream filler(mounted("filler"), std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
  }

  // Members are destroyed in reverse order, so the mount goes before the folder it sits on.
  TempDir dir_;
  std::optional<testing::ScopedMount> mount_;
};

TEST_F(HistoryOnTmpfsTest, AReadOnlyFolderLeavesTheHistoryAlone) {
  fillHistory(mounted("lunvik/history.sqlite3"), 3);
  fs::remove(mounted("lunvik/history.sqlite3-wal"));
  fs::remove(mounted("lunvik/history.sqlite3-shm"));
  remount("ro");
  // An existing history, a folder that would have to be made, and a new file in an existing
  // folder: each has to end as Unwritable, not as damage.
  for (const char* name : {"lunvik/history.sqlite3", "new/history.sqlite3", "lunvik/new.sqlite3"}) {
    SCOPED_TRACE(name);
    auto opened = openAt(mounted(name));
    ASSERT_EQ(opened->problems.size(), 1u);
    EXPECT_EQ(opened->problems[0].kind, Kind::Unwritable);
    EXPECT_FALSE(opened->store->available());
  }
}

TEST_F(HistoryOnTmpfsTest, AFullDiskLeavesTheHistoryAlone) {
  fillHistory(mounted("lunvik/history.sqlite3"), 3);
  // Opened while there is still space, so that the later failure comes from writing rows and not
  // from opening.
  auto opened = openAt(mounted("lunvik/history.sqlite3"));
  ASSERT_TRUE(opened->store->available());
  fill();
  // A new one cannot be set up, nor a closed one opened; an open one cannot take a job's rows.
  for (const char* name : {"lunvik/new.sqlite3", "other/history.sqlite3"}) {
    auto fresh = openAt(mounted(name));
    ASSERT_EQ(fresh->problems.size(), 1u) << name;
    EXPECT_EQ(fresh->problems[0].kind, Kind::Full) << name << ": " << fresh->problems[0].detail;
    EXPECT_FALSE(fresh->store->available());
  }
  std::vector<HistoryRecord> rows;
  // 5000 rows need far more room than the full file system can give. The batch has to fail as a
  // whole: the count at the end is 3, with none of these rows kept.
  for (int i = 0; i < 5000; ++i) rows.push_back(historyRow("F" + std::to_string(i), HistoryOutcome::Copied, kNow));
  opened->store->record(rows);
  ASSERT_EQ(opened->problems.size(), 1u);
  EXPECT_EQ(opened->problems[0].kind, Kind::Full);
  EXPECT_FALSE(opened->store->available());
  // Frees the space again so that the history can be opened and counted.
  fs::remove(mounted("filler"));
  EXPECT_EQ(openAt(mounted("lunvik/history.sqlite3"))->store->count({}), 3) << "nothing half written";
}

}  // namespace
}  // namespace lunvik
