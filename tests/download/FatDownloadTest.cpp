// The engine against the file systems of real recorders and memory cards: a FAT32 download folder, which has no
// unnamed files, no hard links, no permissions, times of 2 seconds and names that ignore letter case, and FAT32
// recorders. Needs root (loop devices, FUSE); the whole program runs in a mount namespace of its own.

#include <sched.h>
#include <sys/mount.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DownloadTestSupport.h"
#include "JobOptions.h"
#include "RecordingListener.h"
#include "common/ILocalizer.h"
#include "common/MemorySettings.h"
#include "common/SettingsKeys.h"
#include "download/DownloadManager.h"
#include "download/SpeechFileDownloader.h"
#include "files/FileCopier.h"
#include "support/FakeMainThread.h"
#include "support/ScopedMount.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using testing::FileSystem;
using ::testing::IsEmpty;

using Listener = testing::RecordingListener;
using testing::KeyLocalizer;

// Before the real flush, checks that the original is still there and its copy complete.
class WatchedManager final : public DownloadManager {
 public:
  using DownloadManager::DownloadManager;
  std::function<void(const std::string& copyPath)> beforeDurable;

 protected:
  std::optional<PlatformError> makeDurable(const std::string& copyPath, const std::string& root,
                                           FileCopier::DurableFolders& durable) override {
    if (beforeDurable) beforeDurable(copyPath);
    return DownloadManager::makeDurable(copyPath, root, durable);
  }
};

void dropCaches() {
  if (std::FILE* caches = std::fopen("/proc/sys/vm/drop_caches", "w")) {
    std::fputs("2", caches);
    std::fclose(caches);
  }
}

std::vector<std::int64_t> counts(const JobResult& r) {
  return {r.copiedCount, r.duplicateCount, r.errorCount, r.renamedCount, r.skippedCount};
}

std::string withoutStatus(std::string bytes) {
  if (bytes.size() >= 38) bytes[36] = bytes[37] = 0;
  return bytes;
}

// Once for the whole program, while it has one thread: later jobs leave copy threads behind.
bool enterOwnMountNamespace() {
  return ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

struct FatDownloadTest : ::testing::Test {
  testing::TempDir dir;
  testing::FakeMainThread main;
  MemorySettings settings;
  KeyLocalizer localizer;
  std::string downloads = dir / "downloads";
  std::optional<testing::ScopedMount> downloadFolder;
  std::map<std::string, std::string> originals;  // name below the recorder -> bytes

  void SetUp() override {
    if (!testing::fileSystemAvailable(FileSystem::kFat32)) GTEST_SKIP() << "needs root, mkfs.vfat and fusefat";
    static const bool ownNamespace = enterOwnMountNamespace();
    ASSERT_TRUE(ownNamespace);
    settings.registerDefaults(settings::defaultSettings(dir / "Documents"));
    fs::create_directories(dir / "empty");
    fs::create_directories(downloads);
    downloadFolder.emplace(
        testing::ScopedMount::image(FileSystem::kFat32, dir / "empty", dir / "downloads.img", downloads, false));
    ASSERT_TRUE(downloadFolder->mounted()) << downloadFolder->error();
  }

  // A dictation of its own bytes, at an odd second that FAT cannot keep.
  void dictation(const std::string& folder, const std::string& name, std::int64_t seconds = 1'700'000'001,
                 std::int64_t nanoseconds = 123'456'789) {
    fs::create_directories(fs::path(folder + "/" + name).parent_path());
    testing::DssHeader header;
    header.status = 0x0008;
    header.audioBytes = 70'000;
    header.audioByte = static_cast<char>('A' + originals.size());
    const std::string bytes = testing::makeDss(header);
    testing::writeFile(folder + "/" + name, bytes);
    testing::setModificationTime(folder + "/" + name, seconds, nanoseconds);
    originals[name] = bytes;
  }

  JobResult download(DownloadManager& manager, Listener& listener, const std::string& recorder, bool deleteAfter) {
    manager.start({recorder}, testing::jobOptions(settings, downloads, deleteAfter));
    EXPECT_TRUE(main.runUntil([&] { return listener.finished; }));
    manager.waitForJobsToEnd();
    return listener.result.value_or(JobResult{});
  }

  JobResult download(const std::string& recorder, bool deleteAfter) {
    Listener listener;
    DownloadManager manager(listener, main, localizer);
    const auto result = download(manager, listener, recorder, deleteAfter);
    EXPECT_THAT(listener.errors, IsEmpty());
    return result;
  }

  // The FAT32 download folder, or an exFAT one mounted into holder; empty when exFAT cannot be had here.
  std::string downloadFolderOn(FileSystem fileSystem, std::optional<testing::ScopedMount>& holder) {
    if (fileSystem == FileSystem::kFat32) return downloads;
    if (!testing::fileSystemAvailable(fileSystem)) return {};
    const std::string folder = dir / "exfat";
    fs::create_directories(folder);
    fs::create_directories(dir / "empty");
    holder.emplace(testing::ScopedMount::image(fileSystem, dir / "empty", dir / "exfat.img", folder, false));
    EXPECT_TRUE(holder->mounted()) << holder->error();
    return holder->mounted() ? folder : std::string();
  }

  // Nothing hidden or partial: every entry of the download folder is a folder or a whole copy of an original.
  void expectOnlyWholeCopies(const std::string& folder = {}) {
    std::set<std::string> known;
    for (const auto& [name, bytes] : originals) known.insert(withoutStatus(bytes));
    for (const auto& entry : fs::recursive_directory_iterator(folder.empty() ? downloads : folder)) {
      EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
      if (entry.is_directory()) continue;
      EXPECT_EQ(known.count(withoutStatus(testing::readFile(entry.path()))), 1u) << entry.path();
    }
  }
};

// A FUSE file system may report a failed write only when the file is closed: copies into it are flushed before
// they are named. A local one reports at once, and is spared the extra calls.
TEST_F(FatDownloadTest, OnlyADownloadFolderOnFuseIsFlushedByClose) {
  EXPECT_TRUE(FileCopier::reportsLateWriteErrors(downloads));
  EXPECT_FALSE(FileCopier::reportsLateWriteErrors(dir / "empty"));
}

TEST_F(FatDownloadTest, AFatRecorderIsCopiedWholeWithItsDatesAndKnownAgain) {
  for (const char* name : {"A.DSS", "DSS_FLDA/B.DSS", "DSS_FLDB/C.DSS"}) dictation(dir / "tree", name);
  testing::writeFile(dir / "tree/A.DSS.xml", "<dictation/>");
  fs::create_directories(dir / "recorder");
  const auto recorder =
      testing::ScopedMount::image(FileSystem::kFat32, dir / "tree", dir / "recorder.img", dir / "recorder", false);
  ASSERT_TRUE(recorder.mounted()) << recorder.error();

  EXPECT_THAT(counts(download(dir / "recorder", false)), ElementsAre(3, 0, 0, 0, 0));
  EXPECT_THAT(testing::treeOf(downloads),
              ElementsAre("A.DSS", "DSS_FLDA", "DSS_FLDA/B.DSS", "DSS_FLDB", "DSS_FLDB/C.DSS"));
  for (const auto& [name, bytes] : originals) {
    SCOPED_TRACE(name);
    const std::string copy = downloads + "/" + name;
    EXPECT_EQ(testing::statusWordOf(testing::readFile(copy)), 0x0000);
    // The date the recorder gives is the one the copy keeps: it tells the next run that the file is there.
    EXPECT_EQ(testing::modificationTimeOf(copy), testing::modificationTimeOf(dir / "recorder/" + name));
  }
  expectOnlyWholeCopies();

  EXPECT_THAT(counts(download(dir / "recorder", false)), ElementsAre(0, 3, 0, 0, 0));
  EXPECT_EQ(testing::treeOf(downloads).size(), 5u);
}

// Side files go with their dictations: one spelled in other letters (FAT finds it under any), and one that came
// after the folder was listed.
TEST_F(FatDownloadTest, AFatRecorderIsEmptiedOnlyAfterEachCopyIsWholeAndDurable) {
  for (const char* name : {"A.DSS", "C.DSS", "DSS_FLDA/B.DSS"}) dictation(dir / "tree", name);
  testing::writeFile(dir / "tree/A.DSS.xml", "<dictation/>");
  testing::writeFile(dir / "tree/DSS_FLDA/B.DSS.XML", "<dictation/>");
  fs::create_directories(dir / "recorder");
  const auto recorder =
      testing::ScopedMount::image(FileSystem::kFat32, dir / "tree", dir / "recorder.img", dir / "recorder", false);
  ASSERT_TRUE(recorder.mounted()) << recorder.error();

  Listener listener;
  WatchedManager manager(listener, main, localizer);
  std::vector<std::string> flushed;
  manager.beforeDurable = [&](const std::string& copyPath) {
    const std::string name = fs::relative(copyPath, downloads).string();
    flushed.push_back(name);
    EXPECT_TRUE(fs::exists(dir / "recorder/" + name)) << name;
    EXPECT_EQ(withoutStatus(testing::readFile(copyPath)), withoutStatus(originals[name])) << name;
    if (flushed.size() == 1) testing::writeFile(dir / "recorder/C.DSS.xml", "<late/>");
    // The kernel forgets entries nobody holds, as it does under memory pressure; fusefat then numbers them anew.
    dropCaches();
  };
  EXPECT_THAT(counts(download(manager, listener, dir / "recorder", true)), ElementsAre(3, 0, 0, 0, 0));
  EXPECT_THAT(listener.errors, IsEmpty());
  EXPECT_EQ(flushed.size(), 2u);
  EXPECT_THAT(testing::treeOf(dir / "recorder"), ElementsAre("DSS_FLDA"));
  EXPECT_THAT(testing::treeOf(downloads), ElementsAre("A.DSS", "C.DSS", "DSS_FLDA", "DSS_FLDA/B.DSS"));
  expectOnlyWholeCopies();
}

TEST_F(FatDownloadTest, NamesThatDifferOnlyInCaseBothSurvive) {
  // A recorder that tells letter case apart (ext4 here) holds two recordings a FAT folder cannot name apart. Dates
  // that FAT keeps as they are make the first copy look like the second file.
  for (const std::int64_t second : {1'700'000'000, 1'700'000'002}) {
    SCOPED_TRACE(second == 1'700'000'000 ? "same date" : "other date");
    originals.clear();
    for (const auto& entry : fs::directory_iterator(downloads)) fs::remove_all(entry.path());
    const std::string recorder = dir / ("case" + std::to_string(second));
    dictation(recorder, "DICT0001.DSS", 1'700'000'000, 0);
    dictation(recorder, "dict0001.dss", second, 0);

    const auto result = download(recorder, true);
    EXPECT_THAT(counts(result), ElementsAre(1, 0, 0, 1, 0));
    EXPECT_EQ(testing::entriesOf(downloads).size(), 2u);
    expectOnlyWholeCopies();
    std::set<std::string> copies;
    for (const auto& entry : fs::directory_iterator(downloads))
      copies.insert(withoutStatus(testing::readFile(entry.path())));
    for (const auto& [name, bytes] : originals) {
      EXPECT_TRUE(copies.count(withoutStatus(bytes)) == 1 || testing::readFile(recorder + "/" + name) == bytes) << name;
    }
  }
}

// Names a Linux recorder may hold but FAT refuses (fusefat says "not permitted" of them): each is told as a name the
// download folder does not allow.
TEST_F(FatDownloadTest, ANameFatRefusesIsToldAsNotAllowed) {
  for (const std::string name : {"WHAT?.DSS", "A:B.DSS"}) {
    SCOPED_TRACE(name);
    testing::TempDir recorder;
    dictation(recorder.path(), name);
    Listener listener;
    DownloadManager manager(listener, main, localizer);
    EXPECT_THAT(counts(download(manager, listener, recorder.path(), true)), ElementsAre(0, 0, 1, 0, 0));
    EXPECT_THAT(listener.errors, ElementsAre("DOWNLOAD_ERROR_COPY_ERROR_@"));
    EXPECT_THAT(listener.causes, ElementsAre("DOWNLOAD_CAUSE_NAME_NOT_ALLOWED"));
    EXPECT_TRUE(fs::exists(recorder / name));
    originals.erase(name);
  }
  EXPECT_THAT(testing::treeOf(downloads), IsEmpty());
}

// A recorder that keeps dates to the nanosecond (ext4 here) into folders that keep them to 2 seconds (FAT32) and to
// 10 milliseconds (exFAT): the next plug-in finds every copy already there, under its own name only.
TEST_F(FatDownloadTest, ACopyWhoseDateTheFolderCoarsenedIsKnownAgain) {
  for (const FileSystem fileSystem : {FileSystem::kFat32, FileSystem::kExfat}) {
    SCOPED_TRACE(testing::fileSystemName(fileSystem));
    std::optional<testing::ScopedMount> exfat;
    const std::string folder = downloadFolderOn(fileSystem, exfat);
    if (folder.empty()) continue;
    const std::string recorder = dir / ("fine-" + std::string(testing::fileSystemName(fileSystem)));
    dictation(recorder, "A.DSS", 1'700'000'001, 123'456'789);
    dictation(recorder, "DSS_FLDA/B.DSS", 1'700'000'003, 999'999'999);
    for (const bool again : {false, true}) {
      Listener listener;
      DownloadManager manager(listener, main, localizer);
      manager.start({recorder}, testing::jobOptions(settings, folder, false));
      ASSERT_TRUE(main.runUntil([&] { return listener.finished; }));
      manager.waitForJobsToEnd();
      ASSERT_TRUE(listener.result);
      EXPECT_THAT(counts(*listener.result), again ? ElementsAre(0, 2, 0, 0, 0) : ElementsAre(2, 0, 0, 0, 0));
    }
    EXPECT_THAT(testing::treeOf(folder), ElementsAre("A.DSS", "DSS_FLDA", "DSS_FLDA/B.DSS"));
  }
}

// lunvik-download killed (SIGKILL from strace at a chosen system call) while it names a copy the only way a FAT
// folder allows: at the rename over the empty placeholder that reserved the name, and at the date put back after it.
// The rerun leaves one whole copy under the dictation's name, with the recorder's date, and no second one.
TEST_F(FatDownloadTest, ACopyKilledWhileItIsNamedIsOneWholeCopyAfterTheRerun) {
#ifndef LUNVIK_DOWNLOAD_PROGRAM
  GTEST_SKIP() << "built without lunvik-download";
#else
  if (testing::runProgram({"sh", "-c", "command -v strace >/dev/null"}) != 0) GTEST_SKIP() << "needs strace";
  struct Case {
    const char* killedAt;
    const char* injection;
  };
  const Case cases[] = {
      {"the rename over the placeholder", "inject=renameat:signal=KILL"},
      // The first sets the dates of the unnamed copy.
      {"the date put back", "inject=utimensat:signal=KILL:when=2"},
  };
  const std::string home = "HOME=" + (dir / "home");
  // The dictation's date as a FAT or exFAT folder keeps it.
  const auto keepsRecorderDate = [](const std::string& path) {
    const std::int64_t difference = testing::modificationTimeOf(path) - 1'700'000'001'123'456'789;
    return difference > -2'000'000'000 && difference < 2'000'000'000;
  };
  for (const FileSystem fileSystem : {FileSystem::kFat32, FileSystem::kExfat}) {
    SCOPED_TRACE(testing::fileSystemName(fileSystem));
    std::optional<testing::ScopedMount> exfat;
    const std::string downloads = downloadFolderOn(fileSystem, exfat);
    if (downloads.empty()) continue;
    for (const auto& c : cases) {
      SCOPED_TRACE(c.killedAt);
      for (const auto& entry : fs::directory_iterator(downloads)) fs::remove_all(entry.path());
      originals.clear();
      const std::string recorder = dir / "killed";
      fs::remove_all(recorder);
      dictation(recorder, "A.DSS");
      const std::string copy = downloads + "/A.DSS";
      EXPECT_NE(testing::runProgram({"env", home, "strace", "-f", "-qq", "-o", "/dev/null", "-e", c.injection,
                                     LUNVIK_DOWNLOAD_PROGRAM, "--quiet", "--mode", "all", "--to", downloads, recorder}),
                0);
      // The kill came where it was meant to: the name stands for something that is not yet the copy as it should be.
      // exfat-fuse keeps the date a renamed file had, so there the copy is already whole once renamed.
      ASSERT_TRUE(fs::exists(copy));
      if (fileSystem == FileSystem::kFat32) {
        EXPECT_TRUE(fs::file_size(copy) == 0 || !keepsRecorderDate(copy));
      }

      EXPECT_EQ(testing::runProgram(
                    {"env", home, LUNVIK_DOWNLOAD_PROGRAM, "--quiet", "--mode", "all", "--to", downloads, recorder}),
                0);
      EXPECT_THAT(testing::entriesOf(downloads), ElementsAre("A.DSS"));
      expectOnlyWholeCopies(downloads);
      EXPECT_TRUE(keepsRecorderDate(copy));
    }
  }
#endif
}

// Two jobs at once from one recorder into one FAT folder: each recording is copied once, the other job finds it
// there, whichever of them comes first.
TEST_F(FatDownloadTest, TwoJobsAtOnceIntoOneFatFolderCopyEachRecordingOnce) {
  const std::string recorder = dir / "recorder";
  for (int i = 0; i < 12; ++i)
    dictation(recorder, "DICT00" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".DSS");
  for (const FileSystem fileSystem : {FileSystem::kFat32, FileSystem::kExfat}) {
    SCOPED_TRACE(testing::fileSystemName(fileSystem));
    std::optional<testing::ScopedMount> exfat;
    const std::string folder = downloadFolderOn(fileSystem, exfat);
    if (folder.empty()) continue;
    Listener first;
    Listener second;
    DownloadManager a(first, main, localizer);
    DownloadManager b(second, main, localizer);
    a.start({recorder}, testing::jobOptions(settings, folder, false));
    b.start({recorder}, testing::jobOptions(settings, folder, false));
    ASSERT_TRUE(main.runUntil([&] { return first.finished && second.finished; }));
    a.waitForJobsToEnd();
    b.waitForJobsToEnd();
    ASSERT_TRUE(first.result && second.result);
    EXPECT_EQ(first.result->copiedCount + second.result->copiedCount, 12);
    EXPECT_EQ(first.result->duplicateCount + second.result->duplicateCount, 12);
    EXPECT_EQ(first.result->renamedCount + second.result->renamedCount, 0);
    EXPECT_EQ(first.result->errorCount + second.result->errorCount, 0);
    EXPECT_EQ(testing::entriesOf(folder).size(), 12u);
    expectOnlyWholeCopies(folder);
  }
}

}  // namespace
}  // namespace lunvik
