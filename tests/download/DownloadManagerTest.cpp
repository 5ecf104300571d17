/*
 * Runs real download jobs between temporary folders and checks the files left behind, the job
 * counts, the listener's events in order and the log. The fixture starts jobs and pumps a fake
 * main thread, since messages and finishes reach the listener through that thread. It remembers
 * the bytes of the dictations it writes, and a shared check later compares them with what stands
 * on the recorder and in the download folder. Progress hooks and overridden durability steps
 * change files, mounts or settings at a chosen moment of a running job. Tests that depend on
 * mounts or the immutable attribute skip where those are not available.
 */
#include "download/DownloadManager.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DownloadTestSupport.h"
#include "JobOptions.h"
#include "common/ILocalizer.h"
#include "common/MemorySettings.h"
#include "common/NamedException.h"
#include "common/SettingsKeys.h"
#include "download/FolderWalk.h"
#include "download/IDownloadProgress.h"
#include "download/SpeechFileDownloader.h"
#include "files/FileCopier.h"
#include "support/FakeMainThread.h"
#include "support/LogCapture.h"
#include "support/ScopedMount.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using ::testing::UnorderedElementsAre;

// Gives short fixed texts, so that expectations do not depend on real translations. The %1 is left
// for the caller to fill: "%1 could not be downloaded." reaches the listener as "ONE.DSS could not
// be downloaded."
class TestLocalizer final : public ILocalizer {
 public:
  std::string text(std::string_view key) const override {
    if (key == "DOWNLOAD_ERROR_DESTINATION_FOLDER_NOT_EXISTS") return "The download folder is missing.";
    if (key == "DOWNLOAD_ERROR_COPY_ERROR_@") return "%1 could not be downloaded.";
    if (key == "DOWNLOAD_ERROR_FOLDER_UNREADABLE_@") return "%1 could not be read.";
    if (key == "DOWNLOAD_ERROR_NOT_DELETED_@") return "%1 was downloaded but stays on the recorder.";
    if (key == "DOWNLOAD_ERROR_SIDE_FILE_NOT_DELETED_@") return "%1 was downloaded but its side file stays.";
    if (key == "DOWNLOAD_CAUSE_OTHER_@") return "other: %1";
    if (key == "DOWNLOAD_CAUSE_DISK_FULL") return "disk full";
    if (key == "DOWNLOAD_CAUSE_RECORDER_REMOVED") return "recorder removed";
    if (key == "DOWNLOAD_ERROR_DOWNLOAD_DISK_REMOVED") return "The download disk was removed.";
    // A key with no text above comes back as itself, which is why expected causes can read
    // DOWNLOAD_CAUSE_NO_PERMISSION_RECORDER word for word.
    return std::string(key);
  }
};

// Records what reaches the listener, in order, and that it always runs on the main thread.
class Listener final : public IDownloadListener {
 public:
  explicit Listener(const IMainThread& main) : main_(main) {}

  // A null result becomes an empty optional, so the size of finishes counts ended jobs whether or
  // not they brought a record. The record is copied so that a test can read it after this call has
  // returned.
  void onJobFinished(const JobResult* result) override {
    // Counted here and not asserted: the fixture expects zero at teardown, after the last
    // hand-over has run.
    if (!main_.isMainThread()) ++offMainThread;
    finishes.push_back(result ? std::optional<JobResult>(*result) : std::nullopt);
    events.push_back(result ? "finish" : "finish without record");
  }
  void onMessage(const std::string& message) override {
    if (!main_.isMainThread()) ++offMainThread;
    events.push_back("error: " + message);
    if (onError) onError(message);
  }
  // Builds one line from the step, the bare file name, the system error and the cause, such as
  // "copy A.DSS: Not a directory -> other: Not a directory". The message then goes through
  // onMessage, so a failed file also leaves one "error: " event and has its thread checked there.
  void onFileFailed(const std::string& message, const FileFailure& failure) override {
    // Indexed by the numeric value of the step, so the order must follow that of the enumeration,
    // and a step added there needs its name added here.
    static const char* const kSteps[] = {"copy", "mark EOL", "make durable", "remove original", "remove side file"};
    causes.push_back(std::string(kSteps[static_cast<int>(failure.step)]) + " " +
                     fs::path(failure.path).filename().string() + ": " +
                     (failure.code ? failure.code.message() : "no system error") + " -> " + failure.cause);
    onMessage(message);
  }
  // Writes the outcome as its number, with ", delete" at the end when the original would go. A
  // file that a dry run would copy reads "plan 0: source -> destination, delete".
  void onFilePlanned(const FilePlan& plan) override {
    if (!main_.isMainThread()) ++offMainThread;
    events.push_back("plan " + std::to_string(static_cast<int>(plan.outcome)) + ": " + plan.source + " -> " +
                     plan.destination + (plan.deleteOriginal ? ", delete" : ""));
  }

  // One entry for each ended job, in order of arrival; an empty entry is a finish without record.
  // The waits in the tests compare its size with the number of jobs expected.
  std::vector<std::optional<JobResult>> finishes;
  std::vector<std::string> events;
  // Step, file name and cause of each failed file.
  std::vector<std::string> causes;
  std::function<void(const std::string&)> onError;
  int offMainThread = 0;

 private:
  const IMainThread& main_;
};

// Keeps the latest progress values and runs a test's hook in the middle of a job. The hook is
// called with the mutex held and after last was updated, so it may read last directly but must not
// lock the mutex again, which would deadlock.
class Progress final : public IDownloadProgress {
 public:
  void onProgress(std::int64_t filesDone, std::int64_t filesFound, std::int64_t bytesCopied,
                  const std::string& currentFile) override {
    std::lock_guard lock(mutex);
    last = {filesDone, filesFound, bytesCopied};
    // The counter is raised here and read by onTotals, so both need the same lock. firstFound
    // keeps the file count of the very first call, which shows whether the total was known by
    // then.
    if (calls++ == 0) firstFound = filesFound;
    if (hook) hook(filesDone, currentFile);
  }
  // Stores the number of progress calls made so far as the third value: a 0 there proves that the
  // totals arrived before any progress was told.
  void onTotals(std::int64_t filesTotal, std::int64_t bytesTotal) override {
    std::lock_guard lock(mutex);
    totals.push_back({filesTotal, bytesTotal, calls});
  }
  std::mutex mutex;
  std::array<std::int64_t, 3> last{};
  std::int64_t firstFound = -1;
  // Files, bytes, and how many progress calls came before.
  std::vector<std::array<std::int64_t, 3>> totals;
  int calls = 0;
  // Runs on the thread that reports progress, which is the job's and not the test's. Set it before
  // the job starts, or after the previous job has ended.
  std::function<void(std::int64_t, const std::string&)> hook;
};

// Fails the durability step for each copy, so that a job has a complete copy it may not rely on.
// Neither the original nor its side file may be deleted then.
class UndurableManager final : public DownloadManager {
 public:
  using DownloadManager::DownloadManager;

 protected:
  std::optional<PlatformError> makeDurable(const std::string& copyPath, const std::string&,
                                           FileCopier::DurableFolders&) override {
    // On Linux this code reads "Input/output error", the text expected in the failure's cause.
    return PlatformError{std::make_error_code(std::errc::io_error), "sync", copyPath};
  }
};

// Runs a step of the test between each copy and the deletion of its original.
class SeamManager final : public DownloadManager {
 public:
  using DownloadManager::DownloadManager;
  std::function<void(const std::string&)> beforeDeletion;

 protected:
  std::optional<PlatformError> makeDurable(const std::string& copyPath, const std::string& root,
                                           FileCopier::DurableFolders& durable) override {
    // The step runs before the base class makes the copy durable, so whatever it replaces or
    // unmounts is already changed when the job comes to delete the original.
    if (beforeDeletion) beforeDeletion(copyPath);
    return DownloadManager::makeDurable(copyPath, root, durable);
  }
};

// Mounts made by the test stay in a namespace of its own, out of reach of the tests running beside it.
bool enterOwnMountNamespace() {
  // The new namespace starts with the parent's mounts and their propagation, so the whole tree is
  // made private as well; under a shared root, a mount made here would still appear outside. Only
  // the calling thread moves, and threads it starts later inherit the namespace, so the tests call
  // this before starting their jobs. Returns false if either call fails, as without root.
  return ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Adds the five outcomes a file can have. Unreadable folders are left out because they are no
// files: a job whose only root cannot be listed has a total of 0 and an unreadableCount of 1.
std::int64_t total(const JobResult& r) {
  return r.copiedCount + r.duplicateCount + r.errorCount + r.renamedCount + r.skippedCount;
}

// Fixes the order used by the expectations below: copied, duplicate, error, renamed, skipped. So
// {0, 0, 1, 0, 0} is one failed file and {2, 2, 0, 0, 0} is two copies and two duplicates.
std::vector<std::int64_t> counts(const JobResult& r) {
  return {r.copiedCount, r.duplicateCount, r.errorCount, r.renamedCount, r.skippedCount};
}

// The bytes of a dictation with its status word blanked: a copy differs from its original only there.
std::string withoutStatus(std::string bytes) {
  // The status word lies in bytes 36 and 37, so at least 38 bytes are needed to blank it. Shorter
  // input comes back unchanged and still compares as it is.
  if (bytes.size() >= 38) bytes[36] = bytes[37] = 0;
  return bytes;
}

// The order of the members matters. The folder paths are built from dir, which must come first,
// and members are destroyed in reverse, so the manager goes before the listener, main thread,
// localizer and progress it was given.
struct ManagerTest : ::testing::Test {
  // Jobs started from now on are dry runs.
  bool dryRun = false;
  testing::TempDir dir;
  std::string recorder = dir / "recorder";
  std::string downloads = dir / "downloads";
  testing::FakeMainThread main;
  MemorySettings settings;
  TestLocalizer localizer;
  Listener listener{main};
  Progress progress;
  testing::LogCapture log;
  std::unique_ptr<DownloadManager> manager;
  // Jobs that report to the fixture's listener. A test that starts such a job without startAll
  // must raise this itself, or TearDown does not wait for it.
  std::size_t started = 0;
  std::map<std::string, std::string> originals;  // path -> bytes, of every dictation written

  void SetUp() override {
    fs::create_directories(recorder);
    fs::create_directories(downloads);
    settings.registerDefaults(settings::defaultSettings(dir / "Documents"));
    manager = std::make_unique<DownloadManager>(listener, main, localizer, &progress);
  }

  // A test that leaves early at a failed ASSERT may still have a job running. Its finish needs the
  // main thread, so the pumping comes first and the wait for the jobs second; the other way round,
  // a job could wait for a thread that waits for it.
  void TearDown() override {
    main.runUntil([&] { return listener.finishes.size() >= started; });
    manager->waitForJobsToEnd();
    EXPECT_EQ(listener.offMainThread, 0);
  }

  // Writes a dictation, sets its time and remembers its bytes for expectNothingLost. Writing to
  // the same path again replaces the remembered bytes, and the header's own audioByte is
  // overwritten.
  std::string dictation(const std::string& path, testing::DssHeader header = {}, std::int64_t seconds = 1'700'000'000) {
    fs::create_directories(fs::path(path).parent_path());
    // Gives neighbouring files different audio, so that a copy made under the wrong name is
    // noticed: the first file gets 'A', the second 'B', and the 27th starts again at 'A'.
    header.audioByte = static_cast<char>('A' + originals.size() % 26);
    const auto bytes = testing::makeDss(header);
    testing::writeFile(path, bytes);
    // The fixed time lets tests make a file that passes for the same recording, by name and date,
    // or one that differs by a second.
    testing::setModificationTime(path, seconds, 42);
    originals[path] = bytes;
    return path;
  }

  // An empty destination stands for the download folder of the fixture. The job takes files of all
  // kinds of status, mode 0, and no keyword; tests of other modes build their options themselves.
  void startAll(const std::vector<std::string>& roots, bool deleteAfter, const std::string& destination = "") {
    ++started;
    manager->start(roots, testing::jobOptions(settings, destination.empty() ? downloads : destination, deleteAfter, 0,
                                              "", dryRun));
  }

  // Pumps the hand-overs until that many jobs have finished; returns the last finish.
  std::optional<JobResult> waitForFinishes(std::size_t count = 1) {
    // The count covers all finishes since the listener was last cleared, not since the last call,
    // so a second job is awaited with 2. EXPECT is used because ASSERT cannot leave a function
    // that returns a value.
    EXPECT_TRUE(main.runUntil([&] { return listener.finishes.size() >= count; }));
    // The finish is handed over while the job's thread may still have a little to do, so its end
    // is awaited too before files and log are looked at.
    manager->waitForJobsToEnd();
    // Empty both when nothing finished and when the last job finished without a record; with two
    // jobs at once, the last finish may belong to either.
    return listener.finishes.empty() ? std::nullopt : listener.finishes.back();
  }

  std::vector<std::string> errorEvents() const {
    std::vector<std::string> out;
    for (const auto& e : listener.events) {
      // Searching backwards from position 0 can match only at the start, so this tests for the
      // prefix.
      if (e.rfind("error: ", 0) == 0) out.push_back(e);
    }
    return out;
  }

  // No recording is lost: each original still stands unchanged or has a complete copy in the download folder, and
  // nothing there is a partial or temporary file.
  void expectNothingLost(const std::set<std::string>& placedByTest = {}) {
    // Copies are compared with their status word blanked, because a job marks them EOL and the
    // originals may carry another status. Multisets keep files with the same bytes apart.
    std::multiset<std::string> copies;
    // The folder must exist, as this iterator throws on a missing one. Paths in placedByTest must
    // be spelled as the iterator gives them, that is downloads + "/name".
    for (const auto& entry : fs::recursive_directory_iterator(downloads)) {
      if (placedByTest.count(entry.path().string()) > 0) continue;
      // A leading dot is the mark of a copy's temporary, such as .DICT0001.DSS.lunvik- with its
      // digits, and none may outlive the job.
      EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
      if (entry.is_regular_file()) copies.insert(withoutStatus(testing::readFile(entry.path())));
    }
    std::multiset<std::string> known;
    for (const auto& [path, bytes] : originals) {
      known.insert(withoutStatus(bytes));
      if (fs::exists(path)) {
        // An original that stayed must be the same to the last byte, status word included: marking
        // EOL is for the copy alone.
        EXPECT_EQ(testing::readFile(path), bytes) << path;
      } else {
        EXPECT_TRUE(copies.count(withoutStatus(bytes)) > 0) << "deleted without a copy: " << path;
      }
    }
    // The other direction: a truncated or mixed copy matches no original and is caught here, even
    // if its original still stands and the loop above was content.
    for (const auto& copy : copies) EXPECT_TRUE(known.count(copy) > 0) << "a copy that is no original";
  }
};

// Having nothing to do is no failure: the finish carries a record of zeros, unlike the finish
// without record that a missing destination brings.
TEST_F(ManagerTest, EmptyRootListFinishesWithZeroCounts) {
  startAll({}, true);
  const auto result = waitForFinishes();
  ASSERT_TRUE(result.has_value());
  EXPECT_THAT(counts(*result), ElementsAre(0, 0, 0, 0, 0));
  EXPECT_THAT(listener.events, ElementsAre("finish"));
  EXPECT_TRUE(log.contains(spdlog::level::info, "Download finished"));
  EXPECT_TRUE(log.contains(spdlog::level::info, "Calling onFileCopyThreadFinished:"));
  EXPECT_TRUE(log.contains(spdlog::level::info, "onFileCopyThreadFinished"));
}

TEST_F(ManagerTest, MissingDestinationSendsOneMessageAndAFinishWithoutRecord) {
  dictation(recorder + "/DICT0001.DSS");
  startAll({recorder}, true, dir / "nowhere");
  waitForFinishes();
  EXPECT_THAT(listener.events, ElementsAre("error: The download folder is missing.", "finish without record"));
  // The slash binds tighter than the plus, so the path is put together first and then added to the
  // text.
  EXPECT_TRUE(log.contains(spdlog::level::err, "Destination Folder does not exists: " + dir / "nowhere"));
  EXPECT_FALSE(fs::exists(dir / "nowhere"));
  // The destination is checked before any file is touched, and the missing folder is not made on
  // the way.
  EXPECT_FALSE(log.contains("Processing File:" + recorder + "/DICT0001.DSS"));
  EXPECT_TRUE(fs::exists(recorder + "/DICT0001.DSS"));
}

TEST_F(ManagerTest, ListingKeepsHiddenNamesOfEveryKindInNameOrder) {
  // One name for each rule: the extension counts in any case ("b.Mp3"), only the last extension
  // counts ("e.wav.bak" is out), and a hidden name is listed like the others.
  for (const char* name : {"b.Mp3", "d.txt", "e.wav.bak", ".f.dss", "A.DSS"})
    testing::writeFile(recorder + "/" + name, "");
  fs::create_directory(recorder + "/c.ds2");
  // Names are ordered by their bytes, '.' before 'A' before 'b'. The folder c.ds2 is in the list
  // because it goes by name alone; what kind of entry it is gets decided when the file's turn
  // comes.
  EXPECT_THAT(FolderWalk::dictationsIn(recorder), ElementsAre(".f.dss", "A.DSS", "b.Mp3", "c.ds2"));
  // A missing folder and a plain file in place of one both give an empty list here and not an
  // exception.
  EXPECT_THAT(FolderWalk::dictationsIn(dir / "missing"), IsEmpty());
  EXPECT_THAT(FolderWalk::dictationsIn(recorder + "/A.DSS"), IsEmpty());
}

// Sets the names that count as recorder folders against near misses. DSS_FLDA and dss_fldg match
// in either case, while DSS_FLDH, DSS_FLDA1 and Music do not, and the link DSS_FLDB is not
// followed. DSS_FLDC is a plain file yet is paired by its name.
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
  // The pairs come in the order in which the recorder lists its entries, which is up to the file
  // system. The expected list is therefore built by the same kind of walk, and the comparison
  // includes the order.
  for (const auto& entry : fs::directory_iterator(recorder)) {
    const auto name = entry.path().filename().string();
    if (name == "DSS_FLDA" || name == "dss_fldg" || name == "DSS_FLDC") {
      expected.push_back({recorder + "/" + name, downloads + "/" + name});
    }
  }
  EXPECT_EQ(FolderWalk::recorderFolderPairs({recorder}, downloads, false), expected);
  // With false as its last argument the pairing only computes paths and leaves the download folder
  // empty.
  EXPECT_THAT(testing::entriesOf(downloads), IsEmpty());

  // The first root does not exist. It is told and counted as unreadable, and the job goes on to
  // the second root.
  startAll({dir / "no-recorder", recorder}, false);
  const auto result = waitForFinishes();
  ASSERT_TRUE(result.has_value());
  // The two are ROOT.DSS and DSS_FLDA/A.DSS. INNER.DSS lies one level too deep, and the others are
  // in folders that are not paired.
  EXPECT_THAT(counts(*result), ElementsAre(2, 0, 0, 0, 0));
  // The paired folders are mirrored even when they bring no file: dss_fldg is empty and DSS_FLDC
  // was no folder at all.
  EXPECT_THAT(testing::treeOf(downloads),
              ElementsAre("DSS_FLDA", "DSS_FLDA/A.DSS", "DSS_FLDC", "ROOT.DSS", "dss_fldg"));
  EXPECT_TRUE(log.contains(spdlog::level::err, "Error getting directory contents: " + dir / "no-recorder"));
  EXPECT_EQ(result->unreadableCount, 1);
  EXPECT_THAT(listener.events, ElementsAre("error: " + dir / "no-recorder" + " could not be read.", "finish"));
  EXPECT_TRUE(fs::exists(recorder + "/ROOT.DSS"));
}

TEST_F(ManagerTest, FileInPlaceOfADestinationSubfolderFailsItsCopies) {
  dictation(recorder + "/DSS_FLDA/A.DSS");
  testing::writeFile(downloads + "/DSS_FLDA", "in the way");
  startAll({recorder}, true);
  const auto result = waitForFinishes();
  ASSERT_TRUE(result.has_value());
  EXPECT_THAT(counts(*result), ElementsAre(0, 0, 1, 0, 0));
  // The blocked folder is not told as a failure of its own. The copy into it fails with "Not a
  // directory", and that one error stands for the file.
  EXPECT_FALSE(log.contains(spdlog::level::err, "Error creating target subfolder: " + downloads + "/DSS_FLDA"));
  EXPECT_THAT(listener.events, ElementsAre("error: DSS_FLDA/A.DSS could not be downloaded.", "finish"));
  EXPECT_THAT(listener.causes, ElementsAre("copy A.DSS: Not a directory -> other: Not a directory"));
  // The blocking file was put there by the test and matches no original, so it has to be named as
  // such.
  expectNothingLost({downloads + "/DSS_FLDA"});
}

TEST_F(ManagerTest, EveryCopyIsMarkedEolInAllModes) {
  struct Case {
    const char* name;
    int mode;
    testing::DssHeader header;
    std::uint16_t copyStatus;
  };
  testing::DssHeader notFinished;
  // The two statuses differ in the bit 0x0008. Copies must have it cleared, so 0x0108 becomes
  // 0x0100, and a finished dictation keeps its 0x0100.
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
    // The same path is written again in each pass, so originals holds just the bytes of the
    // current case.
    const auto path = dictation(recorder + "/DICT0001.DSS", c.header);
    // A different file of the same name already there: the numbered copy is marked too.
    testing::writeFile(out / "DICT0001.DSS", "older");
    // Finishes pile up over the cases, so each pass waits for one more than there were before.
    const auto before = listener.finishes.size();
    // The manager is started directly because mode and keyword vary, so the job has to be counted
    // by hand for TearDown.
    ++started;
    manager->start({recorder}, testing::jobOptions(settings, out.path(), false, c.mode, "test"));
    const auto result = waitForFinishes(before + 1);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->renamedCount, 1);
    // DICT0001.DSS is taken by the five bytes "older", so the copy gets the next free numbered
    // name and counts as renamed, not as copied.
    const auto copy = testing::readFile(out / "DICT0001_001.DSS");
    EXPECT_EQ(testing::statusWordOf(copy), c.copyStatus);
    EXPECT_EQ(withoutStatus(copy), withoutStatus(testing::readFile(path)));
    // The copy carries the original's time although its status word was changed; recognising a
    // file as already downloaded depends on name and date.
    EXPECT_EQ(testing::modificationTimeOf(out / "DICT0001_001.DSS"), testing::modificationTimeOf(path));
  }
}

TEST_F(ManagerTest, OriginalsAndSideFilesAreDeletedOnlyAfterADurableCopy) {
  // Each case sets what stands in the way of a deletion and then states the counts, which of the
  // two files remain, and the failure told, if any.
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
    const char* cause = nullptr;  // of the failure, if any
    const char* message = nullptr;
    bool copyDiffers = false;  // the copy already there holds other bytes under the same name and date
  };
  // A copy whose original or side file cannot be deleted counts as an error and not as copied, so
  // those cases read {0, 0, 1, 0, 0} although the copy is in place. The message then says "was
  // downloaded but" and not "could not be downloaded".
  const Case cases[] = {
      {"delete, no side file", true, false, false, false, false, false, {1, 0, 0, 0, 0}, false, false},
      {"delete with side file", true, true, false, false, false, false, {1, 0, 0, 0, 0}, false, false},
      {"side file cannot go",
       true,
       true,
       false,
       true,
       false,
       false,
       {0, 0, 1, 0, 0},
       false,
       true,
       "remove side file DICT0001.DSS.xml: Operation not permitted -> DOWNLOAD_CAUSE_NO_PERMISSION_RECORDER",
       "DICT0001.DSS was downloaded but its side file stays."},
      {"dictation cannot go: side file still tried",
       true,
       true,
       true,
       false,
       false,
       false,
       {0, 0, 1, 0, 0},
       true,
       false,
       "remove original DICT0001.DSS: Operation not permitted -> DOWNLOAD_CAUSE_NO_PERMISSION_RECORDER",
       "DICT0001.DSS was downloaded but stays on the recorder."},
      {"copy not durable: both kept",
       true,
       true,
       false,
       false,
       true,
       false,
       {0, 0, 1, 0, 0},
       true,
       true,
       "make durable DICT0001.DSS: Input/output error -> other: Input/output error",
       "DICT0001.DSS could not be downloaded."},
      {"no deletion asked", false, true, false, false, false, false, {1, 0, 0, 0, 0}, true, true},
      {"already downloaded, the same bytes: deleted",
       true,
       true,
       false,
       false,
       false,
       true,
       {0, 1, 0, 0, 0},
       false,
       false},
      {"already downloaded, other bytes: kept",
       true,
       true,
       false,
       false,
       false,
       true,
       {0, 1, 0, 0, 0},
       true,
       true,
       nullptr,
       nullptr,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir root;
    const auto source = root / "recorder";
    const auto out = root / "downloads";
    fs::create_directories(out);
    const auto path = dictation(source + "/DICT0001.DSS");
    const auto side = path + ".xml";
    if (c.sideFile) testing::writeFile(side, "<dictation/>");
    if (c.alreadyDownloaded) {
      std::string bytes = testing::readFile(path);
      // Flips one bit in the middle, so name, size and date still agree and only a comparison of
      // the bytes can tell the files apart. The file counts as a duplicate either way, but its
      // original may go only if the bytes match.
      if (c.copyDiffers) bytes[bytes.size() / 2] ^= 1;
      testing::writeFile(out + "/DICT0001.DSS", bytes);
      // Must be the default time used by dictation, or the job would take this for another
      // recording and number its copy.
      testing::setModificationTime(out + "/DICT0001.DSS", 1'700'000'000, 42);
    }
    std::optional<testing::Immutable> lockDictation, lockSide;
    // The immutable attribute makes a removal fail with "Operation not permitted" even for root,
    // which plain permissions would not do.
    if (c.undeletableDictation) lockDictation.emplace(path);
    if (c.undeletableSideFile) lockSide.emplace(side);
    if ((lockDictation && !lockDictation->active()) || (lockSide && !lockSide->active())) {
      GTEST_SKIP() << "the immutable attribute needs root and a file system that has it";
    }

    // A listener and a manager for each case, so that events and causes start empty; the fixture's
    // started count does not apply to them.
    Listener own(main);
    std::unique_ptr<DownloadManager> jobs = c.undurable ? std::make_unique<UndurableManager>(own, main, localizer)
                                                        : std::make_unique<DownloadManager>(own, main, localizer);
    log.clear();
    jobs->start({source}, testing::jobOptions(settings, out, c.deleteAfter));
    ASSERT_TRUE(main.runUntil([&] { return !own.finishes.empty(); }));
    jobs->waitForJobsToEnd();
    ASSERT_TRUE(own.finishes[0].has_value());
    EXPECT_EQ(counts(*own.finishes[0]), c.counts);
    EXPECT_EQ(fs::exists(path), c.dictationRemains);
    // A side file that was never written cannot remain, hence the first half of the condition.
    EXPECT_EQ(fs::exists(side), c.sideFile && c.sideFileRemains);
    // Only the size is compared, as the status word may differ. This holds for the failed flush
    // too: that copy stays whole in the download folder.
    EXPECT_EQ(testing::readFile(out + "/DICT0001.DSS").size(), originals[path].size());
    // One event for the finish and one for each error; counts[2] is the error count.
    EXPECT_EQ(own.events.size(), 1u + static_cast<std::size_t>(c.counts[2]));
    if (c.counts[2] == 1) {
      EXPECT_EQ(own.events[0], std::string("error: ") + c.message);
      EXPECT_THAT(own.causes, ElementsAre(c.cause));
    }
    // The line is expected even in the case where the dictation cannot go: it tells of the
    // attempt, not of its success. No attempt is made after a failed flush or when the bytes
    // differ.
    EXPECT_EQ(log.contains("Deleting original file: " + path), c.deleteAfter && !c.undurable && !c.copyDiffers);
    EXPECT_EQ(log.contains("Deleting original xml file: " + side),
              c.deleteAfter && c.sideFile && !c.undurable && !c.copyDiffers);
    // The attribute has to be lifted before root removes its folder, since an immutable file
    // cannot be deleted.
    lockDictation.reset();
    lockSide.reset();
    // The file vanishes together with root at the end of the pass, so it is no longer an original
    // to account for.
    originals.erase(path);
  }
}

TEST_F(ManagerTest, ADryRunPlansEveryFileAsARunWouldAndWritesNothing) {
  dictation(recorder + "/A.DSS");
  dictation(recorder + "/DSS_FLDA/B.DSS");
  testing::writeFile(recorder + "/A.DSS.xml", "<dictation/>");
  // Has the form of a temporary that a real run would clear away: a dot, the name, ".lunvik-" and
  // 16 hexadecimal digits. A dry run must leave even this.
  testing::writeFile(downloads + "/.A.DSS.lunvik-0123456789abcdef", "a killed copy's temporary");
  dryRun = true;
  startAll({recorder}, true);
  const auto result = waitForFinishes();
  ASSERT_TRUE(result.has_value());
  // Planned files count as copied, though none was.
  EXPECT_THAT(counts(*result), ElementsAre(2, 0, 0, 0, 0));
  EXPECT_THAT(
      listener.events,
      ElementsAre("plan 0: " + recorder + "/A.DSS -> " + downloads + "/A.DSS, delete",
                  "plan 0: " + recorder + "/DSS_FLDA/B.DSS -> " + downloads + "/DSS_FLDA/B.DSS, delete", "finish"));
  EXPECT_THAT(testing::treeOf(downloads), ElementsAre(".A.DSS.lunvik-0123456789abcdef"));
  expectNothingLost({downloads + "/.A.DSS.lunvik-0123456789abcdef"});
  EXPECT_TRUE(fs::exists(recorder + "/A.DSS.xml"));
}

TEST_F(ManagerTest, FailuresAreReportedInNameOrderBeforeTheFinish) {
  testing::writeFile(dir / "not-a-folder", "");
  for (const char* name : {"ONE.DSS", "TWO.DSS", "THREE.DSS"}) dictation(recorder + "/" + name);
  // The destination exists but is a plain file, so the job is not stopped by the check for a
  // missing folder; each copy fails by itself and is told by itself.
  startAll({recorder}, true, dir / "not-a-folder");
  const auto result = waitForFinishes();
  ASSERT_TRUE(result.has_value());
  EXPECT_THAT(counts(*result), ElementsAre(0, 0, 3, 0, 0));
  // In name order, whatever order the folder lists them in.
  EXPECT_THAT(listener.events,
              ElementsAre("error: ONE.DSS could not be downloaded.", "error: THREE.DSS could not be downloaded.",
                          "error: TWO.DSS could not be downloaded.", "finish"));
  expectNothingLost();
}

TEST_F(ManagerTest, EntriesThatAreNoPlainFilesAreNeverReadAndOnlyEolJobsPassOverThemSilently) {
  dictation(dir / "private/SECRET.DSS");
  // A link to a recording outside the recorder, a named pipe and a folder, each under a
  // dictation's name. Opening a pipe to read blocks until somebody writes, so a job that opened it
  // would hang.
  const std::function<void(const std::string&)> kinds[] = {
      [&](const std::string& path) { ASSERT_EQ(::symlink((dir / "private/SECRET.DSS").c_str(), path.c_str()), 0); },
      [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
      [](const std::string& path) { fs::create_directory(path); },
  };
  for (int mode = 0; mode <= 2; ++mode) {
    for (std::size_t kind = 0; kind < std::size(kinds); ++kind) {
      SCOPED_TRACE(::testing::Message() << "mode " << mode << " kind " << kind);
      testing::TempDir root;
      const std::string source = root / "recorder";
      const std::string out = root / "downloads";
      fs::create_directories(source);
      fs::create_directories(out);
      kinds[kind](source + "/DICT0001.DSS");
      Listener own(main);
      DownloadManager jobs(own, main, localizer);
      log.clear();
      jobs.start({source}, testing::jobOptions(settings, out, true, mode));
      ASSERT_TRUE(main.runUntil([&] { return !own.finishes.empty(); }));
      jobs.waitForJobsToEnd();
      ASSERT_TRUE(own.finishes[0].has_value());
      // Mode 1 takes finished dictations only. An entry that cannot be one is passed over and
      // counted as skipped, while modes 0 and 2 would have taken the file and so tell a failure.
      if (mode == 1) {
        EXPECT_EQ(counts(*own.finishes[0]), (std::vector<std::int64_t>{0, 0, 0, 0, 1}));
        EXPECT_THAT(own.events, ElementsAre("finish"));
      } else {
        EXPECT_EQ(counts(*own.finishes[0]), (std::vector<std::int64_t>{0, 0, 1, 0, 0}));
        EXPECT_THAT(own.events, ElementsAre("error: DICT0001.DSS could not be downloaded.", "finish"));
      }
      EXPECT_THAT(testing::entriesOf(out), IsEmpty());
      // The status is asked without following links, so it is the entry itself that must still be
      // there, although deletion was asked for.
      EXPECT_TRUE(fs::symlink_status(source + "/DICT0001.DSS").type() != fs::file_type::not_found);
      EXPECT_FALSE(log.contains("SpeechFile openFile"));
    }
  }
}

// A job takes its options once: a setting changed while it runs reaches the next job, never the rest of this one.
TEST_F(ManagerTest, ASettingChangedWhileAJobRunsNeverSplitsIt) {
  testing::DssHeader header;
  header.keywords[0] = "Smith";
  for (const char* name : {"ONE.DSS", "TWO.DSS"}) dictation(recorder + "/" + name, header);
  settings.setBool(settings::kCreateKeywordSubfolders, true);
  // With "0" the subfolder takes its name from the header's first keyword, here "Smith".
  settings.setValue(settings::kKeywordForSubfolderCreation, "0");
  progress.hook = [this](std::int64_t filesDone, const std::string&) {
    // Switched off once the first file is done, so the second is handled after the change. If the
    // job read the setting again, TWO.DSS would land directly in the download folder.
    if (filesDone == 1) settings.setBool(settings::kCreateKeywordSubfolders, false);
  };
  startAll({recorder}, false);
  const auto result = waitForFinishes();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->copiedCount, 2);
  // Shows that the hook did run; without it the test would pass with nothing changed.
  EXPECT_FALSE(settings.boolValue(settings::kCreateKeywordSubfolders)) << "the setting was changed mid-job";
  EXPECT_THAT(testing::entriesOf(downloads), ElementsAre("Smith"));
  EXPECT_THAT(testing::entriesOf(downloads + "/Smith"), ElementsAre("ONE.DSS", "TWO.DSS"));
}

TEST_F(ManagerTest, AnExceptionEndsTheJobWithAFinishWithoutRecord) {
  for (const char* name : {"ONE.DSS", "TWO.DSS", "THREE.DSS"}) dictation(recorder + "/" + name);
  progress.hook = [](std::int64_t filesDone, const std::string&) {
    // Thrown out of the progress call, in the middle of the job's own loop. The lock held by
    // Progress is released as the exception passes.
    if (filesDone == 1) throw NamedException("Observer Error", "display gone");
  };
  startAll({recorder}, false);
  waitForFinishes();
  EXPECT_THAT(listener.events, ElementsAre("finish without record"));
  const auto lines = log.messages();
  const auto line =
      std::find(lines.begin(), lines.end(), "Exception during download process: Observer Error: display gone");
  ASSERT_NE(line, lines.end());
  // The closing line must be the very last one after the exception. With three lines from the
  // exception to the end, it has to be found at offset 2; if it is missing, the search ends at
  // offset 3 and the check fails.
  EXPECT_EQ(std::find(line, lines.end(), "onFileCopyThreadFinished") - line, std::distance(line, lines.end()) - 1);
  EXPECT_TRUE(log.contains(spdlog::level::info, "onFileCopyThreadFinished"));
  // The file finished before the exception keeps its copy, and the other two are not started.
  EXPECT_THAT(testing::entriesOf(downloads), SizeIs(1));
}

// The fake main thread, telling the test once a task has been handed to it.
class WatchedMainThread final : public IMainThread {
 public:
  explicit WatchedMainThread(testing::FakeMainThread& main) : main_(main) {}

  bool isMainThread() const override { return main_.isMainThread(); }
  // Signals after the task was passed on, so a test that wakes up can rely on it being in the
  // queue.
  void post(std::function<void()> task) override {
    main_.post(std::move(task));
    handedOver();
  }
  // Signals before passing the task on, since the call returns only when the main thread has run
  // it. That thread is the one sleeping in waitForHandOver, so a signal afterwards would never
  // come.
  void runAndWait(std::function<void()> task) override {
    handedOver();
    main_.runAndWait(std::move(task));
  }
  void startTimer(std::chrono::milliseconds delay, std::function<void()> task) override {
    main_.startTimer(delay, std::move(task));
  }
  void pause(std::chrono::milliseconds duration) override { main_.pause(duration); }

  void waitForHandOver() {
    std::unique_lock lock(mutex_);
    // Waits on a count and not on the signal alone, so a hand-over made before this call is not
    // missed.
    changed_.wait(lock, [&] { return handOvers_ > 0; });
  }

 private:
  void handedOver() {
    std::lock_guard lock(mutex_);
    ++handOvers_;
    changed_.notify_all();
  }

  testing::FakeMainThread& main_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int handOvers_ = 0;
};

// A manager may be destroyed on the main thread while a job runs, which then waits for that thread: its destruction
// neither hangs nor loses a recording, and what the job had handed over, run later, touches nothing of the manager.
TEST_F(ManagerTest, DestroyedWhileAJobRunsEndsItAndLosesNothing) {
  for (const char* name : {"A.DSS", "B.DSS", "C.DSS", "D.DSS", "E.DSS", "F.DSS"}) dictation(recorder + "/" + name);
  struct Case {
    const char* what;
    std::string destination;
  };
  // The order matters: the first destination does not exist, so that job moves nothing and all six
  // dictations are left for the second.
  const Case cases[] = {
      {"the job waits to hand over a message", dir / "nowhere"},
      {"the job copies and deletes", downloads},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WatchedMainThread watched(main);
    Listener own(main);
    std::mutex startedMutex;
    std::condition_variable startedChanged;
    bool started = false;
    Progress running;
    // The first progress call shows that the job is at work on files, so the destruction below
    // falls into the middle of it.
    running.hook = [&](std::int64_t, const std::string&) {
      std::lock_guard lock(startedMutex);
      started = true;
      startedChanged.notify_all();
    };
    log.clear();
    auto jobs = std::make_unique<DownloadManager>(own, watched, localizer, &running);
    jobs->start({recorder}, testing::jobOptions(settings, c.destination, true));
    // Both waits block the main thread without pumping it, on purpose: whatever the job hands over
    // stays pending until after the destruction.
    if (c.destination == downloads) {
      std::unique_lock lock(startedMutex);
      startedChanged.wait(lock, [&] { return started; });
    } else {
      watched.waitForHandOver();
    }
    // Destroyed on the main thread while the job may be waiting for that same thread; the
    // destructor has to release the job and must not wait for a hand-over to run.
    jobs.reset();
    EXPECT_TRUE(log.contains(spdlog::level::info, "Download stopped: its manager is ending"));
    if (c.destination == downloads) {
      // The copies made before the stop had their originals deleted, as a later job would not (it finds them
      // downloaded already).
      for (const auto& [path, bytes] : originals) {
        // Two booleans that must differ: either the original still stands or its copy does. Both
        // would mean a copy made without its deletion, and neither a lost recording.
        EXPECT_NE(fs::exists(path), fs::exists(downloads + "/" + fs::path(path).filename().string())) << path;
      }
    }

    const auto seen = own.events;
    // Runs what the job had left in the queue. The manager is gone by now, and the listener must
    // see nothing new from it.
    main.runPending();
    EXPECT_EQ(own.events, seen);
    expectNothingLost();
  }
}

// A stop asked by the user ends the running job after the file it is at, as if the recorder had no more: the copies
// made are kept, their originals deleted with their batch made durable, the finish counts what was done, and a job
// started later is not stopped.
TEST_F(ManagerTest, AStopEndsTheRunningJobAfterItsCurrentFileAndLosesNothing) {
  for (const char* name : {"A.DSS", "B.DSS", "C.DSS", "D.DSS", "E.DSS", "F.DSS"}) dictation(recorder + "/" + name);
  progress.hook = [&](std::int64_t filesDone, const std::string&) {
    // Called from within the job's own progress report, so a stop must not wait for the job to
    // end.
    if (filesDone == 2) manager->stopJobs();
  };
  startAll({recorder}, true);
  const auto stopped = waitForFinishes();
  ASSERT_TRUE(stopped);
  EXPECT_EQ(total(*stopped), 2);
  EXPECT_EQ(stopped->copiedCount, 2);
  EXPECT_TRUE(log.contains(spdlog::level::info, "Download stopped by the user after 2 of 6 files"));
  int left = 0;
  for (const auto& [path, bytes] : originals) left += fs::exists(path) ? 1 : 0;
  // Six originals less the two copied and deleted before the stop.
  EXPECT_EQ(left, 4);
  expectNothingLost();

  // Taken away before the second job, or that one would be stopped after two files as well. The
  // first job has ended by now, so nobody is reading the hook.
  progress.hook = nullptr;
  startAll({recorder}, true);
  const auto rest = waitForFinishes(2);
  ASSERT_TRUE(rest);
  // Four copies and no duplicates, as the first two originals are gone. It also shows that the
  // earlier stop does not reach a new job.
  EXPECT_EQ(rest->copiedCount, 4);
  expectNothingLost();
}

// Stopped while its first batch of copies is still read back and the second is being copied: both batches are
// settled before the job ends, so each copy made has its original deleted, and the rest stay.
TEST_F(ManagerTest, AStopWhileABatchIsReadBackSettlesItBeforeTheJobEnds) {
  // Numbers from 1000 to 1299 have the same width, so name order equals number order.
  for (int i = 0; i < 300; ++i) dictation(recorder + "/D" + std::to_string(1000 + i) + ".DSS");
  progress.hook = [&](std::int64_t filesDone, const std::string&) {
    if (filesDone == 200) manager->stopJobs();
  };
  startAll({recorder}, true);
  const auto stopped = waitForFinishes();
  ASSERT_TRUE(stopped);
  // All 200 files done before the stop must be settled, including those whose check was still
  // running; the remaining 100 originals stay untouched.
  EXPECT_EQ(stopped->copiedCount, 200);
  EXPECT_EQ(stopped->errorCount, 0);
  int left = 0;
  for (const auto& [path, bytes] : originals) left += fs::exists(path) ? 1 : 0;
  EXPECT_EQ(left, 100);
  expectNothingLost();
}

// The totals come before the first file, subfolders included, so that progress reads "1 of 3", never "1 of 1".
TEST_F(ManagerTest, ProgressCountsFilesAndBytesAgainstTotalsKnownBeforeTheFirstFile) {
  std::int64_t bytes = 0;
  for (const char* path : {"/A.DSS", "/DSS_FLDA/B.DSS", "/DSS_FLDB/C.DSS"}) {
    testing::DssHeader header;
    header.audioBytes = 10'000;
    dictation(recorder + path, header);
    // The size does not depend on the byte the audio is filled with, so the header can be measured
    // here although dictation changes that byte.
    bytes += static_cast<std::int64_t>(testing::makeDss(header).size());
  }
  startAll({recorder}, false);
  waitForFinishes();
  std::lock_guard lock(progress.mutex);
  EXPECT_EQ(progress.last, (std::array<std::int64_t, 3>{3, 3, bytes}));
  // One call in all, with 3 files, their bytes and 0 progress calls before it.
  EXPECT_EQ(progress.totals, (std::vector<std::array<std::int64_t, 3>>{{3, bytes, 0}}));
  EXPECT_EQ(progress.firstFound, 3);
}

TEST_F(ManagerTest, FullDestinationMidJobLosesNothing) {
  if (!testing::isRoot()) GTEST_SKIP() << "mounting a tmpfs needs root";
  // 400k holds at most four copies of a little over 90 KiB, so the folder fills up in the middle
  // of the eight. The exact number is left open below, and only the sums must agree.
  testing::SmallTmpfs small(dir / "small", "400k");
  ASSERT_TRUE(small.mounted());
  // The fixture's path is moved to the small disk, so that expectNothingLost looks at the copies
  // there.
  downloads = small.path();
  for (int i = 0; i < 8; ++i) {
    testing::DssHeader header;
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
  // One entry for each successful copy, so a failed one leaves neither a partial file nor a
  // temporary that would use up the space.
  EXPECT_THAT(testing::entriesOf(downloads), SizeIs(result->copiedCount));
  expectNothingLost();
}

// Two recordings of one name in two folders, neither of which fits: each is told apart by its folder, and as full.
TEST_F(ManagerTest, AFullDownloadFolderIsToldAsFullNamingEachFileByItsFolder) {
  if (!testing::isRoot()) GTEST_SKIP() << "mounting a tmpfs needs root";
  ASSERT_TRUE(enterOwnMountNamespace());
  testing::SmallTmpfs small(dir / "small", "128k");
  ASSERT_TRUE(small.mounted());
  downloads = small.path();
  testing::DssHeader header;
  // 200 KiB against a disk of 128k: each file fails by its own size, whatever happened to the
  // other.
  header.audioBytes = 200 * 1024;
  dictation(recorder + "/DSS_FLDA/A.DSS", header);
  dictation(recorder + "/DSS_FLDB/A.DSS", header);
  startAll({recorder}, true);
  const auto result = waitForFinishes();
  ASSERT_TRUE(result.has_value());
  EXPECT_THAT(counts(*result), ElementsAre(0, 0, 2, 0, 0));
  EXPECT_THAT(errorEvents(), UnorderedElementsAre("error: DSS_FLDA/A.DSS could not be downloaded.",
                                                  "error: DSS_FLDB/A.DSS could not be downloaded."));
  // The listener shortens the path to the bare name, so both lines are equal here; it is the
  // messages above that tell the two files apart.
  EXPECT_THAT(listener.causes, ElementsAre("copy A.DSS: No space left on device -> disk full",
                                           "copy A.DSS: No space left on device -> disk full"));
  expectNothingLost();
}

// A folder that takes nothing refuses a copy with the error a FAT folder gives a name it cannot store: told apart.
TEST_F(ManagerTest, ADownloadFolderThatTakesNothingIsToldAsNoPermission) {
  if (!testing::isRoot()) GTEST_SKIP() << "root writes to any folder without the immutable attribute";
  dictation(recorder + "/A.DSS");
  // With this attribute not even root can make an entry in the folder. The lock is a local of the
  // test, so it is lifted before the fixture removes its folders.
  testing::Immutable locked(downloads);
  if (!locked.active()) GTEST_SKIP() << "the file system has no immutable attribute";
  startAll({recorder}, true);
  const auto result = waitForFinishes();
  ASSERT_TRUE(result.has_value());
  EXPECT_THAT(counts(*result), ElementsAre(0, 0, 1, 0, 0));
  EXPECT_THAT(listener.causes,
              ElementsAre("copy A.DSS: Operation not permitted -> DOWNLOAD_CAUSE_NO_PERMISSION_DOWNLOAD_FOLDER"));
  expectNothingLost();
}

// The copy stops at a read of the recorder, not at a write of the download folder: the user is told the recorder
// went away.
TEST_F(ManagerTest, ARecorderPulledOutDuringACopyIsToldAsRemoved) {
  if (!testing::fileSystemAvailable(testing::FileSystem::kExt4)) GTEST_SKIP() << "loop mounts need root and mkfs";
  ASSERT_TRUE(enterOwnMountNamespace());
  testing::TempDir content;
  testing::DssHeader header;
  header.audioBytes = 11 * 1024 * 1024;  // more than one of the copier's chunks
  fs::create_directories(content / "DSS_FLDA");
  testing::writeFile(content / "DSS_FLDA/DICT0001.DSS", testing::makeDss(header));
  const std::string mountPoint = dir / "media/RECORDER";
  fs::create_directories(mountPoint);
  // The content is put into an image of its own and mounted, so that the recorder is a separate
  // device which can fail in the middle of a read.
  auto recorderMount =
      testing::ScopedMount::image(testing::FileSystem::kExt4, content.path(), dir / "rec.img", mountPoint, false);
  ASSERT_TRUE(recorderMount.mounted()) << recorderMount.error();
  Progress pulling;
  bool pulled = false;
  pulling.hook = [&](std::int64_t, const std::string&) {
    // Pulls once, as soon as some bytes were copied. It reads last without locking because the
    // hook runs under the lock already, and pulled turns true only if the pull worked.
    if (!pulled && pulling.last[2] > 0) pulled = recorderMount.pull();
  };
  Listener own(main);
  DownloadManager jobs(own, main, localizer, &pulling);
  jobs.start({mountPoint}, testing::jobOptions(settings, downloads, true));
  ASSERT_TRUE(main.runUntil([&] { return !own.finishes.empty(); }));
  jobs.waitForJobsToEnd();
  ASSERT_TRUE(pulled);
  ASSERT_TRUE(own.finishes[0].has_value());
  EXPECT_THAT(counts(*own.finishes[0]), ElementsAre(0, 0, 1, 0, 0));
  EXPECT_THAT(own.events, ElementsAre("error: DSS_FLDA/DICT0001.DSS could not be downloaded.", "finish"));
  EXPECT_THAT(own.causes, ElementsAre("copy DICT0001.DSS: Input/output error -> recorder removed"));
  // The subfolder was made, but the half-written copy did not stay in it.
  EXPECT_THAT(testing::entriesOf(downloads + "/DSS_FLDA"), IsEmpty());
  // After a pull the plain unmount may be refused, so detaching the mount is accepted as well;
  // either way it is gone before the folders are removed.
  EXPECT_TRUE(recorderMount.unmount() || recorderMount.detach());
}

// Pulled out after two copies of a batch, before their originals went: every file fails, the batch's two told at its
// end as downloaded; plugged in again, the recorder gets exactly one copy of each file.
TEST_F(ManagerTest, ARecorderPulledOutMidBatchLosesNothingAndIsDownloadedOnceWhenBack) {
  if (!testing::fileSystemAvailable(testing::FileSystem::kExt4)) GTEST_SKIP() << "loop mounts need root and mkfs";
  ASSERT_TRUE(enterOwnMountNamespace());
  testing::TempDir content;
  fs::create_directories(content / "DSS_FLDA");
  std::map<std::string, std::string> bytesOf;
  for (const char audio : {'A', 'B', 'C', 'D'}) {
    testing::DssHeader header;
    // Name and audio share the letter, so DICT000A.DSS is filled with 'A' and a copy under the
    // wrong name would not match.
    header.audioByte = audio;
    const std::string name = std::string("DICT000") + audio + ".DSS";
    bytesOf[name] = testing::makeDss(header);
    testing::writeFile(content / ("DSS_FLDA/" + name), bytesOf[name]);
  }
  const std::string mountPoint = dir / "media/RECORDER";
  fs::create_directories(mountPoint);
  std::optional<testing::ScopedMount> recorderMount;
  recorderMount.emplace(
      testing::ScopedMount::image(testing::FileSystem::kExt4, content.path(), dir / "rec.img", mountPoint, false));
  ASSERT_TRUE(recorderMount->mounted()) << recorderMount->error();
  // Taken from the mounted recorder, so the failures below can be stated by position: 0 and 1 are
  // copied before the pull, 2 and 3 come after it.
  const auto order = FolderWalk::dictationsIn(mountPoint + "/DSS_FLDA");
  ASSERT_EQ(order.size(), 4u);
  Progress pulling;
  bool pulled = false;
  pulling.hook = [&](std::int64_t filesDone, const std::string&) {
    // The two copies are complete at this point, but their originals wait for the batch to be made
    // durable.
    if (!pulled && filesDone == 2) pulled = recorderMount->pull();
  };
  {
    Listener own(main);
    DownloadManager jobs(own, main, localizer, &pulling);
    jobs.start({mountPoint}, testing::jobOptions(settings, downloads, true));
    ASSERT_TRUE(main.runUntil([&] { return !own.finishes.empty(); }));
    jobs.waitForJobsToEnd();
    ASSERT_TRUE(pulled);
    ASSERT_TRUE(own.finishes[0].has_value());
    EXPECT_THAT(counts(*own.finishes[0]), ElementsAre(0, 0, 4, 0, 0));
    // Files 2 and 3 fail at their copy and are told at once. Files 0 and 1 are told when their
    // batch is settled at the end, as downloaded but not deleted.
    EXPECT_THAT(own.events,
                ElementsAre("error: DSS_FLDA/" + order[2] + " could not be downloaded.",
                            "error: DSS_FLDA/" + order[3] + " could not be downloaded.",
                            "error: DSS_FLDA/" + order[0] + " was downloaded but stays on the recorder.",
                            "error: DSS_FLDA/" + order[1] + " was downloaded but stays on the recorder.", "finish"));
    EXPECT_THAT(testing::entriesOf(downloads + "/DSS_FLDA"), UnorderedElementsAre(order[0], order[1]));
    for (const std::size_t i : {0, 1}) {
      EXPECT_EQ(withoutStatus(testing::readFile(downloads + "/DSS_FLDA/" + order[i])),
                withoutStatus(bytesOf[order[i]]));
    }
  }
  ASSERT_TRUE(recorderMount->detach());
  // Built again from the same content, so the recorder returns with all four files, as the real
  // one would: none was deleted before the pull.
  recorderMount.emplace(
      testing::ScopedMount::image(testing::FileSystem::kExt4, content.path(), dir / "again.img", mountPoint, false));
  ASSERT_TRUE(recorderMount->mounted()) << recorderMount->error();
  Listener own(main);
  DownloadManager jobs(own, main, localizer);
  jobs.start({mountPoint}, testing::jobOptions(settings, downloads, true));
  ASSERT_TRUE(main.runUntil([&] { return !own.finishes.empty(); }));
  jobs.waitForJobsToEnd();
  ASSERT_TRUE(own.finishes[0].has_value());
  // Files 0 and 1 are found in the download folder and count as duplicates, and files 2 and 3 are
  // copied now.
  EXPECT_THAT(counts(*own.finishes[0]), ElementsAre(2, 2, 0, 0, 0));
  EXPECT_THAT(testing::entriesOf(downloads + "/DSS_FLDA"),
              UnorderedElementsAre(order[0], order[1], order[2], order[3]));
  // Found downloaded already and the same byte for byte, the first two go as duplicates; the others went once
  // their copies were durable and read back.
  EXPECT_THAT(testing::entriesOf(mountPoint + "/DSS_FLDA"), IsEmpty());
  for (const auto& [name, bytes] : bytesOf) {
    EXPECT_EQ(withoutStatus(testing::readFile(downloads + "/DSS_FLDA/" + name)), withoutStatus(bytes)) << name;
  }
  EXPECT_TRUE(recorderMount->unmount() || recorderMount->detach());
}

TEST_F(ManagerTest, SourceRemovedMidJob) {
  for (const char* name : {"ONE.DSS", "TWO.DSS", "THREE.DSS"}) dictation(recorder + "/" + name);
  const auto names = FolderWalk::dictationsIn(recorder);
  // Names are sorted as ONE, THREE, TWO, so the victim is TWO.DSS. It is listed before the job's
  // first file but gone when its turn comes.
  const std::string victim = recorder + "/" + names[2];
  progress.hook = [&](std::int64_t filesDone, const std::string&) {
    if (filesDone == 1) fs::remove(victim);
  };
  startAll({recorder}, true);
  const auto result = waitForFinishes();
  ASSERT_TRUE(result.has_value());
  EXPECT_THAT(counts(*result), ElementsAre(2, 0, 1, 0, 0));
  EXPECT_THAT(errorEvents(), ElementsAre("error: " + names[2] + " could not be downloaded."));
  // The test removed this one itself, so without the erase it would be reported as deleted without
  // a copy.
  originals.erase(victim);
  expectNothingLost();
  EXPECT_THAT(testing::entriesOf(downloads), SizeIs(2));
}

TEST_F(ManagerTest, TwoJobsIntoOneFolderAtOnceKeepEveryFile) {
  for (const char* recorderName : {"first", "second"}) {
    for (int i = 0; i < 5; ++i) {
      testing::DssHeader header;
      header.audioBytes = 64 * 1024;
      // Both recorders use the names DICT0000 to DICT0004, but the second one's files are a second
      // younger, so they are other recordings and not duplicates.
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
  // Whichever job reaches a name first copies, and the other gets a numbered name. How the five
  // names split between the jobs depends on timing, so only the sums are fixed.
  EXPECT_EQ(a.copiedCount + b.copiedCount, 5);
  EXPECT_EQ(a.renamedCount + b.renamedCount, 5);
  EXPECT_THAT(testing::entriesOf(downloads + "/DSS_FLDA"), SizeIs(10));
  for (const auto& [path, bytes] : originals) EXPECT_FALSE(fs::exists(path)) << path;
  expectNothingLost();
}

TEST_F(ManagerTest, AnOriginalOrSideFileReplacedBeforeItsDeletionIsKept) {
  for (const bool sideFile : {false, true}) {
    SCOPED_TRACE(sideFile ? "side file replaced" : "original replaced");
    testing::TempDir root;
    const std::string source = root / "recorder";
    fs::create_directories(root / "downloads");
    const auto path = dictation(source + "/DICT0001.DSS");
    testing::writeFile(path + ".xml", "<dictation/>");
    const std::string replaced = sideFile ? path + ".xml" : path;
    Listener own(main);
    SeamManager jobs(own, main, localizer);
    jobs.beforeDeletion = [&](const std::string&) {
      // The new content is written beside the old file and then renamed over it. The path stays
      // the same but names another file, which a check by path alone would not notice. The name
      // "newer" has no dictation's extension.
      testing::writeFile(source + "/newer", "recorded meanwhile");
      fs::rename(source + "/newer", replaced);
    };
    log.clear();
    jobs.start({source}, testing::jobOptions(settings, root / "downloads", true));
    ASSERT_TRUE(main.runUntil([&] { return !own.finishes.empty(); }));
    jobs.waitForJobsToEnd();
    ASSERT_TRUE(own.finishes[0].has_value());
    EXPECT_EQ(counts(*own.finishes[0]), (std::vector<std::int64_t>{0, 0, 1, 0, 0}));
    EXPECT_EQ(testing::readFile(replaced), "recorded meanwhile");
    EXPECT_EQ(testing::readFile(root / "downloads/DICT0001.DSS").size(), originals[path].size());
    // Original and side file are each checked against what was seen earlier, and each has its own
    // log line.
    EXPECT_TRUE(log.contains(spdlog::level::err,
                             sideFile ? "Side file is no longer the file that was looked at, kept: " + replaced
                                      : "Original is no longer the file that was copied, kept: " + replaced));
    // The copy was made: it is told as such, not as a failed download.
    EXPECT_THAT(own.events, ElementsAre(sideFile ? "error: DICT0001.DSS was downloaded but its side file stays."
                                                 : "error: DICT0001.DSS was downloaded but stays on the recorder.",
                                        "finish"));
    // The cause has no system error because no call failed: the job itself decided to keep the
    // file.
    EXPECT_THAT(
        own.causes,
        ElementsAre(sideFile ? "remove side file DICT0001.DSS.xml: no system error -> DOWNLOAD_CAUSE_CHANGED_MEANWHILE"
                             : "remove original DICT0001.DSS: no system error -> DOWNLOAD_CAUSE_CHANGED_MEANWHILE"));
    originals.erase(path);
  }
}

TEST_F(ManagerTest, ASideFileThatIsNoPlainFileIsLeftAndTheDictationCountsByItsOwnOutcome) {
  // A folder with something in it, a link to a file outside the recorder, and a named pipe, each
  // in the place of the side file.
  const std::function<void(const std::string&)> kinds[] = {
      [](const std::string& path) {
        fs::create_directory(path);
        testing::writeFile(path + "/inside", "kept");
      },
      [&](const std::string& path) {
        testing::writeFile(dir / "elsewhere.xml", "not on the recorder");
        ASSERT_EQ(::symlink((dir / "elsewhere.xml").c_str(), path.c_str()), 0);
      },
      [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
  };
  for (std::size_t kind = 0; kind < std::size(kinds); ++kind) {
    SCOPED_TRACE(kind);
    testing::TempDir root;
    const std::string source = root / "recorder";
    fs::create_directories(root / "downloads");
    const auto path = dictation(source + "/DICT0001.DSS");
    kinds[kind](path + ".xml");
    Listener own(main);
    DownloadManager jobs(own, main, localizer);
    log.clear();
    jobs.start({source}, testing::jobOptions(settings, root / "downloads", true));
    ASSERT_TRUE(main.runUntil([&] { return !own.finishes.empty(); }));
    jobs.waitForJobsToEnd();
    ASSERT_TRUE(own.finishes[0].has_value());
    // Leaving such an entry is no failure: the dictation was copied and deleted, so it counts as
    // copied and no message is sent.
    EXPECT_EQ(counts(*own.finishes[0]), (std::vector<std::int64_t>{1, 0, 0, 0, 0}));
    EXPECT_THAT(own.events, ElementsAre("finish"));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_NE(fs::symlink_status(path + ".xml").type(), fs::file_type::not_found);
    EXPECT_TRUE(log.contains(spdlog::level::info, "Side file is not a plain file, left in place: " + path + ".xml"));
    // The link's target must survive. The file is first written by kind 1, so for kind 0 the
    // second half of the condition applies.
    EXPECT_TRUE(fs::exists(dir / "elsewhere.xml") || kind != 1);
    originals.erase(path);
  }
}

TEST_F(ManagerTest, ARecorderSwappedInBeforeTheDeletionKeepsItsRecording) {
  if (!testing::fileSystemAvailable(testing::FileSystem::kExt4)) GTEST_SKIP() << "loop mounts need root and mkfs";
  ASSERT_TRUE(enterOwnMountNamespace());
  testing::TempDir first, second;
  testing::DssHeader header;
  // Both recorders hold DSS_FLDA/DICT0001.DSS, and the two files differ only in the byte their
  // audio is filled with. By path and size they look the same.
  header.audioByte = 'A';
  const std::string bytesA = testing::makeDss(header);
  header.audioByte = 'B';
  const std::string bytesB = testing::makeDss(header);
  fs::create_directories(first / "DSS_FLDA");
  fs::create_directories(second / "DSS_FLDA");
  testing::writeFile(first / "DSS_FLDA/DICT0001.DSS", bytesA);
  testing::writeFile(second / "DSS_FLDA/DICT0001.DSS", bytesB);
  const std::string mountPoint = dir / "media/RECORDER";
  fs::create_directories(mountPoint);
  auto recorderA =
      testing::ScopedMount::image(testing::FileSystem::kExt4, first.path(), dir / "a.img", mountPoint, false);
  ASSERT_TRUE(recorderA.mounted()) << recorderA.error();
  // Stays empty until the hook mounts the second recorder during the job. It is declared before
  // the manager, so the manager ends first and the mount goes after it.
  std::optional<testing::ScopedMount> recorderB;

  SeamManager jobs(listener, main, localizer);
  jobs.beforeDeletion = [&](const std::string&) {
    // A is pulled out and the desktop lets go of it; B is plugged in and mounted at the same place.
    ASSERT_TRUE(recorderA.pull());
    ASSERT_TRUE(recorderA.detach());
    recorderB.emplace(
        testing::ScopedMount::image(testing::FileSystem::kExt4, second.path(), dir / "b.img", mountPoint, false));
    ASSERT_TRUE(recorderB->mounted()) << recorderB->error();
  };
  // The job reports to the fixture's listener but is started by another manager, so it is counted
  // by hand.
  ++started;
  jobs.start({mountPoint}, testing::jobOptions(settings, downloads, true));
  ASSERT_TRUE(main.runUntil([&] { return !listener.finishes.empty(); }));
  jobs.waitForJobsToEnd();
  ASSERT_TRUE(listener.finishes[0].has_value());
  EXPECT_EQ(counts(*listener.finishes[0]), (std::vector<std::int64_t>{0, 0, 1, 0, 0}));
  // Also proves that the hook got as far as the swap; an ASSERT inside the hook leaves only the
  // hook, not the test.
  ASSERT_TRUE(recorderB);
  // The file now standing at the original's path is another recording. Deleting by path would have
  // lost it, as only A's was ever copied.
  EXPECT_EQ(testing::readFile(mountPoint + "/DSS_FLDA/DICT0001.DSS"), bytesB);
  EXPECT_EQ(withoutStatus(testing::readFile(downloads + "/DSS_FLDA/DICT0001.DSS")), withoutStatus(bytesA));
}

TEST_F(ManagerTest, AFolderThatCannotBeReadIsToldAndCounted) {
  if (!testing::fileSystemAvailable(testing::FileSystem::kExt4)) GTEST_SKIP() << "loop mounts need root and mkfs";
  ASSERT_TRUE(enterOwnMountNamespace());
  testing::TempDir content;
  for (const char* name : {"ROOT.DSS", "DSS_FLDA/A.DSS", "DSS_FLDB/B.DSS"}) {
    // Cuts the file name off at the last slash, so "DSS_FLDA/A.DSS" gives the folder DSS_FLDA and
    // ROOT.DSS the content folder itself.
    fs::create_directories((content / name).substr(0, (content / name).rfind('/')));
    testing::writeFile(content / name, testing::makeDss({}));
  }
  const std::string mountPoint = dir / "media/RECORDER";
  fs::create_directories(mountPoint);
  for (const bool beforeTheJob : {true, false}) {
    SCOPED_TRACE(beforeTheJob ? "dead before the job" : "pulled after the first file");
    auto recorder =
        testing::ScopedMount::image(testing::FileSystem::kExt4, content.path(), dir / "rec.img", mountPoint, false);
    ASSERT_TRUE(recorder.mounted()) << recorder.error();
    if (beforeTheJob) {
      ASSERT_TRUE(recorder.pull());
    }
    Progress pulling;
    pulling.hook = [&](std::int64_t filesDone, const std::string&) {
      // Pulled when the first file is done, which is ROOT.DSS: both failures below are of files in
      // the subfolders.
      if (filesDone == 1 && !beforeTheJob) recorder.pull();
    };
    testing::TempDir out;
    Listener own(main);
    DownloadManager jobs(own, main, localizer, &pulling);
    jobs.start({mountPoint}, testing::jobOptions(settings, out.path(), false));
    ASSERT_TRUE(main.runUntil([&] { return !own.finishes.empty(); }));
    jobs.waitForJobsToEnd();
    ASSERT_TRUE(own.finishes[0].has_value());
    const auto& result = *own.finishes[0];
    if (beforeTheJob) {
      // A root that cannot be listed yields no file to count; it shows up in unreadableCount and
      // in one message instead.
      EXPECT_EQ(total(result), 0);
      EXPECT_EQ(result.unreadableCount, 1);
      EXPECT_THAT(own.events, ElementsAre("error: " + mountPoint + " could not be read.", "finish"));
    } else {
      // Every folder was listed before the first copy: what was copied before the pull is downloaded, and each
      // file after it is told as failed.
      EXPECT_EQ(result.copiedCount, 1);
      EXPECT_EQ(result.errorCount, 2);
      EXPECT_EQ(result.unreadableCount, 0);
      ASSERT_THAT(own.events, SizeIs(3));
      // The two subfolders come in the recorder's own order, so the two messages are compared
      // without regard to theirs.
      EXPECT_THAT(std::vector<std::string>(own.events.begin(), own.events.begin() + 2),
                  UnorderedElementsAre("error: DSS_FLDA/A.DSS could not be downloaded.",
                                       "error: DSS_FLDB/B.DSS could not be downloaded."));
      EXPECT_EQ(own.events.back(), "finish");
    }
    EXPECT_TRUE(recorder.unmount() || recorder.detach());
  }
}

TEST_F(ManagerTest, TemporariesOfKilledCopiesAreRemovedAndNothingElse) {
  if (!testing::fileSystemAvailable(testing::FileSystem::kFat32)) GTEST_SKIP() << "FAT32 needs root and fusefat";
  ASSERT_TRUE(enterOwnMountNamespace());
  testing::TempDir empty;
  const std::string out = dir / "fat";
  fs::create_directories(out);
  auto fat = testing::ScopedMount::image(testing::FileSystem::kFat32, empty.path(), dir / "fat.img", out, false);
  ASSERT_TRUE(fat.mounted()) << fat.error();
  testing::DssHeader header;
  header.audioBytes = 256 * 1024;
  const auto path = dictation(recorder + "/DICT0001.DSS", header);

  // A copy killed half-way, as by kill -9: FAT has no unnamed files, so it leaves its hidden temporary.
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    FileCopier::Options options;
    // The child kills itself at the first bytes reported. SIGKILL runs no clean-up, so the
    // temporary stays as it would after a real kill.
    options.onBytesCopied = [](std::int64_t) { ::kill(::getpid(), SIGKILL); };
    FileCopier::copyFile(path, out + "/DICT0001.DSS", options);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(writer, &status, 0), writer);
  // If the copy had run to its end, the child would have left by _exit(0) and this would fail, so
  // the leftover below is known to come from the kill.
  ASSERT_TRUE(WIFSIGNALED(status));
  const auto leftByKill = testing::entriesOf(out);
  ASSERT_THAT(leftByKill, SizeIs(1));
  ASSERT_EQ(leftByKill[0].rfind(".DICT0001.DSS.lunvik-", 0), 0u);

  testing::writeFile(out + "/.DICT0003.DSS.lunvik-fedcba9876543210", "stale");
  // A copy in progress elsewhere holds its temporary.
  const std::string held = out + "/.DICT0002.DSS.lunvik-0123456789abcdef";
  testing::writeFile(held, "being written");
  // An flock belongs to the opened file, not to the process. The job opens the temporary anew and
  // so finds it locked, although this same process holds the lock.
  const int holder = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  // Each name breaks one rule of the pattern: letters that are no hexadecimal digits, too few
  // digits, capital digits, no leading dot, and 17 digits in place of 16.
  const std::vector<std::string> lookAlikes = {".x.lunvik-zz", ".x.lunvik-0123", ".x.lunvik-0123456789ABCDEF",
                                               "x.lunvik-0123456789abcdef", ".x.lunvik-0123456789abcdef0"};
  for (const auto& name : lookAlikes) testing::writeFile(out + "/" + name, "not ours");
  // Fits the pattern completely but is a folder, so it stays too.
  fs::create_directory(out + "/.y.lunvik-0123456789abcdef");

  startAll({recorder}, false, out);
  const auto result = waitForFinishes();
  ::close(holder);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->copiedCount, 1);
  // Gone are the killed copy's temporary and the stale one of DICT0003. Sorting is needed because
  // the expected names are put together from two lists, while the folder's entries come in order.
  std::vector<std::string> expected = lookAlikes;
  expected.insert(expected.end(),
                  {".DICT0002.DSS.lunvik-0123456789abcdef", ".y.lunvik-0123456789abcdef", "DICT0001.DSS"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(testing::entriesOf(out), expected);
}

// A power cut replayed on a real disk: the download folder's image is copied as it stands once the journal holds a
// copy's name (the journal commits every few seconds by itself; a flush of any other file commits it at once)
// while its data may still wait in memory. The rerun finds each recording whole, or copies it again.
TEST_F(ManagerTest, AKeptCopySurvivesAPowerCutWholeOrNotAtAll) {
  if (!testing::fileSystemAvailable(testing::FileSystem::kExt4)) GTEST_SKIP() << "loop mounts need root and mkfs";
  ASSERT_TRUE(enterOwnMountNamespace());
  fs::create_directories(dir / "empty");
  auto disk =
      testing::ScopedMount::image(testing::FileSystem::kExt4, dir / "empty", dir / "disk.img", downloads, false);
  ASSERT_TRUE(disk.mounted()) << disk.error();
  for (int i = 0; i < 3; ++i) {
    testing::DssHeader header;
    header.audioBytes = 200 * 1024;
    dictation(recorder + "/DICT000" + std::to_string(i) + ".DSS", header, 1'700'000'000 + i);
  }
  // Nothing is deleted here, so that every original is there to be downloaded again after the cut.
  startAll({recorder}, false);
  const auto first = waitForFinishes();
  ASSERT_TRUE(first);
  EXPECT_THAT(counts(*first), ElementsAre(3, 0, 0, 0, 0));
  {
    const int other = ::open((downloads + "/other").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(other, 0);
    EXPECT_EQ(::write(other, "x", 1), 1);
    // Commits the journal and with it the names of the three copies, which is the moment at which
    // names could be on the disk without their data.
    EXPECT_EQ(::fsync(other), 0);
    ::close(other);
  }
  // The image is copied while still mounted, so whatever waits in memory is not in the copy, just
  // as after a cut. Mounting the copy then replays its journal.
  fs::copy_file(dir / "disk.img", dir / "cut.img");
  const std::string afterCut = dir / "after-cut";
  fs::create_directories(afterCut);
  auto cut = testing::ScopedMount::existingImage(testing::FileSystem::kExt4, dir / "cut.img", afterCut, false);
  ASSERT_TRUE(cut.mounted()) << cut.error();

  startAll({recorder}, false, afterCut);
  // The counts are left unchecked, since it depends on what had reached the image whether a file
  // is a duplicate or is copied again.
  waitForFinishes(2);
  for (const auto& [path, bytes] : originals) {
    const std::string copy = afterCut + "/" + fs::path(path).filename().string();
    // Compared inside EXPECT_TRUE so that a failure prints the two sizes and not 200 KiB of audio.
    EXPECT_TRUE(withoutStatus(testing::readFile(copy)) == withoutStatus(bytes))
        << copy << " holds " << fs::file_size(copy) << " bytes of " << bytes.size();
  }
}

// The download folder's own disk is unmounted lazily while a deleting job runs: its path then names the empty
// folder beneath. Nothing is copied there, no original goes whose copy is not on that disk, and the job says why.
TEST_F(ManagerTest, ADownloadDiskRemovedMidJobStopsItAndKeepsEveryOriginalAfter) {
  if (!testing::isRoot()) GTEST_SKIP() << "mounting a tmpfs needs root";
  ASSERT_TRUE(enterOwnMountNamespace());
  auto disk = testing::ScopedMount::tmpfs("download-disk", downloads);
  ASSERT_TRUE(disk.mounted()) << disk.error();
  for (int i = 0; i < 12; ++i) {
    // Pads the number to two digits, giving DICT0003 and DICT0011, so the files come in number
    // order.
    const std::string name = recorder + "/DICT00" + (i < 10 ? "0" : "") + std::to_string(i) + ".DSS";
    dictation(name);
    testing::writeFile(name + ".xml", "<side/>");
  }
  progress.hook = [&](std::int64_t filesDone, const std::string&) {
    // Detaches after four files, and only once: after that the mount is gone and the condition is
    // false.
    if (filesDone == 4 && disk.mounted()) {
      EXPECT_TRUE(disk.detach());
    }
  };
  startAll({recorder}, true);
  const auto result = waitForFinishes();
  ASSERT_TRUE(result);
  // The four files already copied went away with the disk, so they do not count as copied and
  // their originals must stay.
  EXPECT_EQ(result->copiedCount, 0);
  // One message for the whole job, not one for each of the twelve files.
  EXPECT_THAT(errorEvents(), ElementsAre("error: The download disk was removed."));
  for (const auto& [path, bytes] : originals) {
    EXPECT_TRUE(fs::exists(path) && testing::readFile(path) == bytes) << path;
    EXPECT_TRUE(fs::exists(path + ".xml")) << path;
  }
  EXPECT_THAT(testing::entriesOf(downloads), IsEmpty());
}

// Six docks of 140 dictations with side files, all deleting, under a desktop session's usual soft limit: each job
// holds what its waiting files need, and all of them wait together at their first flush.
TEST_F(ManagerTest, SixRecordersAtOnceUnderTheUsualDescriptorLimitLoseNoFile) {
  constexpr int kRecorders = 6;
  constexpr int kFiles = 140;
  struct rlimit limit {};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
  if (limit.rlim_max < 1024) GTEST_SKIP() << "the hard limit is below 1024";
  std::optional<testing::SmallTmpfs> memory;
  // Flushes on a disk would make this slow; a tmpfs flushes nothing.
  if (testing::isRoot() && enterOwnMountNamespace()) memory.emplace(dir / "memory", "64m");
  if (memory && memory->mounted()) downloads = memory->path();

  class GatheringManager final : public DownloadManager {
   public:
    using DownloadManager::DownloadManager;
    // A job is there once it flushes for the first time, or has gone through all its files.
    void arrive(const std::string& job) {
      std::lock_guard lock(mutex_);
      arrived_.insert(job);
      changed_.notify_all();
    }

   protected:
    std::optional<PlatformError> makeDurable(const std::string& copyPath, const std::string& root,
                                             FileCopier::DurableFolders& durable) override {
      // One flag for each thread, so a thread waits at its first flush only and later flushes go
      // straight through.
      thread_local bool gathered = false;
      if (!gathered) {
        gathered = true;
        // The name of a job is the folder of its files: a copy at .../r3/DICT0001.DSS gives "r3",
        // and the hook finds the same name from the recorder's side.
        const std::string job = fs::path(copyPath).parent_path().filename().string();
        arrive(job);
        std::unique_lock lock(mutex_);
        // Bounded only so that a broken build fails instead of hanging.
        changed_.wait_for(lock, std::chrono::seconds(60), [&] { return arrived_.size() >= kRecorders; });
      }
      return DownloadManager::makeDurable(copyPath, root, durable);
    }

   private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::set<std::string> arrived_;
  };
  // Takes the fixture's place so that startAll and TearDown work with it. The reference is kept
  // because the fixture knows it only as a DownloadManager, without arrive.
  auto gathering = std::make_unique<GatheringManager>(listener, main, localizer, &progress);
  GatheringManager& jobs = *gathering;
  manager = std::move(gathering);
  progress.hook = [&](std::int64_t filesDone, const std::string& currentFile) {
    // A job that goes through all its files before its first flush arrives here. Without this, the
    // others could wait for one that has not flushed yet.
    if (filesDone == kFiles) jobs.arrive(fs::path(currentFile).parent_path().filename().string());
  };

  for (int r = 0; r < kRecorders; ++r) {
    for (int i = 0; i < kFiles; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "/DICT%04d.DSS", i);
      const std::string path = dir / ("docks/r" + std::to_string(r)) + name;
      dictation(path);
      testing::writeFile(path + ".xml", "<side/>");
    }
    // A job needs its destination to exist, or it ends with a message and no record.
    fs::create_directories(downloads + "/r" + std::to_string(r));
  }
  const rlim_t hard = limit.rlim_max;
  // 840 dictations and 840 side files stand against 1024 descriptors for the whole process. The
  // limit is lowered after the files were written, just before the jobs start.
  limit.rlim_cur = 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
  for (int r = 0; r < kRecorders; ++r) {
    const std::string job = "r" + std::to_string(r);
    startAll({dir / ("docks/" + job)}, true, downloads + "/" + job);
  }
  waitForFinishes(kRecorders);
  limit.rlim_cur = hard;
  ::setrlimit(RLIMIT_NOFILE, &limit);
  EXPECT_THAT(errorEvents(), IsEmpty());
  for (const auto& finish : listener.finishes) {
    ASSERT_TRUE(finish);
    EXPECT_THAT(counts(*finish), ElementsAre(kFiles, 0, 0, 0, 0));
  }
  for (int r = 0; r < kRecorders; ++r)
    EXPECT_THAT(testing::entriesOf(dir / ("docks/r" + std::to_string(r))), IsEmpty());
  expectNothingLost();
}

// Binds a folder onto itself read-only, inside the test's own mount namespace.
bool bindReadOnly(const std::string& path) {
  // Two calls are needed because a plain bind ignores the read-only flag; the remount sets it.
  // Together with MS_BIND it applies to this mount alone and not to the whole file system.
  return ::mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
         ::mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

// Each failure is told by the call that failed, whichever step it was (making a recorder folder's or a keyword's
// subfolder, copying, deleting): never by a later call that merely finds a folder missing.
TEST_F(ManagerTest, EachFailureIsToldByTheCallThatFailedInEveryStep) {
  if (!testing::isRoot()) GTEST_SKIP() << "read-only binds and tmpfs mounts need root";
  ASSERT_TRUE(enterOwnMountNamespace());
  // The state of the folders when the job starts: the download folder read-only, without room or
  // missing, or the recorder read-only, where the copy succeeds and only the deletion fails.
  enum class Folder { kReadOnly, kFull, kMissing, kReadOnlyRecorder };
  struct Case {
    const char* name;
    Folder folder;
    std::string file;  // below the recorder
    bool keywordSubfolder;
    std::vector<std::string> causes;
    std::vector<std::string> errors;
  };
  const std::string readOnly = "Read-only file system -> DOWNLOAD_CAUSE_READ_ONLY_DOWNLOAD_FOLDER";
  const std::string full = "No space left on device -> disk full";
  const std::vector<Case> cases = {
      {"read-only, flat", Folder::kReadOnly, "A.DSS", false, {"copy A.DSS: " + readOnly}, {"A.DSS"}},
      {"read-only, recorder folder",
       Folder::kReadOnly,
       "DSS_FLDA/A.DSS",
       false,
       {"copy A.DSS: " + readOnly},
       {"DSS_FLDA/A.DSS"}},
      {"read-only, keyword", Folder::kReadOnly, "A.DSS", true, {"copy A.DSS: " + readOnly}, {"A.DSS"}},
      {"read-only, recorder folder and keyword",
       Folder::kReadOnly,
       "DSS_FLDB/A.DSS",
       true,
       {"copy A.DSS: " + readOnly},
       {"DSS_FLDB/A.DSS"}},
      {"full, flat", Folder::kFull, "A.DSS", false, {"copy A.DSS: " + full}, {"A.DSS"}},
      {"full, recorder folder", Folder::kFull, "DSS_FLDA/A.DSS", false, {"copy A.DSS: " + full}, {"DSS_FLDA/A.DSS"}},
      {"full, keyword", Folder::kFull, "A.DSS", true, {"copy A.DSS: " + full}, {"A.DSS"}},
      {"missing, flat", Folder::kMissing, "A.DSS", false, {}, {}},
      {"missing, recorder folder", Folder::kMissing, "DSS_FLDA/A.DSS", false, {}, {}},
      {"read-only recorder, flat",
       Folder::kReadOnlyRecorder,
       "A.DSS",
       false,
       {"remove original A.DSS: Read-only file system -> DOWNLOAD_CAUSE_READ_ONLY_RECORDER"},
       {}},
      {"read-only recorder, recorder folder",
       Folder::kReadOnlyRecorder,
       "DSS_FLDA/A.DSS",
       false,
       {"remove original A.DSS: Read-only file system -> DOWNLOAD_CAUSE_READ_ONLY_RECORDER"},
       {}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    // The fixture is used again for each case, so its records and the count of started jobs go
    // back to zero together; otherwise waitForFinishes would return at once with an old finish.
    listener.events.clear();
    listener.causes.clear();
    listener.finishes.clear();
    originals.clear();
    started = 0;
    // Folders of its own for each case, since the mounts are laid over them. The dictation is
    // written before the recorder becomes read-only.
    const std::string source = dir / ("recorder" + std::to_string(i));
    downloads = dir / ("downloads" + std::to_string(i));
    fs::create_directories(downloads);
    testing::DssHeader header;
    header.keywords[0] = "Letters";
    dictation(source + "/" + c.file, header);
    settings.setBool(settings::kCreateKeywordSubfolders, c.keywordSubfolder);
    settings.setValue(settings::kKeywordForSubfolderCreation, "Author (Keyword1)");
    switch (c.folder) {
      case Folder::kReadOnly:
        ASSERT_TRUE(bindReadOnly(downloads));
        break;
      case Folder::kFull:
        // Room for no entry at all: making a folder fails as a copy does.
        ASSERT_EQ(::mount("tmpfs", downloads.c_str(), "tmpfs", 0, "size=64k,nr_inodes=1"), 0);
        break;
      case Folder::kMissing:
        fs::remove(downloads);
        break;
      case Folder::kReadOnlyRecorder:
        ASSERT_TRUE(bindReadOnly(source));
        break;
    }
    startAll({source}, true);
    const auto result = waitForFinishes();
    // Where subfolders are involved the cause is still that of the copy step: the error from
    // making the folder is passed on, not the "No such file" that a copy into a missing folder
    // would give.
    EXPECT_THAT(listener.causes, ElementsAreArray(c.causes));
    std::vector<std::string> errors;
    for (const auto& file : c.errors) errors.push_back("error: " + file + " could not be downloaded.");
    if (c.folder == Folder::kMissing) errors.push_back("error: The download folder is missing.");
    if (c.folder == Folder::kReadOnlyRecorder)
      errors.push_back("error: " + c.file + " was downloaded but stays on the recorder.");
    EXPECT_THAT(errorEvents(), ElementsAreArray(errors));
    // A missing download folder ends the job without a record, so there is no error count to look
    // at, and no folder for expectNothingLost to walk through.
    if (c.folder != Folder::kMissing) {
      ASSERT_TRUE(result.has_value());
      EXPECT_EQ(result->errorCount, 1);
    }
    if (c.folder != Folder::kMissing) expectNothingLost();
    // Comes after the checks because the copies are seen only through the mount. MNT_DETACH lets
    // go of the mount even if something still holds it open.
    if (c.folder != Folder::kMissing)
      ::umount2((c.folder == Folder::kReadOnlyRecorder ? source : downloads).c_str(), MNT_DETACH);
  }
}

}  // namespace
}  // namespace lunvik
