/*
 * Checks SpeechFile as a whole: the kind taken from the name, the header fields and keywords, the
 * modification time, the keyword filter and copying. Tests write a fixture file into a temporary
 * folder, open it with the fixture's one object and compare its getters and the log lines. The
 * object is reused within many tests, so an opening has to replace what it held before. Log lines
 * pile up as well, which is why loops that check them clear the log first.
 */
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DictationFixtures.h"
#include "SpeechFileFixture.h"
#include "common/NamedException.h"
#include "common/UniqueFd.h"
#include "dictation/SpeechFile.h"
#include "files/FileTime.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

using testing::HeaderFields;

struct SpeechFileTest : testing::SpeechFileFixture {
  std::vector<std::string> keywords() const {
    std::vector<std::string> out;
    for (int i = 0; i < 5; ++i) out.push_back(file.keywordAtIndex(i));
    return out;
  }
  std::vector<std::string> errorLines() const { return log.messages(spdlog::level::err); }
  // What a reading logs: its failures, between the info lines that open and close it.
  std::vector<std::string> readingLines() const {
    std::vector<std::string> out;
    for (const auto& line : log.lines()) {
      const bool frame = line.message == "SpeechFile openFile" || line.message == "SpeechFile processed";
      // The two framing lines count only at info level and other lines only from error level up. A
      // framing line logged at another level therefore goes missing from the result and fails the
      // comparison.
      if (frame ? line.level == spdlog::level::info : line.level >= spdlog::level::err) out.push_back(line.message);
    }
    return out;
  }
};

const std::array<std::string, 5> kFiveKeywords = {"Smith", "Letters", "Urgent", "Ward 4", "Fifth"};
const std::vector<std::string> kNoKeywords(5, "");

struct HeaderCase {
  const char* name;
  HeaderFields fields;
  long fileSize;  // -1: the whole fixture
  std::int32_t licenseId;
  bool EOL;
  std::vector<std::string> keywords;
  std::vector<std::string> errorLines;
};

const std::vector<std::string> kOpenedAndProcessed = {"SpeechFile openFile", "SpeechFile processed"};

// Licences 5 and 0 ignore the status and keywords and come out finished. A header that cannot be
// read gives licence 0 as well, but not finished. Keywords stand in the second block, so they need
// a block count of at least 2 and both blocks whole: 600 bytes hold block 0 and 88 bytes of block
// 1, which keeps the licence and loses the keywords. The count 0x80 is 128, while as a signed byte
// it would be -128 and drop them.
const HeaderCase kHeaderCases[] = {
    {"norvane finished",
     {2, 3, 0x0000, kFiveKeywords},
     -1,
     3,
     true,
     std::vector<std::string>(kFiveKeywords.begin(), kFiveKeywords.end()),
     kOpenedAndProcessed},
    {"norvane not finished",
     {2, 3, 0x0008, kFiveKeywords},
     -1,
     3,
     false,
     std::vector<std::string>(kFiveKeywords.begin(), kFiveKeywords.end()),
     kOpenedAndProcessed},
    {"only bit 3 counts", {2, 3, 0xFFF7, {}}, -1, 3, true, kNoKeywords, kOpenedAndProcessed},
    {"other licence ignores status and keywords",
     {2, 5, 0x0008, kFiveKeywords},
     -1,
     5,
     true,
     kNoKeywords,
     kOpenedAndProcessed},
    {"licence 0 counts as finished", {2, 0, 0x0008, kFiveKeywords}, -1, 0, true, kNoKeywords, kOpenedAndProcessed},
    {"one header block", {1, 3, 0x0008, kFiveKeywords}, -1, 3, false, kNoKeywords, kOpenedAndProcessed},
    {"block count zero", {0, 3, 0x0000, kFiveKeywords}, -1, 3, true, kNoKeywords, kOpenedAndProcessed},
    {"block count is unsigned",
     {0x80, 3, 0x0000, kFiveKeywords},
     -1,
     3,
     true,
     std::vector<std::string>(kFiveKeywords.begin(), kFiveKeywords.end()),
     kOpenedAndProcessed},
    {"block 1 cut short",
     {2, 3, 0x0008, kFiveKeywords},
     600,
     3,
     false,
     kNoKeywords,
     {"SpeechFile openFile", "Error reading header block 1", "SpeechFile processed"}},
    {"exactly two blocks",
     {2, 3, 0x0000, kFiveKeywords},
     1024,
     3,
     true,
     std::vector<std::string>(kFiveKeywords.begin(), kFiveKeywords.end()),
     kOpenedAndProcessed},
    {"block 0 cut short",
     {2, 3, 0x0000, kFiveKeywords},
     100,
     0,
     false,
     kNoKeywords,
     {"SpeechFile openFile", "Error reading header block 0", "SpeechFile processed"}},
    {"empty file",
     {2, 3, 0x0000, kFiveKeywords},
     0,
     0,
     false,
     kNoKeywords,
     {"SpeechFile openFile", "Error reading header block 0", "SpeechFile processed"}},
};

// By its path, and from its folder as a job opens it (where the header is read in one go).
TEST_F(SpeechFileTest, ReadsLicenceEolAndKeywordsFromDssHeader) {
  // A descriptor of the folder, which openFileAt is given together with the bare file name; the
  // full path is passed along too.
  const UniqueFd folder(::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  ASSERT_TRUE(folder.valid());
  for (const bool fromFolder : {false, true}) {
    for (const auto& c : kHeaderCases) {
      SCOPED_TRACE(std::string(c.name) + (fromFolder ? ", from its folder" : ", by its path"));
      std::string bytes = testing::dssFile(c.fields);
      // A fixture has 3072 bytes, 1024 of header and 2048 of filler, so cutting it to 1024 leaves
      // the header whole.
      if (c.fileSize >= 0) bytes.resize(static_cast<std::size_t>(c.fileSize));
      log.clear();
      const std::string path = write("DICT0001.DSS", bytes);
      if (fromFolder) {
        file.openFileAt(folder.get(), "DICT0001.DSS", path);
      } else {
        file.openFile(path);
      }
      EXPECT_EQ(file.soundFileType(), SpeechFile::kDSS);
      EXPECT_EQ(file.licenseID(), c.licenseId);
      EXPECT_EQ(file.EOL(), c.EOL);
      EXPECT_EQ(keywords(), (c.keywords));
      EXPECT_EQ(readingLines(), (c.errorLines));
    }
  }
}

TEST_F(SpeechFileTest, KeywordIsFieldTextUpToFirstNul) {
  // Fields are at most 30 bytes, and one that fills them ends without a NUL. Spaces are kept, in
  // front and behind. A field beginning with NUL yields an empty keyword, and text after an inner
  // NUL is dropped; those literals need an explicit length, or the string would already end at the
  // NUL.
  const struct {
    std::string field;
    std::string keyword;
  } cases[] = {
      {std::string("Smith") + std::string(25, '\0'), "Smith"},
      {std::string(30, 'K'), std::string(30, 'K')},
      {"ab" + std::string(28, ' '), "ab" + std::string(28, ' ')},
      {std::string("\0abc", 4), ""},
      {std::string("ab\0cd", 5), "ab"},
      {" Dr. Smith ", " Dr. Smith "},
      // Bytes above 0x7F are Latin-1; the keyword is UTF-8.
      {"M\xFCller", "M\xC3\xBCller"},
      {std::string(30, '\xFF'),
       [] {
         std::string s;
         // Each 0xFF is one Latin-1 character and two bytes in UTF-8, so 30 bytes of field give a
         // keyword of 60.
         for (int i = 0; i < 30; ++i) s += "\xC3\xBF";
         return s;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keyword);
    HeaderFields fields;
    fields.keywords = {"one", "two", "three", "four", c.field};
    // The tested text goes into the first and the last field, with plain ones between to show that
    // it does not spill over.
    fields.keywords[0] = c.field;
    file.openFile(write("a.ds2", testing::dssFile(fields)));
    EXPECT_EQ(file.keywordAtIndex(0), c.keyword);
    EXPECT_EQ(file.keywordAtIndex(1), "two");
    EXPECT_EQ(file.keywordAtIndex(4), c.keyword);
  }
}

TEST_F(SpeechFileTest, KindComesFromExtensionIgnoringCase) {
  // The extension is what follows the last dot, so .dss counts as one while dss without a dot does
  // not, and DICT0001.dss.xml is not a dictation. Kind 0 stands for a file that is not supported.
  const struct {
    const char* name;
    std::int32_t type;
  } cases[] = {
      {"DICT0001.DSS", SpeechFile::kDSS},
      {"dict0001.Ds2", SpeechFile::kDS2},
      {"memo.MP3", SpeechFile::kMP3},
      {"memo.Wav", SpeechFile::kWAV},
      {".dss", SpeechFile::kDSS},
      {"DICT0001.dss.xml", 0},
      {"DICT0001", 0},
      {"DICT0001.", 0},
      {"dss", 0},
      {"DICT0001.dsss", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    const std::string path = write(c.name, testing::dssFile({}));
    file.openFile(path);
    EXPECT_EQ(file.soundFileType(), c.type);
    EXPECT_EQ(file.filePath(), path);
    if (c.type == 0) {
      // An unsupported file is turned away before its header is used: it holds a good fixture
      // header with licence 3, yet the processed line is missing and the licence stays 0.
      EXPECT_EQ(log.messages(), (std::vector<std::string>{"SpeechFile openFile", "File not supported: " + path}));
      EXPECT_TRUE(log.contains(spdlog::level::info, "File not supported: " + path));
      EXPECT_EQ(file.licenseID(), 0);
      EXPECT_FALSE(file.EOL());
    }
  }
}

TEST_F(SpeechFileTest, ExtensionIsTakenFromLastPathComponentOnly) {
  std::filesystem::create_directory(dir / "folder.dss");
  const std::string path = write("folder.dss/DICT0001", testing::dssFile({}));
  file.openFile(path);
  EXPECT_EQ(file.soundFileType(), 0);
  EXPECT_TRUE(log.contains("File not supported: " + path));
}

TEST_F(SpeechFileTest, ReopeningLeavesNothingOfThePreviousFile) {
  file.openFile(write("first.dss", testing::dssFile({2, 3, 0x0000, kFiveKeywords})));
  ASSERT_EQ(file.licenseID(), 3);
  ASSERT_EQ(file.keywordAtIndex(0), "Smith");

  const std::string second = write("second.dss", std::string(100, '\0'));
  file.openFile(second);
  EXPECT_EQ(file.filePath(), second);
  EXPECT_EQ(file.licenseID(), 0);
  EXPECT_FALSE(file.EOL());
  EXPECT_EQ(keywords(), (kNoKeywords));

  file.openFile(write("first.dss", testing::dssFile({2, 3, 0x0000, kFiveKeywords})));
  file.openFile(dir / "notes.txt");
  EXPECT_EQ(file.soundFileType(), 0);
  EXPECT_EQ(file.licenseID(), 0);
  EXPECT_EQ(keywords(), (kNoKeywords));
}

// The decision on a file takes its date from here instead of asking again: it must be the entry's own date, and
// nothing of a file opened before.
TEST_F(SpeechFileTest, ModificationTimeIsKeptOnlyAsReadFromTheEntryItself) {
  const std::string dss = write("first.dss", testing::dssFile({2, 3, 0x0000, kFiveKeywords}));
  const struct timespec times[2] = {{1'600'000'000, 0}, {1'650'000'000, 987'654'321}};
  ASSERT_EQ(::utimensat(AT_FDCWD, dss.c_str(), times, 0), 0);
  ASSERT_EQ(::symlink(dss.c_str(), (dir / "link.dss").c_str()), 0);

  file.openFile(dss);
  ASSERT_TRUE(file.modificationTimeAsRead().has_value());
  EXPECT_EQ(file.modificationTimeAsRead()->seconds, 1'650'000'000);
  EXPECT_EQ(file.modificationTimeAsRead()->nanoseconds, 987'654'321);

  file.openFile(dir / "link.dss");
  EXPECT_EQ(file.licenseID(), 3);  // read through the link, but the link's own date is another one
  EXPECT_FALSE(file.modificationTimeAsRead().has_value());

  // An MP3 gives no time although it exists, and neither does a missing file. The DSS file is
  // opened again before each, so that there is a time to drop.
  for (const std::string& other : {write("memo.mp3", std::string(2048, '\0')), dir / "missing.dss"}) {
    file.openFile(dss);
    file.openFile(other);
    EXPECT_FALSE(file.modificationTimeAsRead().has_value()) << other;
  }
}

TEST_F(SpeechFileTest, FreshObjectIsEmpty) {
  EXPECT_EQ(file.filePath(), "");
  EXPECT_EQ(file.licenseID(), 0);
  EXPECT_EQ(file.soundFileType(), 0);
  EXPECT_FALSE(file.EOL());
  EXPECT_EQ(keywords(), (kNoKeywords));
  // An index outside 0 to 4 gives an empty string, not an exception.
  EXPECT_EQ(file.keywordAtIndex(5), "");
  EXPECT_EQ(file.keywordAtIndex(-1), "");
}

TEST_F(SpeechFileTest, MissingOrNonRegularDssIsAFailedFirstRead) {
  ASSERT_EQ(::mkfifo((dir / "pipe.dss").c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "folder.DSS");
  std::filesystem::create_symlink("/dev/zero", dir / "zero.ds2");
  // A missing file, a FIFO, a folder and a link to an endless device all end as a first block that
  // is too short, so unlike with MP3 and WAV the processed line still follows.
  for (const char* name : {"missing.dss", "pipe.dss", "folder.DSS", "zero.ds2"}) {
    SCOPED_TRACE(name);
    log.clear();
    file.openFile(dir / name);  // must return, not block on the FIFO or read the device
    EXPECT_EQ(file.licenseID(), 0);
    EXPECT_FALSE(file.EOL());
    EXPECT_EQ(readingLines(), (std::vector<std::string>{"SpeechFile openFile", "Error reading header block 0",
                                                        "SpeechFile processed"}));
  }
}

// Reading this process's own memory at offset 0 fails with an I/O error, although the entry is a regular file.
TEST_F(SpeechFileTest, ReadErrorsAreLoggedOrPassedOnWhereTheyBelong) {
  for (const char* name : {"mem.dss", "mem.mp3", "mem.wav"})
    std::filesystem::create_symlink("/proc/self/mem", dir / name);

  file.openFile(dir / "mem.dss");  // a failed stream read is a short header
  EXPECT_EQ(readingLines(),
            (std::vector<std::string>{"SpeechFile openFile", "Error reading header block 0", "SpeechFile processed"}));
  // For MP3 and WAV the failed read is an exception, which openFile catches and logs in place of
  // the processed line; the licence stays 0.
  for (const char* name : {"mem.mp3", "mem.wav"}) {
    SCOPED_TRACE(name);
    log.clear();
    file.openFile(dir / name);
    EXPECT_EQ(readingLines(),
              (std::vector<std::string>{"SpeechFile openFile", "Exception during dss processing: File Read Error: " +
                                                                   (dir / name) + ": Input/output error"}));
    EXPECT_EQ(file.licenseID(), 0);
  }

  // The EOL rewrite lets a failed read of the header reach its caller.
  const std::string copy = write("copy.dss", testing::dssFile({2, 3, 0x0008, {}}));
  file.openFile(copy);
  // The object still knows the dictation as licence 3 and not finished, so setEOL goes on to read
  // the header again under the same path, where the unreadable link now stands.
  std::filesystem::remove(copy);
  std::filesystem::create_symlink("/proc/self/mem", copy);
  EXPECT_THROW(file.setEOL(true), NamedException);
}

TEST_F(SpeechFileTest, Keyword1MatchOnlyFiltersNorvaneFiles) {
  // For licence 3 the whole keyword is compared without regard to case, also beyond ASCII: the
  // Latin-1 byte 0xFC matches an upper-case U with umlaut in UTF-8, but not a plain U. Trailing
  // spaces count, part of a keyword is no match, and an empty keyword does not match smith. With
  // licences 0 and 5 a different keyword still matches.
  const struct {
    std::int32_t licenseId;
    std::string keyword1;
    std::string wanted;
    bool match;
  } cases[] = {
      {3, "smith", "SMITH", true},       {3, "smith ", "SMITH", false},
      {3, "smith", "smit", false},       {3, "", "", true},
      {3, "", "smith", false},           {3, "M\xFCller", "M\xC3\x9CLLER", true},
      {3, "M\xFCller", "MULLER", false}, {0, "jones", "SMITH", true},
      {5, "jones", "SMITH", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keyword1 + " / " + c.wanted);
    HeaderFields fields;
    fields.licenseId = c.licenseId;
    fields.keywords[0] = c.keyword1;
    file.openFile(write("k.dss", testing::dssFile(fields)));
    EXPECT_EQ(file.isKeyword1Match(c.wanted), c.match);
  }
}

TEST_F(SpeechFileTest, DownloadToCopiesWithItsDateAndRefusesToOverwrite) {
  const std::string bytes = testing::dssFile({});
  const std::string source = write("src.dss", bytes);
  const struct timespec times[2] = {{1'600'000'000, 0}, {1'650'000'000, 987'654'321}};
  ASSERT_EQ(::utimensat(AT_FDCWD, source.c_str(), times, 0), 0);
  file.openFile(source);
  file.downloadTo(dir / "copy.dss");
  EXPECT_EQ(testing::readFile(dir / "copy.dss"), bytes);
  struct stat copied {};
  ASSERT_EQ(::lstat((dir / "copy.dss").c_str(), &copied), 0);
  EXPECT_EQ(FileTime::modifiedOf(copied), (FileTime{1'650'000'000, 987'654'321}));

  write("taken.dss", "other");
  log.clear();
  try {
    file.downloadTo(dir / "taken.dss");
    ADD_FAILURE() << "no exception";
  } catch (const NamedException& e) {
    EXPECT_EQ(e.name(), "File Download Error");
    EXPECT_EQ(e.reason(), "Copy Error");
  }
  EXPECT_EQ(errorLines().size(), 2u);
  EXPECT_EQ(testing::readFile(dir / "taken.dss"), "other");

  // With the source missing, downloadTo neither throws nor creates anything.
  file.openFile(dir / "gone.dss");
  EXPECT_NO_THROW(file.downloadTo(dir / "gone-copy.dss"));
  EXPECT_FALSE(std::filesystem::exists(dir / "gone-copy.dss"));
}

// Whatever stands under the name stays as it was, and a copy that fails half-way leaves nothing under it.
TEST_F(SpeechFileTest, DownloadToNeverLeavesAPartialFileNorReplacesAnEntry) {
  namespace fs = std::filesystem;
  // 265,216 bytes, about four times the 65,536 at which the limited case stops the copy.
  const std::string source = write("src.dss", testing::dssFile({}) + std::string(256 * 1024, 'a'));
  file.openFile(source);
  struct Case {
    const char* name;
    std::function<void(const std::string&)> place;  // what stands under the name before the copy
    rlim_t fileSizeLimit;                           // cuts the copy off half-way
  };
  // A dangling link is the case a plain existence test gets wrong, since it follows the link,
  // finds nothing and takes the name for free; the copy could then end up at elsewhere.dss.
  const Case cases[] = {
      {"nothing, copy cut off", [](const std::string&) {}, 64 * 1024},
      {"a file", [](const std::string& path) { testing::writeFile(path, "other"); }, RLIM_INFINITY},
      {"a dangling link", [&](const std::string& path) { fs::create_symlink(dir / "elsewhere.dss", path); },
       RLIM_INFINITY},
      {"a folder", [](const std::string& path) { fs::create_directory(path); }, RLIM_INFINITY},
  };
  ::signal(SIGXFSZ, SIG_IGN);
  // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
  // process. Only the soft limit is lowered later, so it can be raised again without privileges.
  struct rlimit unlimited {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &unlimited), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = dir / "out";
    // A fresh folder for each case, so that the count of entries at the end sees nothing from the
    // one before.
    fs::remove_all(folder);
    fs::create_directory(folder);
    const std::string destination = folder + "/DICT0001.DSS";
    c.place(destination);
    const auto before = fs::symlink_status(destination).type();
    const std::string bytesBefore = before == fs::file_type::regular ? testing::readFile(destination) : "";

    struct rlimit limited = unlimited;
    limited.rlim_cur = c.fileSizeLimit;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    EXPECT_THROW(file.downloadTo(destination), NamedException);
    // Put back at once, as the limit applies to whatever the process writes, including the files
    // of the next case.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &unlimited), 0);

    EXPECT_EQ(fs::symlink_status(destination).type(), before);
    if (before == fs::file_type::regular) {
      EXPECT_EQ(testing::readFile(destination), bytesBefore);
    }
    EXPECT_FALSE(fs::exists(dir / "elsewhere.dss"));
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(folder)) entries.push_back(entry.path().filename());
    // Counting entries also catches a temporary file left beside the destination under another
    // name.
    EXPECT_EQ(entries.size(), before == fs::file_type::not_found ? 0u : 1u);
  }
  ::signal(SIGXFSZ, SIG_DFL);
}

}  // namespace
}  // namespace lunvik
