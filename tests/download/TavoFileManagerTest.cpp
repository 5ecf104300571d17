/*
 * Runs whole download jobs through the manager and compares the listener's events, the counts and
 * the log with what then stands on disk. A test writes dictations into the recorder folder, starts
 * a job and pumps the fake main thread, through which errors and the finish reach the listener;
 * only after the job has ended are results read. The fixture remembers the bytes of the dictations
 * it writes, so a test can prove at the end that a deleted original has a complete copy. Failures
 * are provoked with links, pipes, locked files, small file systems and hooks that act between two
 * files.
 */
#include "download/TavoFileManager.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DownloadTestSupport.h"
#include "common/ILocalizer.h"
#include "common/MemorySettings.h"
#include "common/NamedException.h"
#include "common/SettingsKeys.h"
#include "download/IDownloadProgress.h"
#include "support/FakeMainThread.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class TestLocalizer final : public ILocalizer {
 public:
  // The manager puts the file name in place of %1, as in "A.DSS could not be downloaded." Other
  // keys come back unchanged, so an unexpected message shows up in the events by its key.
  std::string text(std::string_view key) const override {
    if (key == "DOWNLOAD_ERROR_DESTINATION_FOLDER_NOT_EXISTS") return "The download folder is missing.";
    if (key == "DOWNLOAD_ERROR_COPY_ERROR_@") return "%1 could not be downloaded.";
    return std::string(key);
  }
};

// Records what reaches the listener, in order, and that it always runs on the main thread.
class Listener final : public ITavoFileCopyFinished {
 public:
  explicit Listener(const IMainThread& main) : main_(main) {}

  void onTavoFileCopyFinished(const FileCopyResult* result) override {
    if (!main_.isMainThread()) ++offMainThread;
    // Copies the record, since the pointer is not kept beyond the call. A null result stays
    // visible as an empty entry, which differs from a record with zero counts.
    finishes.push_back(result ? std::optional<FileCopyResult>(*result) : std::nullopt);
    events.push_back(result ? "finish" : "finish without record");
  }
  void onTavoFileCopyError(const std::string& message) override {
    // Counted here and checked once in TearDown, so every test that uses the fixture's listener
    // covers the thread rule without a check of its own.
    if (!main_.isMainThread()) ++offMainThread;
    events.push_back("error: " + message);
    if (onError) onError(message);
  }

  std::vector<std::optional<FileCopyResult>> finishes;
  std::vector<std::string> events;
  std::function<void(const std::string&)> onError;
  int offMainThread = 0;

 private:
  const IMainThread& main_;
};

class Progress final : public IDownloadProgress {
 public:
  void onProgress(std::int64_t filesDone, std::int64_t filesFound, std::int64_t bytesCopied,
                  const std::string& currentFile) override {
    // The test's thread reads `last` while a job may report from its own. The lock is held during
    // the hook too, so a hook must not lock this mutex; if it throws, the guard still releases it.
    std::lock_guard lock(mutex);
    last = {filesDone, filesFound, bytesCopied};
    ++calls;
    if (hook) hook(filesDone, currentFile);
  }
  std::mutex mutex;
  std::array<std::int64_t, 3> last{};
  int calls = 0;
  std::function<void(std::int64_t, const std::string&)> hook;
};

// Reports an I/O error from the durability step for every copy, which lets a test have a copy that
// exists but must not be relied on for deleting the original.
class UndurableManager final : public TavoFileManager {
 public:
  using TavoFileManager::TavoFileManager;

 protected:
  std::optional<PlatformError> makeDurable(const std::string& copyPath, const std::string&) override {
    return PlatformError{std::make_error_code(std::errc::io_error), "sync", copyPath};
  }
};

// Every file a job handles falls under exactly one of the five counters, so the sum must equal the
// number of files found.
std::int64_t total(const FileCopyResult& r) {
  return r.copiedCount + r.duplicateCount + r.errorCount + r.renamedCount + r.skippedCount;
}

// The tables use this order: copied, duplicate, error, renamed, skipped. {0, 0, 1, 0, 0} is thus
// one failed file, and index 2 is the error count.
std::vector<std::int64_t> counts(const FileCopyResult& r) {
  return {r.copiedCount, r.duplicateCount, r.errorCount, r.renamedCount, r.skippedCount};
}

// The bytes of a dictation with its status word blanked: a copy differs from its original only there.
std::string withoutStatus(std::string bytes) {
  // The word takes bytes 36 and 37, so at least 38 bytes are needed; shorter contents come back
  // unchanged.
  if (bytes.size() >= 38) bytes[36] = bytes[37] = 0;
  return bytes;
}

struct ManagerTest : ::testing::Test {
  testing::TempDir dir;
  std::string recorder = dir / "recorder";
  std::string downloads = dir / "downloads";
  testing::FakeMainThread main;
  MemorySettings settings;
  TestLocalizer localizer;
  Listener listener{main};
  Progress progress;
  testing::LogCapture log;
  // Declared after the listener, main thread, settings, localizer and progress it refers to, and
  // so destroyed before them.
  std::unique_ptr<TavoFileManager> manager;
  // Jobs whose finish TearDown waits for. A test that starts one on the fixture's manager without
  // startAll must raise this itself.
  std::size_t started = 0;
  std::map<std::string, std::string> originals;  // path -> bytes, of every dictation written

  void SetUp() override {
    fs::create_directories(recorder);
    fs::create_directories(downloads);
    settings.registerDefaults(settings::defaultSettings(dir / "Documents"));
    manager = std::make_unique<TavoFileManager>(listener, main, settings, localizer, &progress);
  }

  // A failed ASSERT can leave a test while its job still runs, so the hand-overs are pumped until
  // every started job has finished, before the members it uses go away. The thread count is read
  // last, when no more calls can come.
  void TearDown() override {
    main.runUntil([&] { return listener.finishes.size() >= started; });
    manager->waitForJobsToEnd();
    EXPECT_EQ(listener.offMainThread, 0);
  }

  std::string dictation(const std::string& path, testing::DssHeader header = {}, std::int64_t seconds = 1'700'000'000) {
    fs::create_directories(fs::path(path).parent_path());
    // The fill byte follows the number of dictations remembered so far: 'A' for the first, 'B' for
    // the second, and again 'A' after 26. Different recordings thereby have different contents and
    // a mixed-up copy is noticed.
    header.audioByte = static_cast<char>('A' + originals.size() % 26);
    const auto bytes = testing::makeDss(header);
    testing::writeFile(path, bytes);
    testing::setModificationTime(path, seconds, 42);
    // expectNothingLost demands a copy for every remembered path that is gone, so a test that
    // removes a source itself must erase its entry first.
    originals[path] = bytes;
    return path;
  }

  void startAll(const std::vector<std::string>& roots, bool deleteAfter, const std::string& destination = "") {
    ++started;
    // An empty destination stands for the fixture's download folder, read at the time of the call;
    // a test may point it elsewhere beforehand.
    manager->startDownloadAllFiles(roots, destination.empty() ? downloads : destination, 99, deleteAfter);
  }

  // Pumps the hand-overs until that many jobs have finished; returns the last finish.
  std::optional<FileCopyResult> waitForFinishes(std::size_t count = 1) {
    // The count covers all finishes since the fixture was set up, not those since this call. A
    // test with several jobs in a row passes the earlier number plus one.
    EXPECT_TRUE(main.runUntil([&] { return listener.finishes.size() >= count; }));
    // The finish can arrive while the job is still winding up; waiting for its end makes the log
    // and the folders settled before they are read.
    manager->waitForJobsToEnd();
    // An empty return means either no finish at all or a finish without record; the events tell
    // the two apart.
    return listener.finishes.empty() ? std::nullopt : listener.finishes.back();
  }

  std::vector<std::string> errorEvents() const {
    std::vector<std::string> out;
    for (const auto& e : listener.events) {
      if (e.rfind("error: ", 0) == 0) out.push_back(e);
    }
    return out;
  }

  // No recording is lost: each original still stands unchanged or has a complete copy in the download folder, and
  // nothing there is a partial or temporary file.
  void expectNothingLost(const std::set<std::string>& placedByTest = {}) {
    std::multiset<std::string> copies;
    for (const auto& entry : fs::recursive_directory_iterator(downloads)) {
      if (placedByTest.count(entry.path().string()) > 0) continue;
      EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
      // The status word is blanked on both sides of the comparison because the manager rewrites it
      // in the copy.
      if (entry.is_regular_file()) copies.insert(withoutStatus(testing::readFile(entry.path())));
    }
    std::multiset<std::string> known;
    for (const auto& [path, bytes] : originals) {
      known.insert(withoutStatus(bytes));
      if (fs::exists(path)) {
        // An original that still stands is compared with its status word included, so marking the
        // source instead of the copy would fail here.
        EXPECT_EQ(testing::readFile(path), bytes) << path;
      } else {
        EXPECT_TRUE(copies.count(withoutStatus(bytes)) > 0) << "deleted without a copy: " << path;
      }
    }
    // A cut-off copy equals no original, so it is found here even when its original still stands.
    for (const auto& copy : copies) EXPECT_TRUE(known.count(copy) > 0) << "a copy that is no original";
  }
};

TEST_F(ManagerTest, EmptyRootListFinishesWithZeroCounts) {
  startAll({}, true);
  const auto result = waitForFinishes();
  ASSERT_TRUE(result.has_value());
  EXPECT_THAT(counts(*result), ElementsAre(0, 0, 0, 0, 0));
  EXPECT_FALSE(result->reservedFlag);
  EXPECT_THAT(listener.events, ElementsAre("finish"));
  // These lines are expected at error level although nothing failed; a filter by level would not
  // separate them from real errors.
  EXPECT_TRUE(log.contains(spdlog::level::err, "Download finished"));
  EXPECT_TRUE(log.contains(spdlog::level::err, "Calling onFileCopyThreadFinished:"));
  EXPECT_TRUE(log.contains(spdlog::level::err, "onFileCopyThreadFinished"));
}

TEST_F(ManagerTest, MissingDestinationSendsOneMessageAndAFinishWithoutRecord) {
  dictation(recorder + "/DICT0001.DSS");
  startAll({recorder}, true, dir / "nowhere");
  waitForFinishes();
  EXPECT_THAT(listener.events, ElementsAre("error: The download folder is missing.", "finish without record"));
  EXPECT_TRUE(log.contains(spdlog::level::err, "Destination Folder does not exists: " + dir / "nowhere"));
  EXPECT_FALSE(fs::exists(dir / "nowhere"));
  EXPECT_FALSE(log.contains("Processing File:" + recorder + "/DICT0001.DSS"));
  // Deletion was requested, but nothing was copied, so the original has to stay.
  EXPECT_TRUE(fs::exists(recorder + "/DICT0001.DSS"));
}

// The last extension decides, whatever its case: "b.Mp3" is listed and "e.wav.bak" is not. Hidden
// names and even a folder called "c.ds2" are listed as well, so the caller has to cope with
// entries that are no regular files.
TEST_F(ManagerTest, ListingKeepsOrderAndHiddenNamesOfEveryKind) {
  for (const char* name : {"A.DSS", "b.Mp3", "d.txt", "e.wav.bak", ".f.dss"})
    testing::writeFile(recorder + "/" + name, "");
  fs::create_directory(recorder + "/c.ds2");
  std::vector<std::string> expected;
  // The order of a directory is up to the file system, so the expectation is read from the same
  // folder instead of being sorted.
  for (const auto& entry : fs::directory_iterator(recorder)) {
    const auto name = entry.path().filename().string();
    if (name != "d.txt" && name != "e.wav.bak") expected.push_back(name);
  }
  EXPECT_THAT(TavoFileManager::getSupportedFilesListFromDirectory(recorder), ElementsAreArray(expected));
  EXPECT_THAT(TavoFileManager::getSupportedFilesListFromDirectory(dir / "missing"), IsEmpty());
  EXPECT_THAT(TavoFileManager::getSupportedFilesListFromDirectory(recorder + "/A.DSS"), IsEmpty());
}

TEST_F(ManagerTest, RecorderFoldersArePairedAndMirrored) {
  dictation(recorder + "/ROOT.DSS");
  dictation(recorder + "/DSS_FLDA/A.DSS");
  dictation(recorder + "/DSS_FLDA/deeper/INNER.DSS");
  fs::create_directories(recorder + "/dss_fldg");
  dictation(recorder + "/DSS_FLDH/H.DSS");
  dictation(recorder + "/DSS_FLDA1/A1.DSS");
  dictation(recorder + "/Music/M.DSS");
  testing::writeFile(recorder + "/DSS_FLDC", "a file, not a folder");
  dictation(dir / "elsewhere/B.DSS");
  ASSERT_EQ(::symlink((dir / "elsewhere").c_str(), (recorder + "/DSS_FLDB").c_str()), 0);

  std::vector<FolderPair> expected;
  for (const auto& entry : fs::directory_iterator(recorder)) {
    const auto name = entry.path().filename().string();
    // Case is ignored and a plain file with a fitting name is paired too. Left out are H,
    // "DSS_FLDA1" with a character too many, "Music", and "DSS_FLDB", which is a symbolic link.
    if (name == "DSS_FLDA" || name == "dss_fldg" || name == "DSS_FLDC") {
      expected.push_back({recorder + "/" + name, downloads + "/" + name});
    }
  }
  // With false as the last argument the pairs are only computed; the check below makes sure that
  // no folder was created for them.
  EXPECT_EQ(TavoFileManager::expandFolderListWithSupportedSubfolders({recorder}, downloads, false), expected);
  EXPECT_THAT(testing::entriesOf(downloads), IsEmpty());

  // The first root does not exist. It costs a log line, and the job goes on with the second root.
  startAll({dir / "no-recorder", recorder}, false);
  const auto result = waitForFinishes();
  ASSERT_TRUE(result.has_value());
  // ROOT.DSS and DSS_FLDA/A.DSS. INNER.DSS lies one level deeper than the job looks, and the other
  // dictations are in folders that are not paired.
  EXPECT_THAT(counts(*result), ElementsAre(2, 0, 0, 0, 0));
  EXPECT_THAT(testing::treeOf(downloads),
              ElementsAre("DSS_FLDA", "DSS_FLDA/A.DSS", "DSS_FLDC", "ROOT.DSS", "dss_fldg"));
  EXPECT_TRUE(log.contains(spdlog::level::err, "Error getting directory contents: " + dir / "no-recorder"));
  EXPECT_TRUE(fs::exists(recorder + "/ROOT.DSS"));
}

TEST_F(ManagerTest, FileInPlaceOfADestinationSubfolderFailsItsCopies) {
  dictation(recorder + "/DSS_FLDA/A.DSS");
  testing::writeFile(downloads + "/DSS_FLDA", "in the way");
  startAll({recorder}, true);
  const auto result = waitForFinishes();
  ASSERT_TRUE(result.has_value());
  EXPECT_THAT(counts(*result), ElementsAre(0, 0, 1, 0, 0));
  // The occupied name is not reported as a folder error; it comes to light when the copy into it
  // fails, and is counted for that file.
  EXPECT_FALSE(log.contains(spdlog::level::err, "Error creating target subfolder: " + downloads + "/DSS_FLDA"));
  EXPECT_THAT(listener.events, ElementsAre("error: A.DSS could not be downloaded.", "finish"));
  expectNothingLost({downloads + "/DSS_FLDA"});
}

// Bit 3 of the status word is cleared in the copy and the rest stays: 0x0108 becomes 0x0100, and
// 0x0100 is left as it is. The source keeps its own status, hence the comparison without that
// word.
TEST_F(ManagerTest, EveryCopyIsMarkedEolInAllModes) {
  struct Case {
    const char* name;
    int mode;
    testing::DssHeader header;
    std::uint16_t copyStatus;
  };
  testing::DssHeader notFinished;
  notFinished.status = 0x0108;
  testing::DssHeader finished;
  finished.status = 0x0100;
  testing::DssHeader keyword = notFinished;
  keyword.keywords[0] = "Test";
  const Case cases[] = {
      {"all files", 0, notFinished, 0x0100},
      {"EOL only", 1, finished, 0x0100},
      {"keyword", 2, keyword, 0x0100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir out;
    const auto path = dictation(recorder + "/DICT0001.DSS", c.header);
    // A different file of the same name already there: the numbered copy is marked too.
    testing::writeFile(out / "DICT0001.DSS", "older");
    // Finishes pile up over the rows, so each row waits for one more than it found.
    const auto before = listener.finishes.size();
    ++started;
    if (c.mode == 0) manager->startDownloadAllFiles({recorder}, out.path(), 99, false);
    if (c.mode == 1) manager->startDownloadEOLOnly({recorder}, out.path(), 99, false);
    if (c.mode == 2) manager->startDownloadMatchingKeyword1Only({recorder}, out.path(), 99, false, "test");
    const auto result = waitForFinishes(before + 1);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->renamedCount, 1);
    const auto copy = testing::readFile(out / "DICT0001_001.DSS");
    EXPECT_EQ(testing::statusWordOf(copy), c.copyStatus);
    EXPECT_EQ(withoutStatus(copy), withoutStatus(testing::readFile(path)));
    EXPECT_EQ(testing::modificationTimeOf(out / "DICT0001_001.DSS"), testing::modificationTimeOf(path));
  }
}

TEST_F(ManagerTest, OriginalsAndSideFilesAreDeletedOnlyAfterADurableCopy) {
  struct Case {
    const char* name;
    bool deleteAfter;
    bool sideFile;
    bool undeletableDictation;
    bool undeletableSideFile;
    bool undurable;
    bool alreadyDownloaded;
    std::vector<std::int64_t> counts;
    bool dictationRemains;
    bool sideFileRemains;
  };
  // A copy alone is not success: if the original or its side file can't be deleted, or the copy is
  // not durable, the file counts as an error and not as copied, though the copy stays. A failed
  // deletion of the dictation does not stop that of the side file, while a duplicate deletes
  // neither.
  const Case cases[] = {
      {"delete, no side file", true, false, false, false, false, false, {1, 0, 0, 0, 0}, false, false},
      {"delete with side file", true, true, false, false, false, false, {1, 0, 0, 0, 0}, false, false},
      {"side file cannot go", true, true, false, true, false, false, {0, 0, 1, 0, 0}, false, true},
      {"dictation cannot go: side file still tried",
       true,
       true,
       true,
       false,
       false,
       false,
       {0, 0, 1, 0, 0},
       true,
       false},
      {"copy not durable: both kept", true, true, false, false, true, false, {0, 0, 1, 0, 0}, true, true},
      {"no deletion asked", false, true, false, false, false, false, {1, 0, 0, 0, 0}, true, true},
      {"already downloaded: kept", true, true, false, false, false, true, {0, 1, 0, 0, 0}, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir root;
    const auto source = root / "recorder";
    const auto out = root / "downloads";
    fs::create_directories(out);
    const auto path = dictation(source + "/DICT0001.DSS");
    // The side file's name is the full dictation name plus ".xml", so DICT0001.DSS has
    // DICT0001.DSS.xml.
    const auto side = path + ".xml";
    if (c.sideFile) testing::writeFile(side, "<dictation/>");
    if (c.alreadyDownloaded) {
      fs::copy_file(path, out + "/DICT0001.DSS");
      // copy_file does not carry the modification time over. Setting the values that dictation()
      // uses is what makes this file a duplicate and not merely a taken name.
      testing::setModificationTime(out + "/DICT0001.DSS", 1'700'000'000, 42);
    }
    std::optional<testing::Immutable> lockDictation, lockSide;
    if (c.undeletableDictation) lockDictation.emplace(path);
    if (c.undeletableSideFile) lockSide.emplace(side);
    // Skipping returns from the whole test, so the rows after the first one that needs a lock are
    // not run either.
    if ((lockDictation && !lockDictation->active()) || (lockSide && !lockSide->active())) {
      GTEST_SKIP() << "the immutable attribute needs root and a file system that has it";
    }

    // A listener and a manager of its own per row: finishes[0] belongs to this row, and the
    // fixture's count of started jobs is not touched.
    Listener own(main);
    std::unique_ptr<TavoFileManager> jobs = c.undurable
                                                ? std::make_unique<UndurableManager>(own, main, settings, localizer)
                                                : std::make_unique<TavoFileManager>(own, main, settings, localizer);
    log.clear();
    jobs->startDownloadAllFiles({source}, out, 99, c.deleteAfter);
    ASSERT_TRUE(main.runUntil([&] { return !own.finishes.empty(); }));
    jobs->waitForJobsToEnd();
    ASSERT_TRUE(own.finishes[0].has_value());
    EXPECT_EQ(counts(*own.finishes[0]), c.counts);
    EXPECT_EQ(fs::exists(path), c.dictationRemains);
    EXPECT_EQ(fs::exists(side), c.sideFile && c.sideFileRemains);
    // Only the sizes are compared, since marking changes the status word but not the length.
    EXPECT_EQ(testing::readFile(out + "/DICT0001.DSS").size(), originals[path].size());
    // The finish is one event, and a failed file adds one message before it.
    EXPECT_EQ(own.events.size(), 1u + static_cast<std::size_t>(c.counts[2]));
    if (c.counts[2] == 1) {
      EXPECT_EQ(own.events[0], "error: DICT0001.DSS could not be downloaded.");
    }
    // The line tells of the attempt, so it is expected even for the dictation that is locked
    // against deletion.
    EXPECT_EQ(log.contains("Deleting original file: " + path), c.deleteAfter && !c.undurable && !c.alreadyDownloaded);
    EXPECT_EQ(log.contains("Deleting original xml file: " + side),
              c.deleteAfter && c.sideFile && !c.undurable && !c.alreadyDownloaded);
    // The locks go before the row's folder is cleaned up, because an immutable file can't be
    // deleted.
    lockDictation.reset();
    lockSide.reset();
    // The file disappears with the row's folder, so its entry must not outlive it.
    originals.erase(path);
  }
}

TEST_F(ManagerTest, FailuresAreReportedInFileOrderBeforeTheFinish) {
  testing::writeFile(dir / "not-a-folder", "");
  for (const char* name : {"ONE.DSS", "TWO.DSS", "THREE.DSS"}) dictation(recorder + "/" + name);
  std::vector<std::string> expected;
  // The job works through the files in the order of this listing, so the messages must follow it,
  // with the finish last.
  for (const auto& name : TavoFileManager::getSupportedFilesListFromDirectory(recorder)) {
    expected.push_back("error: " + name + " could not be downloaded.");
  }
  expected.push_back("finish");
  // The destination exists but is a plain file. That passes the check for a missing folder, and so
  // each of the three copies fails by itself.
  startAll({recorder}, true, dir / "not-a-folder");
  const auto result = waitForFinishes();
  ASSERT_TRUE(result.has_value());
  EXPECT_THAT(counts(*result), ElementsAre(0, 0, 3, 0, 0));
  EXPECT_EQ(listener.events, expected);
  expectNothingLost();
}

TEST_F(ManagerTest, LinksAndFoldersOnTheRecorderAreFailedWithoutBeingRead) {
  dictation(dir / "private/SECRET.DSS");
  ASSERT_EQ(::symlink((dir / "private/SECRET.DSS").c_str(), (recorder + "/LINK.DSS").c_str()), 0);
  // Opening a pipe for reading blocks until somebody writes to it, so a job that tried to read
  // this one would hang.
  ASSERT_EQ(::mkfifo((recorder + "/PIPE.DSS").c_str(), 0644), 0);
  ++started;
  manager->startDownloadEOLOnly({recorder}, downloads, 99, true);
  const auto result = waitForFinishes();
  ASSERT_TRUE(result.has_value());
  // The EOL mode would have to read a header before it could skip a file; both entries are errors
  // instead, rejected before being opened.
  EXPECT_THAT(counts(*result), ElementsAre(0, 0, 2, 0, 0));
  EXPECT_THAT(testing::entriesOf(downloads), IsEmpty());
  EXPECT_TRUE(fs::is_symlink(recorder + "/LINK.DSS"));
  EXPECT_FALSE(log.contains("SpeechFile openFile"));
}

TEST_F(ManagerTest, AnExceptionEndsTheJobWithAFinishWithoutRecord) {
  for (const char* name : {"ONE.DSS", "TWO.DSS", "THREE.DSS"}) dictation(recorder + "/" + name);
  // Throws at the report that one file is done, so exactly one copy exists when the job breaks
  // off. The remaining files get no error messages.
  progress.hook = [](std::int64_t filesDone, const std::string&) {
    if (filesDone == 1) throw NamedException("Observer Error", "display gone");
  };
  startAll({recorder}, false);
  waitForFinishes();
  EXPECT_THAT(listener.events, ElementsAre("finish without record"));
  const auto lines = log.messages(spdlog::level::err);
  const auto line =
      std::find(lines.begin(), lines.end(), "Exception during download process: Observer Error: display gone");
  ASSERT_NE(line, lines.end());
  // Says that the closing line is the last one in the log: its distance from the exception's line
  // is one less than the distance to the end. If it were absent, find would give the end and the
  // two sides would differ.
  EXPECT_EQ(std::find(line, lines.end(), "onFileCopyThreadFinished") - line, std::distance(line, lines.end()) - 1);
  EXPECT_THAT(testing::entriesOf(downloads), SizeIs(1));
}

TEST_F(ManagerTest, ProgressCountsFilesAndBytes) {
  std::int64_t bytes = 0;
  for (const char* path : {"/A.DSS", "/DSS_FLDA/B.DSS", "/DSS_FLDB/C.DSS"}) {
    testing::DssHeader header;
    header.audioBytes = 10'000;
    dictation(recorder + path, header);
    // Whole file sizes are added up, header included, and not just the 10'000 audio bytes of each.
    // The last report has to name three files done of three found, two of them in subfolders.
    bytes += static_cast<std::int64_t>(testing::makeDss(header).size());
  }
  startAll({recorder}, false);
  waitForFinishes();
  std::lock_guard lock(progress.mutex);
  EXPECT_EQ(progress.last, (std::array<std::int64_t, 3>{3, 3, bytes}));
}

TEST_F(ManagerTest, FullDestinationMidJobLosesNothing) {
  if (!testing::isRoot()) GTEST_SKIP() << "mounting a tmpfs needs root";
  testing::SmallTmpfs small(dir / "small", "400k");
  ASSERT_TRUE(small.mounted());
  // Redirected so that expectNothingLost searches the small file system as well.
  downloads = small.path();
  for (int i = 0; i < 8; ++i) {
    testing::DssHeader header;
    // Four dictations take 360 KiB of audio and a fifth would make 450, more than the 400k there
    // are. Some of the eight are therefore copied and others fail; the exact split is left open,
    // as headers and the file system need room too.
    header.audioBytes = 90 * 1024;
    dictation(recorder + "/DICT000" + std::to_string(i) + ".DSS", header);
    testing::writeFile(recorder + "/DICT000" + std::to_string(i) + ".DSS.xml", "<side/>");
  }
  startAll({recorder}, true, downloads);
  const auto result = waitForFinishes();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(total(*result), 8);
  EXPECT_GT(result->copiedCount, 0);
  EXPECT_GT(result->errorCount, 0);
  EXPECT_THAT(errorEvents(), SizeIs(result->errorCount));
  // As many entries as successful copies: a failed one must not leave a partial file that takes up
  // space or looks like a recording.
  EXPECT_THAT(testing::entriesOf(downloads), SizeIs(result->copiedCount));
  expectNothingLost();
}

TEST_F(ManagerTest, SourceRemovedMidJob) {
  for (const char* name : {"ONE.DSS", "TWO.DSS", "THREE.DSS"}) dictation(recorder + "/" + name);
  const auto names = TavoFileManager::getSupportedFilesListFromDirectory(recorder);
  const std::string victim = recorder + "/" + names[2];
  // The hook removes the third file when the first is done, so it was listed at the start but is
  // gone by the time its turn comes.
  progress.hook = [&](std::int64_t filesDone, const std::string&) {
    if (filesDone == 1) fs::remove(victim);
  };
  startAll({recorder}, true);
  const auto result = waitForFinishes();
  ASSERT_TRUE(result.has_value());
  EXPECT_THAT(counts(*result), ElementsAre(2, 0, 1, 0, 0));
  EXPECT_THAT(errorEvents(), ElementsAre("error: " + names[2] + " could not be downloaded."));
  // This original was removed by the test and not by the job, so it must not count as lost.
  originals.erase(victim);
  expectNothingLost();
  EXPECT_THAT(testing::entriesOf(downloads), SizeIs(2));
}

TEST_F(ManagerTest, TwoJobsIntoOneFolderAtOnceKeepEveryFile) {
  for (const char* recorderName : {"first", "second"}) {
    for (int i = 0; i < 5; ++i) {
      testing::DssHeader header;
      header.audioBytes = 64 * 1024;
      dictation(dir / (std::string(recorderName) + "/DSS_FLDA/DICT000" + std::to_string(i) + ".DSS"), header,
                1'700'000'000 + (recorderName[0] == 'f' ? 0 : 1));
    }
  }
  startAll({dir / "first"}, true);
  startAll({dir / "second"}, true);
  waitForFinishes(2);
  ASSERT_TRUE(listener.finishes[0] && listener.finishes[1]);
  const auto& a = *listener.finishes[0];
  const auto& b = *listener.finishes[1];
  EXPECT_EQ(total(a), 5);
  EXPECT_EQ(total(b), 5);
  // Five names are wanted by both jobs. Whichever job gets a name first counts Copied and the
  // other Renamed, so only the sums over both are certain.
  EXPECT_EQ(a.copiedCount + b.copiedCount, 5);
  EXPECT_EQ(a.renamedCount + b.renamedCount, 5);
  EXPECT_THAT(testing::entriesOf(downloads + "/DSS_FLDA"), SizeIs(10));
  // Deletion was requested in both jobs, and with ten complete copies no original may remain.
  for (const auto& [path, bytes] : originals) EXPECT_FALSE(fs::exists(path)) << path;
  expectNothingLost();
}

}  // namespace
}  // namespace lunvik
