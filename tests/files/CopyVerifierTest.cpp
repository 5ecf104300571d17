#include "files/CopyVerifier.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <xxhash.h>

#include "DownloadTestSupport.h"
#include "common/UniqueFd.h"
#include "files/FileCopier.h"
#include "files/SourceFolder.h"
#include "files/linux/FileCopyStrategy.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

using testing::patternBytes;

std::uint64_t hashOf(const std::string& bytes) { return XXH3_64bits(bytes.data(), bytes.size()); }

void overwrite(const std::string& path, std::uint64_t at, const std::string& bytes) {
  const UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
  ASSERT_EQ(::pwrite(fd.get(), bytes.data(), bytes.size(), static_cast<off_t>(at)), static_cast<ssize_t>(bytes.size()));
}

struct CopyVerifierTest : ::testing::Test {
  testing::TempDir dir;
  // Over two reading chunks, so that a flip in the second one is met too.
  std::string recording = patternBytes(2 * 1024 * 1024 + 333, 'a');
  std::string source = dir / "A.DSS";
  std::string copy = dir / "copy.DSS";

  void SetUp() override { testing::writeFile(source, recording); }

  // A copy hashed as it is written, marked at byte 36 as an EOL mark is, whatever way the kernel would copy.
  CopyDigest copyWithMark(FileCopyStrategy::DataPath path = FileCopyStrategy::DataPath::kAutomatic) {
    CopyDigest digest;
    FileCopier::Options options;
    options.finalBytes = [](int fd) { return ::pwrite(fd, "\x01\x80", 2, 36) == 2 ? 0 : errno; };
    options.digest = &digest;
    EXPECT_FALSE(copyFileUsing({path, FileCopyStrategy::PlacePath::kAutomatic}, source, copy, options));
    return digest;
  }
};

// The digest is the recording's hash and its mark, whatever data path was asked for; read back, the copy is the
// recording, and its own hash is that of the copy's bytes as they stand (mark included), as xxhsum -H3 gives it.
TEST_F(CopyVerifierTest, AMarkedCopyIsProvenTheRecording) {
  using D = FileCopyStrategy::DataPath;
  for (D path : {D::kAutomatic, D::kSendfile, D::kReadWrite}) {
    SCOPED_TRACE(static_cast<int>(path));
    ::unlink(copy.c_str());
    const CopyDigest digest = copyWithMark(path);
    ASSERT_TRUE(digest.computed);
    EXPECT_FALSE(digest.unprovable);
    EXPECT_EQ(digest.recordingHash, hashOf(recording));
    ASSERT_EQ(digest.changes.size(), 2u);
    EXPECT_EQ(digest.changes[0].offset, 36u);
    EXPECT_EQ(digest.changes[0].written, 0x01);
    EXPECT_EQ(digest.changes[0].recorded, static_cast<std::uint8_t>(recording[36]));
    const auto result = CopyVerifier::verify(copy, digest);
    EXPECT_EQ(result.verdict, CopyVerifier::Verdict::kSame);
    EXPECT_EQ(result.copyHash, hashOf(testing::readFile(copy)));
  }
}

// Every way a copy's storage can differ from what was written is told as a different copy.
TEST_F(CopyVerifierTest, ACopyThatDiffersAnywhereIsNotTheRecording) {
  struct Case {
    const char* what;
    std::uint64_t at;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"a byte of the first chunk", 1000, "?"},
      {"a byte of the second chunk", 1024 * 1024 + 5, "?"},
      {"the last byte", recording.size() - 1, "?"},
      {"the mark itself", 37, "\x7f"},
      {"the mark put back to the recording's bytes", 36, recording.substr(36, 2)},
      {"a longer file", recording.size(), "tail"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ::unlink(copy.c_str());
    const CopyDigest digest = copyWithMark();
    overwrite(copy, c.at, c.bytes);
    EXPECT_EQ(CopyVerifier::verify(copy, digest).verdict, CopyVerifier::Verdict::kDifferent);
  }
  ::unlink(copy.c_str());
  const CopyDigest digest = copyWithMark();
  ASSERT_EQ(::truncate(copy.c_str(), static_cast<off_t>(recording.size() - 1)), 0);
  EXPECT_EQ(CopyVerifier::verify(copy, digest).verdict, CopyVerifier::Verdict::kDifferent) << "a shorter file";
  EXPECT_EQ(CopyVerifier::verify(copy, CopyDigest{}).verdict, CopyVerifier::Verdict::kDifferent)
      << "no digest proves nothing";
  const auto gone = CopyVerifier::verify(dir / "missing", digest);
  EXPECT_EQ(gone.verdict, CopyVerifier::Verdict::kUnreadable);
  ASSERT_TRUE(gone.error);
  EXPECT_EQ(gone.error->code.value(), ENOENT);
}

// A copy found already in the download folder is the original's only when their bytes are the same, but where a
// copy bears its mark.
TEST_F(CopyVerifierTest, ADuplicateIsTheOriginalOnlyByteForByte) {
  const std::vector<std::uint64_t> mark = {36, 37};
  struct Case {
    const char* what;
    std::uint64_t at;
    std::string bytes;
    CopyVerifier::Verdict verdict;
  };
  const std::vector<Case> cases = {
      {"the same bytes", 0, recording.substr(0, 1), CopyVerifier::Verdict::kSame},
      {"the mark", 36, "\x01\x80", CopyVerifier::Verdict::kSame},
      {"a byte beside the mark", 38, "?", CopyVerifier::Verdict::kDifferent},
      {"a byte of the second chunk", 1024 * 1024 + 9, "?", CopyVerifier::Verdict::kDifferent},
      {"a longer file", recording.size(), "x", CopyVerifier::Verdict::kDifferent},
  };
  const UniqueFd original(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::writeFile(copy, recording);
    overwrite(copy, c.at, c.bytes);
    const auto result = CopyVerifier::sameAsOriginal(original.get(), copy, mark);
    EXPECT_EQ(result.verdict, c.verdict);
    if (c.verdict == CopyVerifier::Verdict::kSame) {
      EXPECT_EQ(result.copyHash, hashOf(testing::readFile(copy)));
    }
  }
}

TEST(SourceFolderFlushTest, RemovalsAreFlushedOrTheErrorTold) {
  testing::TempDir dir;
  testing::writeFile(dir / "A.DSS", "x");
  const auto folder = SourceFolder::open(dir.path());
  ASSERT_TRUE(folder);
  ASSERT_EQ(::unlinkat(folder->fd(), "A.DSS", 0), 0);
  EXPECT_EQ(folder->flushRemovals(), 0);
}

}  // namespace
}  // namespace lunvik
