/*
 * Checks where the dictation header is found inside MP3 and WAV files, and what opening such files
 * leaves in a SpeechFile. The first tests call the two static locators on files built byte by byte
 * and compare the raw header; the later ones go through openFile and look at the metadata, the
 * log, and the descriptors and file events it causes. A header that is absent is told apart from
 * one that is present but empty, because openFile treats the two differently.
 */
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DictationFixtures.h"
#include "SpeechFileFixture.h"
#include "dictation/SpeechFile.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

using testing::HeaderFields;
using testing::le32;
using testing::listChunk;
using testing::riffChunk;
using Bytes = std::optional<std::string>;

const std::string kOwner = SpeechFile::kHeaderOwnerUrl;
// Status word 0x0008 leaves the dictation unfinished, and keywords stand in the first and last
// field, so a header read at the wrong offset shows.
const std::string kHeader = testing::dictationHeader({2, 3, 0x0008, {"Smith", "", "", "", "Five"}});

struct HeaderLocationTest : testing::SpeechFileFixture {
  static Bytes asBytes(const std::optional<std::vector<std::uint8_t>>& header) {
    // No header stays distinct from an empty one: turning both into an empty string would hide
    // which the locator found.
    if (!header) return std::nullopt;
    return std::string(header->begin(), header->end());
  }
  Bytes fromMp3(const std::string& bytes) { return asBytes(SpeechFile::getDSSHeaderFromMP3(write("m.mp3", bytes))); }
  Bytes fromWav(const std::string& bytes) { return asBytes(SpeechFile::getDSSHeaderFromWAV(write("w.wav", bytes))); }
};

TEST_F(HeaderLocationTest, Mp3HeaderIsPrivateDataOfTheOwnersFrame) {
  // The owner has to match exactly, in case and with its scheme, and to end in a NUL; the private
  // data is what follows, even if it is empty or repeats the owner. Of two matching frames the
  // first is taken. A tag counts only at the very start of the file, so ten bytes in front of it
  // are enough to lose the header.
  const struct {
    const char* name;
    std::string file;
    Bytes header;
  } cases[] = {
      {"no tag", testing::mpegAudio(), std::nullopt},
      {"no frames", testing::mp3File({}), std::nullopt},
      {"other owners only",
       testing::mp3File({{"http://www.norvane.com/other", kHeader},
                         {"HTTP://WWW.NORVANE.COM/DICTATION", kHeader},
                         {"www.norvane.com/dictation", kHeader}}),
       std::nullopt},
      {"id3v2.3", testing::mp3File({{kOwner, kHeader}}, 3), kHeader},
      {"id3v2.4", testing::mp3File({{kOwner, kHeader}}, 4), kHeader},
      {"after another frame", testing::mp3File({{"urn:other", "x"}, {kOwner, kHeader}}), kHeader},
      {"first of two", testing::mp3File({{kOwner, kHeader}, {kOwner, "second"}}), kHeader},
      {"empty private data", testing::mp3File({{kOwner, ""}}), std::string()},
      {"private data equal to the owner", testing::mp3File({{kOwner, kOwner}}), kOwner},
      {"no NUL after the owner", testing::mp3File({{kOwner, "", false}}), std::nullopt},
      {"not an mp3 at all", std::string(3000, 'x'), std::nullopt},
      {"tag not at the start", std::string(10, '\0') + testing::mp3File({{kOwner, kHeader}}), std::nullopt},
      {"empty file", "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fromMp3(c.file), c.header);
  }
}

TEST_F(HeaderLocationTest, WavHeaderIsCommentOfFirstInfoList) {
  const std::string comment = riffChunk("ICMT", kHeader);
  const std::string title10 = riffChunk("INAM", "Letter 001");
  // Chunk headers and the list itself fall across the boundaries of any small read window.
  std::string manySmallChunks;
  // Sizes run from 0 to 6, with a pad byte after the odd ones. Seven chunks take 80 bytes, so the
  // 3000 put the list 34,280 bytes further into the file.
  for (int i = 0; i < 3000; ++i)
    manySmallChunks += riffChunk("junk", std::string(static_cast<std::size_t>(i % 7), 'j'));
  const std::string bigHeader = kHeader + std::string(20000, 'a');
  // Sub-chunks are read whether or not a pad byte follows an odd size: Memo1 has 5 bytes, and the
  // comment is found 5 or 6 bytes on. The first INFO list decides, and a list too short to hold
  // its type ends the search even though a good list follows. A comment must fit inside its list:
  // with 1025 claimed and 1024 there, the missing byte would come from the next chunk. 0xFFFFFFFF
  // would become 0 in 32 bits if a pad byte were added, so such sizes must not wrap.
  const struct {
    const char* name;
    std::string file;
    Bytes header;
  } cases[] = {
      {"comment alone", testing::wavFile(listChunk("INFO", comment)), kHeader},
      {"after a title of size 10", testing::wavFile(listChunk("INFO", title10 + comment)), kHeader},
      {"size field 0x80 0x02 is 640",
       testing::wavFile(listChunk("INFO", "INAM" + std::string("\x80\x02\0\0", 4) + std::string(640, 'n') + comment)),
       kHeader},
      {"odd title without pad byte", testing::wavFile(listChunk("INFO", riffChunk("INAM", "Memo1", false) + comment)),
       kHeader},
      {"odd title with pad byte", testing::wavFile(listChunk("INFO", riffChunk("INAM", "Memo1", true) + comment)),
       kHeader},
      {"second list is INFO",
       testing::wavFile(listChunk("adtl", riffChunk("labl", "abcd")) + listChunk("INFO", title10 + comment)), kHeader},
      {"odd chunk before the list", testing::wavFile(riffChunk("junk", "abc") + listChunk("INFO", comment)), kHeader},
      {"after many small chunks", testing::wavFile(manySmallChunks + listChunk("INFO", comment)), kHeader},
      {"comment larger than a read window", testing::wavFile(listChunk("INFO", riffChunk("ICMT", bigHeader))),
       bigHeader},
      {"first list shorter than 4 bytes", testing::wavFile(riffChunk("LIST", "INF") + listChunk("INFO", comment)),
       std::nullopt},
      {"first of two INFO lists",
       testing::wavFile(listChunk("INFO", riffChunk("ICMT", "first")) + listChunk("INFO", comment)), "first"},
      {"INFO list without comment", testing::wavFile(listChunk("INFO", title10)), std::nullopt},
      {"no list", testing::wavFile(""), std::nullopt},
      {"comment past its list",
       testing::wavFile(listChunk("INFO", "ICMT" + le32(static_cast<std::uint32_t>(kHeader.size() + 1)) + kHeader)),
       std::nullopt},
      {"comment size near 4 GiB", testing::wavFile(listChunk("INFO", "ICMT" + le32(0xFFFFFFF0) + kHeader)),
       std::nullopt},
      {"sub-chunk size near 4 GiB", testing::wavFile(listChunk("INFO", "INAM" + le32(0xFFFFFFFF) + "abcd" + comment)),
       std::nullopt},
      {"empty comment", testing::wavFile(listChunk("INFO", riffChunk("ICMT", ""))), std::string()},
      {"not RIFF", testing::dssFile({}), std::nullopt},
      {"RIFF but not WAVE", "RIFF" + le32(16) + "AVI " + listChunk("INFO", comment), std::nullopt},
      {"empty file", "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fromWav(c.file), c.header);
  }
}

TEST_F(HeaderLocationTest, WavListRunningPastTheEndOfFile) {
  const std::string list = "INFO" + riffChunk("ICMT", kHeader);
  // A list claiming far more than the file holds is read only as far as the file goes.
  const std::string truncated = testing::wavFile("") + "LIST" + le32(0xFFFFFFFF) + list;
  // The RIFF size was worked out before the list was appended, so the search does not stop where
  // that size ends.
  EXPECT_EQ(fromWav(truncated), kHeader);
  // 100 bytes hold the type, the sub-chunk header and 88 of the comment's 1024 bytes; a comment
  // cut short is no header.
  const std::string cut = testing::wavFile("") + "LIST" + le32(0xFFFFFFFF) + list.substr(0, 100);
  EXPECT_EQ(fromWav(cut), std::nullopt);
  const std::string typeCut = testing::wavFile("") + "LIST" + le32(0xFFFFFFFF) + "IN";
  EXPECT_EQ(fromWav(typeCut), std::nullopt);
}

TEST_F(HeaderLocationTest, OpenFileReadsMetadataFromMp3AndWav) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"memo.MP3", testing::mp3File({{kOwner, kHeader}}, 4)},
      {"memo.Wav", testing::wavFile(listChunk("INFO", riffChunk("INAM", "Memo1") + riffChunk("ICMT", kHeader)))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    file.openFile(write(c.name, c.bytes));
    EXPECT_EQ(file.licenseID(), 3);
    EXPECT_FALSE(file.EOL());
    EXPECT_EQ(file.keywordAtIndex(0), "Smith");
    EXPECT_EQ(file.keywordAtIndex(4), "Five");
    EXPECT_EQ(log.messages(), (std::vector<std::string>{"SpeechFile openFile", "SpeechFile processed"}));

    // Only DSS and DS2 copies are ever marked.
    const std::string before = testing::readFile(file.filePath());
    EXPECT_TRUE(file.setEOL(true));
    EXPECT_EQ(testing::readFile(file.filePath()), before);
  }
}

TEST_F(HeaderLocationTest, FileWithoutHeaderLogsNothingAndKeepsNothing) {
  // A finished file with five keywords comes first, so that whatever the next opening fails to
  // clear would show.
  file.openFile(write("first.dss", testing::dssFile({2, 3, 0x0000, {"Smith", "b", "c", "d", "e"}})));
  ASSERT_TRUE(file.EOL());
  ASSERT_EQ(file.licenseID(), 3);

  const std::string cases[][2] = {
      {"plain.mp3", testing::mp3File({{"urn:other", kHeader}})},
      {"plain.wav", testing::wavFile(listChunk("INFO", riffChunk("INAM", "Memo")))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    file.openFile(write(c[0], c[1]));
    // The second opening is the one measured: the log then holds its lines alone.
    log.clear();
    file.openFile(dir / c[0]);
    EXPECT_EQ(log.messages(), std::vector<std::string>{"SpeechFile openFile"});
    EXPECT_FALSE(file.EOL());
    EXPECT_EQ(file.licenseID(), 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(file.keywordAtIndex(i), "");
  }
}

TEST_F(HeaderLocationTest, EmptyMp3PrivateDataIsAShortHeader) {
  // The frame is there but holds no bytes, so the file counts as having a header, and block 0
  // fails as too short. Without the frame neither the error nor the processed line would be
  // logged.
  file.openFile(write("empty.mp3", testing::mp3File({{kOwner, ""}})));
  EXPECT_EQ(log.messages(),
            (std::vector<std::string>{"SpeechFile openFile", "Error reading header block 0", "SpeechFile processed"}));
  EXPECT_EQ(file.licenseID(), 0);
}

TEST_F(HeaderLocationTest, NonRegularEntriesAreNotRead) {
  // Opening a FIFO for reading blocks until a writer comes, and /dev/zero never ends, so a reader
  // that does not check the kind of entry first would hang.
  for (const char* name : {"pipe.mp3", "pipe.wav"}) ASSERT_EQ(::mkfifo((dir / name).c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "folder.mp3");
  std::filesystem::create_directory(dir / "folder.wav");
  std::filesystem::create_symlink("/dev/zero", dir / "zero.mp3");
  std::filesystem::create_symlink("/dev/zero", dir / "zero.wav");
  for (const char* name : {"pipe.mp3", "pipe.wav", "folder.mp3", "folder.wav", "zero.mp3", "zero.wav", "gone.mp3"}) {
    SCOPED_TRACE(name);
    log.clear();
    file.openFile(dir / name);  // returns at once: no header, no log line but the first
    EXPECT_EQ(log.messages(), std::vector<std::string>{"SpeechFile openFile"});
    EXPECT_EQ(file.licenseID(), 0);
  }
}

TEST_F(HeaderLocationTest, FilesAreOpenedReadOnlyAndClosed) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"a.dss", testing::dssFile({})},
      {"a.mp3", testing::mp3File({{kOwner, kHeader}})},
      {"b.mp3", testing::mp3File({{"urn:other", kHeader}})},
      {"a.wav", testing::wavFile(listChunk("INFO", riffChunk("ICMT", kHeader)))},
  };
  // Written before the watch is set, since these writes would otherwise be counted as openings for
  // writing.
  for (const auto& c : cases) write(c.name, c.bytes);

  // Non-blocking, so that the read loop below ends once the queue is empty instead of waiting for
  // more.
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, dir.path().c_str(), IN_OPEN | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE | IN_MODIFY), 0);
  const auto openDescriptors = [] {
    // The iterator's own descriptor is in the count, equally in both calls, so the comparison
    // holds.
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator());
  };
  const auto before = openDescriptors();
  for (const auto& c : cases) file.openFile(dir / c.name);
  EXPECT_EQ(openDescriptors(), before);

  int opens = 0;
  int readOnlyCloses = 0;
  alignas(inotify_event) char buffer[4096];
  for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
    for (char* p = buffer; p < buffer + n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(p);
      EXPECT_EQ(event->mask & (IN_CLOSE_WRITE | IN_MODIFY), 0u) << event->name;
      if (event->mask & IN_OPEN) ++opens;
      if (event->mask & IN_CLOSE_NOWRITE) ++readOnlyCloses;
      // Records vary in length: the name after each one takes len bytes.
      p += sizeof(inotify_event) + event->len;
    }
  }
  ::close(watch);
  // One opening for each of the four files at least; how many more there are is left open.
  EXPECT_GE(opens, 4);
  EXPECT_EQ(readOnlyCloses, opens);
}

}  // namespace
}  // namespace lunvik
