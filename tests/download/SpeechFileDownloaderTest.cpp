/*
 * Downloads single files between real temporary folders and checks the outcome, the path handed
 * back, the copy's bytes and modification time, and the log. The fixture writes its sources with
 * one fixed modification time, because a file standing at the same name counts as a duplicate or
 * as another file by that time. Rows of a table get an output folder of their own, so one row's
 * files can't steer the next row's choice of name. Later tests step into a running copy through
 * the progress callback, the pending copy or a second thread, and check that no existing file is
 * overwritten and no partial one stays.
 */
#include "download/SpeechFileDownloader.h"

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DownloadTestSupport.h"
#include "common/MemorySettings.h"
#include "common/SettingsKeys.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {
// The subfolder keyword a job takes from the settings.
std::optional<std::int32_t> subfolderOf(const ISettings& settings) {
  // Settings that yield no options fall back to default-constructed ones, so the read never
  // touches an empty optional.
  return DownloadOptions::fromSettings(settings).value_or(DownloadOptions{}).subfolderKeyword;
}
}  // namespace
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

constexpr std::int64_t kSourceSeconds = 1'600'000'000;
// The final 1 is a single nanosecond: a time rounded to microseconds becomes 250'000'000 and no
// longer equals the source's. The duplicate cases tell two files apart by exactly that step.
constexpr std::int64_t kSourceNanos = 250'000'001;

struct DownloaderTest : ::testing::Test {
  testing::TempDir dir;
  std::string source = dir / "src";
  std::string target = dir / "dst";
  MemorySettings settings;
  testing::LogCapture log;

  void SetUp() override {
    std::filesystem::create_directory(source);
    std::filesystem::create_directory(target);
    // Defaults go in first; a test that needs other values sets them afterwards, before it calls
    // subfolderOf.
    settings.registerDefaults(settings::defaultSettings(dir / "Documents"));
  }

  // A source dictation with the standard modification time.
  std::string writeSource(const std::string& name, const testing::DssHeader& header = {}) {
    const auto path = source + "/" + name;
    testing::writeFile(path, testing::makeDss(header));
    // Must follow the write, which would itself set the modification time to the present.
    testing::setModificationTime(path, kSourceSeconds, kSourceNanos);
    return path;
  }

  SpeechFile opened(const std::string& path) {
    SpeechFile file;
    file.openFile(path);
    return file;
  }

  bool logged(const std::string& line) const { return log.contains(line); }
};

// Keeps the default licence of DssHeader, which the tests count as a Norvane file. A short keyword
// list leaves the rest empty: {"Smith"} fills Keyword1 and makes Keyword2 "".
testing::DssHeader norvane(std::uint16_t status, std::array<std::string, 5> keywords = {}) {
  testing::DssHeader header;
  header.status = status;
  header.keywords = std::move(keywords);
  return header;
}

// The status equals that of the "not EOL" rows, so a copy in EOL mode can only come from the
// licence. "Letters" as Keyword2 would name a subfolder in a Norvane file, which shows that here
// it is ignored.
testing::DssHeader otherLicence(std::int32_t licence) {
  testing::DssHeader header;
  header.licenseId = licence;
  header.status = 0x0008;
  header.keywords = {"TEST", "Letters", "", "", ""};
  return header;
}

TEST_F(DownloaderTest, DownloadModesChooseTheFiles) {
  struct Case {
    const char* name;
    std::int32_t mode;
    std::optional<testing::DssHeader> header;  // none: an MP3 file without a dictation header
    FileOutcome outcome;
    std::string line;  // logged with the source path, when not empty
  };
  // The two status words are complements: 0x0008 has only bit 3 set and is not EOL, 0xFFF7 has
  // every other bit set and is EOL, so that one bit decides. Keyword1 is compared whole and
  // without regard to case: "TEST" matches "test", "TESTS" does not.
  const Case cases[] = {
      {"all files, not EOL", 0, norvane(0x0008), FileOutcome::Copied, ""},
      {"EOL only, Norvane not EOL", 1, norvane(0x0008), FileOutcome::Skipped, "Skipping Not EOL file: "},
      {"EOL only, Norvane EOL", 1, norvane(0xFFF7), FileOutcome::Copied, ""},
      {"EOL only, licence 5 counts as EOL", 1, otherLicence(5), FileOutcome::Copied, ""},
      {"EOL only, MP3 without header", 1, std::nullopt, FileOutcome::Skipped, "Skipping Not EOL file: "},
      {"keyword, TEST matches test", 2, norvane(0, {"TEST"}), FileOutcome::Copied, ""},
      {"keyword, other Keyword1", 2, norvane(0, {"TESTS"}), FileOutcome::Skipped, "Skipping Not kw match file: "},
      {"keyword, empty Keyword1", 2, norvane(0), FileOutcome::Skipped, "Skipping Not kw match file: "},
      {"keyword, not a Norvane file", 2, otherLicence(0), FileOutcome::Copied, ""},
      {"invalid mode", 7, norvane(0), FileOutcome::Failed, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir out;
    std::string path;
    if (c.header) {
      path = writeSource("DICT0001.DSS", *c.header);
    } else {
      path = source + "/memo.mp3";
      testing::writeFile(path, std::string(4096, '\x55'));
    }
    // The rows reuse one source path and one log capture, so a line left by an earlier row could
    // satisfy this row's check.
    log.clear();
    // The table holds the mode as a plain integer so that a row can hand in 7, a value the
    // downloader must refuse with an error line and the outcome Failed.
    SpeechFileDownloader downloader(static_cast<DownloadMode>(c.mode), out.path(), subfolderOf(settings));
    downloader.setKeywordToMatch(std::string("test"));
    SpeechFile downloaded;
    downloaded.openFile(path);  // whatever it held before must not survive
    EXPECT_EQ(downloader.downloadFile(opened(path), downloaded), c.outcome);
    if (!c.line.empty()) {
      EXPECT_TRUE(logged(c.line + path));
    }
    if (c.mode == 7) {
      EXPECT_TRUE(log.contains(spdlog::level::err, "Invalid download mode 7"));
    }
    const auto name = std::filesystem::path(path).filename().string();
    if (c.outcome == FileOutcome::Copied) {
      EXPECT_EQ(downloaded.filePath(), out / name);
      // The MP3 has no dictation header, and its copy is expected to report licence 0.
      EXPECT_EQ(downloaded.licenseID(), c.header ? c.header->licenseId : 0);
      EXPECT_EQ(testing::readFile(out / name), testing::readFile(path));
      EXPECT_EQ(testing::modificationTimeOf(out / name), testing::modificationTimeOf(path));
    } else {
      EXPECT_EQ(downloaded.filePath(), "");
      // A skipped or refused file must leave nothing behind, not even an empty or temporary entry.
      EXPECT_THAT(testing::entriesOf(out.path()), IsEmpty());
    }
    std::filesystem::remove(path);
  }
}

// A plain name already in use leads to one of three results: Duplicate if the modification times
// agree, Renamed with the first free number from _001 to _099, or Failed when all of these are
// taken.
TEST_F(DownloaderTest, SameNameIsADuplicateOrGetsTheFirstFreeNumber) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> existing;  // same bytes; "=" prefix: same modification time, "/" suffix: a folder
    FileOutcome outcome;
    // None means that no path is handed back and the folder's entries stay as they were.
    std::optional<std::string> finalName;
  };
  // The euro sign takes three bytes in UTF-8, so a limit counted in bytes can fall inside a
  // character.
  const auto euros = [](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "\u20ac";
    return text;
  };
  // 251 + 4 bytes reach the limit of 255. The number "_001" needs 4 bytes, so the stem shrinks to
  // 247: 247 + 4 + 4 = 255.
  const std::string longName = std::string(251, 'A') + ".DSS";
  // 83 * 3 + 2 + 4 = 255 bytes. Cutting the stem to 247 would keep 82 signs (246 bytes) and one
  // byte of the next, so that sign goes entirely and the new name has 254 bytes.
  const std::string longEuros = euros(83) + "AB.DSS";
  std::vector<std::string> all99 = {"DICT0001.DSS"};
  // Pads to three digits: 7 gives "_007" and 42 gives "_042". Together with the plain name the
  // list has 100 entries.
  for (int i = 1; i <= 99; ++i)
    all99.push_back("DICT0001_0" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".DSS");
  // The number goes before the last dot, so "REC.2019.DS2" becomes "REC.2019_001.DS2". A numbered
  // file with the source's time is no duplicate, merely a taken name, and the search moves on to
  // _002.
  const Case cases[] = {
      {"free", "DICT0001.DSS", {}, FileOutcome::Copied, "DICT0001.DSS"},
      {"already there", "DICT0001.DSS", {"=DICT0001.DSS"}, FileOutcome::Duplicate, std::nullopt},
      {"already there, no header to date it", "MEMO.MP3", {"=MEMO.MP3"}, FileOutcome::Duplicate, std::nullopt},
      {"other time, no header to date it", "MEMO.MP3", {"MEMO.MP3"}, FileOutcome::Renamed, "MEMO_001.MP3"},
      {"other time, first two taken",
       "DICT0001.DSS",
       {"DICT0001.DSS", "DICT0001_001.DSS"},
       FileOutcome::Renamed,
       "DICT0001_002.DSS"},
      {"only the plain name is compared",
       "DICT0001.DSS",
       {"DICT0001.DSS", "=DICT0001_001.DSS"},
       FileOutcome::Renamed,
       "DICT0001_002.DSS"},
      {"several dots", "REC.2019.DS2", {"REC.2019.DS2"}, FileOutcome::Renamed, "REC.2019_001.DS2"},
      {"a folder in the way", "DICT0001.DSS", {"DICT0001.DSS/"}, FileOutcome::Renamed, "DICT0001_001.DSS"},
      {"all 99 numbers taken", "DICT0001.DSS", all99, FileOutcome::Failed, std::nullopt},
      // A name at the 255-byte limit gives up the end of its stem to the number, whole characters only.
      {"255 bytes", longName, {longName}, FileOutcome::Renamed, std::string(247, 'A') + "_001.DSS"},
      {"255 bytes, a character across the cut", longEuros, {longEuros}, FileOutcome::Renamed, euros(82) + "_001.DSS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir out;
    const auto path = writeSource(c.file);
    // Taken by value because the "=" marker is cut off before the entry is used as a name.
    for (auto entry : c.existing) {
      const bool sameTime = entry.front() == '=';
      if (sameTime) entry.erase(0, 1);
      if (entry.back() == '/') {
        std::filesystem::create_directory(out / entry);
        continue;
      }
      testing::writeFile(out / entry, testing::readFile(path));
      // The bytes are the same in both cases; one nanosecond alone turns a duplicate into another
      // file.
      testing::setModificationTime(out / entry, kSourceSeconds, sameTime ? kSourceNanos : kSourceNanos + 1);
    }
    // Taken once the row's entries are in place, so that a later difference can only come from the
    // download.
    const auto before = testing::entriesOf(out.path());
    log.clear();
    SpeechFileDownloader downloader(DownloadMode::AllFiles, out.path(), subfolderOf(settings));
    std::optional<std::string> finalPath;
    EXPECT_EQ(downloader.downloadFile(opened(path), finalPath), c.outcome);
    const auto candidate = out / c.file;
    if (!c.existing.empty()) {
      EXPECT_TRUE(logged("Destination file already exists: " + candidate));
    }
    if (c.finalName) {
      // Has to stop the test on a mismatch, since the next lines dereference finalPath.
      ASSERT_EQ(finalPath, out / *c.finalName);
      EXPECT_EQ(testing::readFile(*finalPath), testing::readFile(path));
      EXPECT_EQ(testing::modificationTimeOf(*finalPath), testing::modificationTimeOf(path));
      if (c.outcome == FileOutcome::Renamed) {
        EXPECT_TRUE(logged("File will be renamed to: " + *finalPath + " (source:" + path + ")"));
      }
    } else {
      EXPECT_EQ(finalPath, std::nullopt);
      EXPECT_EQ(testing::entriesOf(out.path()), before);
    }
    if (c.outcome == FileOutcome::Duplicate) {
      EXPECT_TRUE(logged("Duplicated file with same modification time: " + candidate + " (source:" + path + ")"));
    }
    std::filesystem::remove(path);
  }
}

TEST_F(DownloaderTest, KeywordSubfolders) {
  struct Case {
    const char* name;
    bool create;
    std::string selector;
    testing::DssHeader header;
    std::string folder;  // relative to the target folder; empty: the target folder itself
    bool notNorvaneLine;
  };
  const std::array<std::string, 5> keywords = {"Smith", "Letters", "Urgent", "Memo", "Five"};
  // The character before the closing parenthesis picks the keyword: "Work type (Keyword2)" picks
  // "Letters", and "Keyword4)" works without an opening one. Only 1 to 4 are accepted by these
  // rows; 5, a letter or a selector that is too short leaves the file in the target folder. So do
  // ".", ".." and a keyword with a separator, which could lead out of it. The single byte E9 is
  // written as its UTF-8 pair C3 A9.
  const Case cases[] = {
      {"Keyword2", true, "Work type (Keyword2)", norvane(0, keywords), "Letters", false},
      {"Keyword1", true, "Author (Keyword1)", norvane(0, keywords), "Smith", false},
      {"Keyword4", true, "Keyword4)", norvane(0, keywords), "Memo", false},
      {"empty Keyword2", true, "Work type (Keyword2)", norvane(0, {"Smith"}), "", false},
      {"not a Norvane file", true, "Work type (Keyword2)", otherLicence(0), "", true},
      {"Keyword5 never names a folder", true, "Keyword5)", norvane(0, keywords), "", false},
      {"selector not a digit", true, "Work type (KeywordX)", norvane(0, keywords), "", false},
      {"selector too short", true, ")", norvane(0, keywords), "", false},
      {"switched off", false, "Work type (Keyword2)", norvane(0, keywords), "", false},
      {"keyword ..", true, "Work type (Keyword2)", norvane(0, {"a", ".."}), "", false},
      {"keyword .", true, "Work type (Keyword2)", norvane(0, {"a", "."}), "", false},
      {"keyword with a separator", true, "Work type (Keyword2)", norvane(0, {"a", "../../etc"}), "", false},
      {"keyword above ASCII", true, "Work type (Keyword2)", norvane(0, {"a", "Caf\xE9"}), "Caf\xC3\xA9", false},
      {"trailing spaces stay", true, "Work type (Keyword2)", norvane(0, {"a", "Letters  "}), "Letters  ", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir root;
    // The target lies one level down so that a folder made outside it, as by the keyword "..",
    // would show up beside "target" in root.
    const auto out = root / "target";
    std::filesystem::create_directory(out);
    // Both values must be set before the downloader is built, because subfolderOf reads them for
    // its constructor argument.
    settings.setBool(settings::kCreateKeywordSubfolders, c.create);
    settings.setValue(settings::kKeywordForSubfolderCreation, c.selector);
    const auto path = writeSource("DICT0001.DSS", c.header);
    log.clear();
    SpeechFileDownloader downloader(DownloadMode::AllFiles, out, subfolderOf(settings));
    std::optional<std::string> finalPath;
    EXPECT_EQ(downloader.downloadFile(opened(path), finalPath), FileOutcome::Copied);
    const auto folder = c.folder.empty() ? out : out + "/" + c.folder;
    EXPECT_EQ(finalPath, folder + "/DICT0001.DSS");
    EXPECT_EQ(testing::entriesOf(root.path()), std::vector<std::string>{"target"});
    // One entry is either the copy or the keyword folder holding it; a second would be a folder
    // made but not used.
    EXPECT_THAT(testing::entriesOf(out), SizeIs(1));
    EXPECT_EQ(logged("Not Norvane file. KW based subfoldercreation not supported"), c.notNorvaneLine);
    std::filesystem::remove(path);
  }
}

// A keyword folder that cannot be made fails the file with the error of making it, before any copy is tried.
TEST_F(DownloaderTest, AFailedFolderOrCopyIsOutcome2WithTheErrorOfTheCallThatFailed) {
  settings.setBool(settings::kCreateKeywordSubfolders, true);
  // A plain file occupies the folder's name, so the folder can't be made and the error is ENOTDIR:
  // the path exists but is no folder.
  testing::writeFile(target + "/Letters", "a file where the keyword folder would be");
  const auto path = writeSource("DICT0001.DSS", norvane(0, {"Smith", "Letters"}));
  ASSERT_EQ(::symlink(path.c_str(), (source + "/LINK.DSS").c_str()), 0);
  SpeechFileDownloader downloader(DownloadMode::AllFiles, target, subfolderOf(settings));
  // Counts over the whole log at the moment of the call, so the second use gives a running total
  // and not just the latest download's lines.
  const auto copyErrors = [&] {
    const auto errors = log.messages(spdlog::level::err);
    return std::count_if(errors.begin(), errors.end(),
                         [](const std::string& m) { return m.rfind("File copy error: ", 0) == 0; });
  };

  std::optional<std::string> finalPath;
  EXPECT_EQ(downloader.downloadFile(opened(path), finalPath), FileOutcome::Failed);
  EXPECT_EQ(finalPath, std::nullopt);
  EXPECT_TRUE(log.contains(spdlog::level::err, "Error creating folder: " + target + "/Letters"));
  ASSERT_TRUE(downloader.lastError().has_value());
  EXPECT_EQ(downloader.lastError()->code.value(), ENOTDIR);
  EXPECT_EQ(downloader.lastError()->path, target + "/Letters");
  // Still zero: the folder failed first and the copy was not attempted.
  EXPECT_EQ(copyErrors(), 0);

  // Built without a subfolder keyword, so the occupied name "Letters" plays no part and the
  // failure comes from the symbolic link as source.
  SpeechFileDownloader plain(DownloadMode::AllFiles, target);
  EXPECT_EQ(plain.downloadFile(opened(source + "/LINK.DSS"), finalPath), FileOutcome::Failed);
  // The count was 0 before this download, so both lines belong to the one refused link.
  EXPECT_EQ(copyErrors(), 2);
  EXPECT_THAT(testing::entriesOf(target), ElementsAre("Letters"));
}

// The name found free is taken while the copy runs; the second choice finds no place to copy to.
TEST_F(DownloaderTest, NameTakenDuringTheCopyHandsBackNoPathWhenNothingIsCopied) {
  struct Case {
    const char* name;
    // Equal to the source's seconds, the newcomer counts as the same file; one second later it is
    // another file and a number is needed.
    std::int64_t appearingSeconds;
    bool allNumbersTaken;
    FileOutcome outcome;
  };
  const Case cases[] = {
      {"the same file appears", kSourceSeconds, false, FileOutcome::Duplicate},
      {"another file appears, every number taken", kSourceSeconds + 1, true, FileOutcome::Failed},
  };
  const auto path = writeSource("DICT0001.DSS", norvane(0));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir out;
    if (c.allNumbersTaken) {
      // Adding 100 and dropping the first digit pads to two places: 7 gives "107", then "07", and
      // the name ends in _007.
      for (int i = 1; i <= 99; ++i)
        testing::writeFile(out / ("DICT0001_0" + std::to_string(100 + i).substr(1) + ".DSS"), "x");
    }
    SpeechFileDownloader downloader(DownloadMode::AllFiles, out.path(), subfolderOf(settings));
    bool appeared = false;
    // Progress is reported while the copy runs, after the plain name was found free. The first
    // report puts the competing file there; the flag keeps later reports from writing it again.
    downloader.setCopyProgress([&](std::int64_t) {
      if (appeared) return;
      appeared = true;
      testing::writeFile(out / "DICT0001.DSS", "written by another job");
      testing::setModificationTime(out / "DICT0001.DSS", c.appearingSeconds, kSourceNanos);
    });
    std::optional<std::string> finalPath;
    // The competitor's bytes differ from the source's in both rows, so the duplicate is recognised
    // by name and time, not by content.
    EXPECT_EQ(downloader.downloadFile(opened(path), finalPath), c.outcome);
    EXPECT_TRUE(appeared);
    EXPECT_EQ(finalPath, std::nullopt);
    // Finishing the copy must not replace a file that arrived in the meantime.
    EXPECT_EQ(testing::readFile(out / "DICT0001.DSS"), "written by another job");
  }
}

// A copy left to the flusher stands under no name until it is named; a name taken meanwhile is chosen again, or
// the copy is a duplicate when the same file took it; one let go unnamed leaves nothing.
TEST_F(DownloaderTest, ACopyLeftToTheFlusherIsNamedOnlyOnceFlushed) {
  struct Case {
    const char* name;
    std::optional<std::int64_t> appearingSeconds;  // another entry at the name meanwhile, with this date
    bool named;
    FileOutcome outcome;
    std::vector<std::string> entries;
  };
  const Case cases[] = {
      {"named", std::nullopt, true, FileOutcome::Copied, {"DICT0001.DSS"}},
      {"another file took the name",
       kSourceSeconds + 1,
       true,
       FileOutcome::Renamed,
       {"DICT0001.DSS", "DICT0001_001.DSS"}},
      {"the same file took the name", kSourceSeconds, true, FileOutcome::Duplicate, {"DICT0001.DSS"}},
      {"let go", std::nullopt, false, FileOutcome::Copied, {}},
  };
  const auto path = writeSource("DICT0001.DSS", norvane(0));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir out;
    // Declared before the downloader that gets its address, and so destroyed after it.
    CopyFlusher flusher(2);
    SpeechFileDownloader downloader(DownloadMode::AllFiles, out.path(), subfolderOf(settings));
    downloader.setSyncCopies(true);
    downloader.setFlusher(&flusher);
    std::optional<std::string> finalPath;
    // Provisional: rows that end as Renamed or Duplicate also report Copied here, because the name
    // is settled only in nameCopy.
    ASSERT_EQ(downloader.downloadFile(opened(path), finalPath), FileOutcome::Copied);
    auto pending = downloader.takePendingCopy();
    ASSERT_TRUE(pending);
    EXPECT_THAT(testing::entriesOf(out.path()), IsEmpty());
    if (c.appearingSeconds) {
      testing::writeFile(out / "DICT0001.DSS", "written by another job");
      testing::setModificationTime(out / "DICT0001.DSS", *c.appearingSeconds, kSourceNanos);
    }
    if (c.named) {
      EXPECT_EQ(downloader.nameCopy(*pending), c.outcome);
      if (c.outcome != FileOutcome::Duplicate) {
        // lastTarget gives the path nameCopy settled on, which in the renamed row is the one
        // ending in _001.
        EXPECT_EQ(testing::readFile(downloader.lastTarget()), testing::readFile(path));
        EXPECT_EQ(testing::modificationTimeOf(downloader.lastTarget()), testing::modificationTimeOf(path));
      }
    }
    // Letting go of the handle comes before the listing; in the unnamed row this step is what must
    // make the copy vanish.
    pending.reset();
    EXPECT_THAT(testing::entriesOf(out.path()), ElementsAreArray(c.entries));
  }
}

TEST_F(DownloaderTest, FullDiskLeavesNoFileUnderTheName) {
  if (!testing::isRoot()) GTEST_SKIP() << "mounting a tmpfs needs root";
  testing::SmallTmpfs small(dir / "small", "256k");
  ASSERT_TRUE(small.mounted());
  testing::DssHeader big = norvane(0);
  // 600 KiB can't fit into the 256k file system, so the copy starts under a free name and breaks
  // off for lack of space.
  big.audioBytes = 600 * 1024;
  const auto path = writeSource("DICT0001.DSS", big);
  SpeechFileDownloader downloader(DownloadMode::AllFiles, small.path(), subfolderOf(settings));
  SpeechFile downloaded;
  EXPECT_EQ(downloader.downloadFile(opened(path), downloaded), FileOutcome::Failed);
  EXPECT_THAT(testing::entriesOf(small.path()), IsEmpty());
  EXPECT_EQ(downloaded.filePath(), "");
}

TEST_F(DownloaderTest, TwoDownloadersRacingForOneNameKeepBothFiles) {
  testing::DssHeader header = norvane(0);
  header.audioBytes = 128 * 1024;
  std::vector<std::string> sources;
  for (int i = 0; i < 2; ++i) {
    std::filesystem::create_directory(source + "/" + std::to_string(i));
    // One file is filled with 'p' and the other with 'q', so their contents tell which source a
    // copy came from.
    header.audioByte = static_cast<char>('p' + i);
    sources.push_back(source + "/" + std::to_string(i) + "/DICT0001.DSS");
    testing::writeFile(sources.back(), testing::makeDss(header));
    // A second apart, so that the loser of the race sees another file at the name and not a
    // duplicate.
    testing::setModificationTime(sources.back(), kSourceSeconds + i, 0);
  }
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE(round);
    testing::TempDir out;
    std::atomic<int> ready{0};
    FileOutcome outcomes[2] = {FileOutcome::Failed, FileOutcome::Failed};
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i) {
      // The index is captured by value because the loop changes it. The rest is captured by
      // reference and outlives the threads, which are joined within the round.
      threads.emplace_back([&, i] {
        SpeechFileDownloader downloader(DownloadMode::AllFiles, out.path(), subfolderOf(settings));
        SpeechFile file;
        file.openFile(sources[i]);
        ++ready;
        // Each thread spins until both have opened their source, so that the two downloads begin
        // as close together as possible.
        while (ready.load() < 2) {
        }
        SpeechFile downloaded;
        outcomes[i] = downloader.downloadFile(file, downloaded);
      });
    }
    for (auto& t : threads) t.join();
    // Either thread may win. The multiset orders the outcomes by enum value, so the expectation
    // holds whichever was first.
    EXPECT_THAT((std::multiset<FileOutcome>{outcomes[0], outcomes[1]}),
                ElementsAre(FileOutcome::Copied, FileOutcome::Renamed));
    ASSERT_THAT(testing::entriesOf(out.path()), ElementsAre("DICT0001.DSS", "DICT0001_001.DSS"));
    std::set<std::string> contents = {testing::readFile(out / "DICT0001.DSS"),
                                      testing::readFile(out / "DICT0001_001.DSS")};
    // Compared as sets because either source may hold the plain name; two distinct, complete
    // contents prove that neither copy overwrote the other.
    EXPECT_EQ(contents, (std::set<std::string>{testing::readFile(sources[0]), testing::readFile(sources[1])}));
  }
}

}  // namespace
}  // namespace lunvik
