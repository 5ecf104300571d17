#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DictationFixtures.h"
#include "SpeechFileFixture.h"
#include "dictation/Mp3HeaderLocator.h"
#include "dictation/SpeechFile.h"
#include "dictation/WavHeaderLocator.h"

namespace lunvik {
namespace {

using testing::le32;
using testing::riffChunk;

#ifdef LUNVIK_SANITIZED
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

constexpr long kPeakRssLimitKiB = 32 * 1024;
constexpr std::uint64_t kMiB = 1024 * 1024;

const std::string kOwner = SpeechFile::kHeaderOwnerUrl;
const std::string kHeader = testing::dictationHeader({2, 3, 0x0008, {"Smith", "", "", "", "Five"}});

std::string be32(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

std::string syncsafe(std::uint32_t value) {
  return {static_cast<char>((value >> 21) & 0x7F), static_cast<char>((value >> 14) & 0x7F),
          static_cast<char>((value >> 7) & 0x7F), static_cast<char>(value & 0x7F)};
}

// An ID3v2 frame of version 3 or 4; flags 0x0080 (3) or 0x0009 (4) mark it compressed.
std::string frame(const std::string& id, const std::string& data, std::uint16_t flags = 0, int version = 3) {
  const auto size = static_cast<std::uint32_t>(data.size());
  return id + (version == 4 ? syncsafe(size) : be32(size)) + static_cast<char>(flags >> 8) +
         static_cast<char>(flags & 0xFF) + data;
}

std::string headerFrame(int version = 3) { return frame("PRIV", kOwner + '\0' + kHeader, 0, version); }
const std::string kHeaderFrame = headerFrame();

// An ID3v2 tag whose size field says sizeField, whatever the frames hold.
std::string id3Tag(std::uint32_t sizeField, const std::string& frames, int version = 3) {
  return std::string("ID3") + static_cast<char>(version) + std::string(2, '\0') + syncsafe(sizeField) + frames;
}
std::string id3Tag(const std::string& frames, int version = 3) {
  return id3Tag(static_cast<std::uint32_t>(frames.size()), frames, version);
}

// Frames of 11 bytes: the most objects TagLib builds for a tag of a given size.
std::string tinyFrames(std::size_t bytes) {
  std::string frames;
  while (frames.size() + 11 <= bytes) frames += frame("TXXX", "x");
  return frames + std::string(bytes - frames.size(), '\0');
}

// A zlib stream of fixed Huffman codes: one byte, then back-references of 258 bytes at distance 1, 13 bits each,
// so that each byte of it inflates to some 160.
std::string zlibBomb(std::size_t size) {
  std::string out = "\x78\x01";
  std::uint32_t bits = 0;
  int count = 0;
  const auto put = [&](std::uint32_t value, int n) {  // extra fields go least significant bit first
    bits |= value << count;
    for (count += n; count >= 8; count -= 8, bits >>= 8) out += static_cast<char>(bits & 0xFF);
  };
  const auto code = [&](std::uint32_t value, int n) {  // Huffman codes go most significant bit first
    for (int i = n - 1; i >= 0; --i) put((value >> i) & 1u, 1);
  };
  put(0, 1);  // not the last block
  put(1, 2);  // fixed codes
  code(0x30 + 'a', 8);
  while (out.size() < size) {
    code(0xC5, 8);  // length 258
    code(0, 5);     // distance 1
  }
  return out;
}

std::string infoWav(const std::string& listContent) {
  return testing::wavFile(riffChunk("LIST", "INFO" + listContent));
}

// An INFO list of exactly size content bytes: the comment, then a filler sub-chunk.
std::string infoListOfSize(std::uint64_t size) {
  const std::string comment = riffChunk("ICMT", kHeader);
  return comment + riffChunk("junk", std::string(size - 4 - comment.size() - 8, 'j'), false);
}

// Built only when written, so that the test process stays small and its children start small.
struct HostileFile {
  const char* name;                   // a file name, then what is hostile about it
  std::function<std::string()> head;  // the bytes the file begins with
  std::uint64_t size = 0;             // the file's size, a hole after head; 0: head alone
  std::int32_t licenseId = 0;
};

std::vector<HostileFile> hostileFiles() {
  const auto fillToBound = [] { return tinyFrames(Mp3HeaderLocator::kMaxTagSize - 10 - kHeaderFrame.size()); };
  return {
      {"huge.wav: 3 GiB, its INFO list claims 4 GiB",
       [] {
         return "RIFF" + le32(0xFFFFFFF8) + "WAVE" + "LIST" + le32(0xFFFFFFF0) + "INFO" + riffChunk("ICMT", kHeader);
       },
       3072 * kMiB},
      {"claims.mp3: 300 MB, its tag claims 256 MiB", [] { return id3Tag(0x0FFFFFFF, kHeaderFrame); }, 300'000'000},
      {"frames.mp3: 200,000 frames of 14 bytes",
       [] {
         std::string frames = kHeaderFrame;
         for (int i = 0; i < 200000; ++i) frames += frame("TXXX", std::string("\0a\0b", 4));
         return id3Tag(frames);
       }},
      {"bomb.mp3: before the header a compressed frame within the bound that inflates 160-fold",
       [] {
         return id3Tag(frame("PRIV", be32(0x7FFFFFFF) + zlibBomb(Mp3HeaderLocator::kMaxTagSize - 4096), 0x0080) +
                       kHeaderFrame);
       },
       0, 3},
      {"bomb4.mp3: the same in a tag of version 4",
       [] {
         return id3Tag(frame("PRIV", syncsafe(0x0FFFFFFF) + zlibBomb(Mp3HeaderLocator::kMaxTagSize - 4096), 0x0009, 4) +
                           headerFrame(4),
                       4);
       },
       0, 3},
      {"bound.mp3: a tag of tiny frames up to its bound", [=] { return id3Tag(kHeaderFrame + fillToBound()); }, 0, 3},
      {"over.mp3: a tag one byte over its bound", [=] { return id3Tag(kHeaderFrame + fillToBound() + '\0'); }},
      {"short.mp3: a tag claiming more than the file holds", [] { return id3Tag(0x0FFFFFFF, kHeaderFrame); }, 0, 3},
      {"bound.wav: an INFO list at its bound",
       [] { return infoWav(infoListOfSize(WavHeaderLocator::kMaxInfoListSize)); }, 0, 3},
      {"over.wav: an INFO list one byte over its bound",
       [] { return infoWav(infoListOfSize(WavHeaderLocator::kMaxInfoListSize + 1)); }},
  };
}

struct ChildRun {
  int status = -1;
  long peakRssKiB = 0;
  std::string report;  // licence id, then the log messages, one a line

  bool exitedCleanly() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
};

struct HeaderBoundsTest : testing::SpeechFileFixture {
  std::string writeSparse(const HostileFile& file) {
    const std::string name = file.name;
    const std::string path = dir / name.substr(0, name.find(':'));
    testing::writeFile(path, file.head());
    if (file.size > 0 && ::truncate(path.c_str(), static_cast<off_t>(file.size)) != 0) ADD_FAILURE() << errno;
    return path;
  }

  // Opens the file in a child process, so that its peak memory is its own.
  ChildRun openInChild(const std::string& path) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      // Should the bounds fail again, the child fails instead of holding gigabytes; sanitizers reserve far more.
      const struct rlimit limit = {kMiB * 1024, kMiB * 1024};
      if (!kSanitized) ::setrlimit(RLIMIT_AS, &limit);
      // Nothing may leave the child but its exit: it would go on running the tests.
      try {
        log.clear();
        file.openFile(path);
        std::string report = std::to_string(file.licenseID()) + "\n";
        for (const auto& message : log.messages()) report += message + "\n";
        const bool written = ::write(fds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
        ::_exit(written ? 0 : 1);
      } catch (...) {
        ::_exit(2);
      }
    }
    ::close(fds[1]);
    ChildRun run;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) run.report.append(buffer, buffer + n);
    ::close(fds[0]);
    struct rusage usage {};
    if (pid < 0 || ::wait4(pid, &run.status, 0, &usage) != pid) return {};
    run.peakRssKiB = usage.ru_maxrss;
    return run;
  }
};

TEST_F(HeaderBoundsTest, HostileSizesAreNoHeaderAndHeadersWithinTheBoundsAreRead) {
  for (const auto& hostile : hostileFiles()) {
    SCOPED_TRACE(hostile.name);
    const ChildRun run = openInChild(writeSparse(hostile));
    EXPECT_TRUE(run.exitedCleanly()) << "status " << run.status;
    const std::string expected =
        hostile.licenseId == 0 ? "0\nSpeechFile openFile\n"
                               : std::to_string(hostile.licenseId) + "\nSpeechFile openFile\nSpeechFile processed\n";
    EXPECT_EQ(run.report, expected);
  }
}

TEST_F(HeaderBoundsTest, PeakMemoryStaysSmallOnHostileFiles) {
  if (kSanitized) GTEST_SKIP() << "under the sanitizers resident memory is mostly shadow and quarantine";
  for (const auto& hostile : hostileFiles()) {
    SCOPED_TRACE(hostile.name);
    const ChildRun run = openInChild(writeSparse(hostile));
    EXPECT_TRUE(run.exitedCleanly()) << "status " << run.status;
    EXPECT_LT(run.peakRssKiB, kPeakRssLimitKiB);
  }
}

}  // namespace
}  // namespace lunvik
