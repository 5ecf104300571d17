/*
 * Reads the dictation header of a recording and later copies the file or changes the finished mark
 * in it. openFile and openFileAt both start with reset, let isSupported choose the kind from the
 * extension, wrap the header in a ByteStream and hand that to getMetadataFromHeader, which fills
 * licence, EOL flag and keywords. DSS and DS2 files are parsed from their first byte; for MP3 and
 * WAV a locator extracts the header into a buffer first. The fields left by that pass steer what
 * follows: setEOL, writeEOLInto, isKeyword1Match and eolMarkOffsets decide from them and do not
 * parse the header again.
 */
#include "SpeechFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "common/Log.h"
#include "common/NamedException.h"
#include "common/PathText.h"
#include "common/PlatformError.h"
#include "common/RecorderLayout.h"
#include "common/UniqueFd.h"
#include "dictation/ByteStream.h"
#include "dictation/FileBytes.h"
#include "dictation/Mp3HeaderLocator.h"
#include "dictation/WavHeaderLocator.h"
#include "files/FileCopier.h"
#include "files/RegularFile.h"

namespace lunvik {

namespace {

constexpr std::size_t kHeaderBlockSize = 512;
// Offsets 8 and 36 count from the start of block 0; the keyword offset below counts from the start
// of block 1.
constexpr std::size_t kLicenseIdOffset = 8;
constexpr std::size_t kStatusWordOffset = 36;
// With the stride of 60, the five keywords start at 94, 154, 214, 274 and 334. The last one ends
// before byte 364, well inside a block of 512.
constexpr std::size_t kFirstKeywordOffset = 94;
constexpr std::size_t kKeywordStride = 60;
constexpr std::size_t kKeywordSize = 30;
// A set bit means not finished, so EOL is the inverse of this bit.
constexpr std::uint16_t kNotFinishedBit = 0x0008;

// Keyword fields are meant to be ASCII; a byte above 0x7F is taken as Latin-1 so that the keyword stays valid
// UTF-8 wherever it ends up, a folder name included.
std::string decodeKeyword(const std::uint8_t* field) {
  std::string text;
  // The field need not be terminated: without a zero byte the loop stops after 30 bytes.
  for (std::size_t i = 0; i < kKeywordSize && field[i] != 0; ++i) {
    const std::uint8_t b = field[i];
    if (b < 0x80) {
      text.push_back(static_cast<char>(b));
    } else {
      // Two UTF-8 bytes for one Latin-1 byte: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
      text.push_back(static_cast<char>(0xC0 | (b >> 6)));
      text.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
  }
  return text;
}

// Case-insensitive equality for ASCII and the Latin-1 letters a keyword can hold (U+00C0..U+00DE fold to
// U+00E0..U+00FE, except the multiplication sign).
bool equalsIgnoringCase(const std::string& a, const std::string& b) {
  // Folding replaces one byte by one byte, so texts of different byte length cannot be equal.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = asciiLower(a[i]);
    char y = asciiLower(b[i]);
    // After the lead byte 0xC3 the second byte carries the case: 0x89 (É) + 0x20 = 0xA9 (é). 0x97,
    // the multiplication sign, is left out because it would become 0xB7, the division sign. The
    // previous bytes are taken from the unfolded texts.
    if (i > 0 && static_cast<unsigned char>(a[i - 1]) == 0xC3 && static_cast<unsigned char>(b[i - 1]) == 0xC3) {
      const auto foldLatin1 = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u >= 0x80 && u <= 0x9E && u != 0x97) ? static_cast<char>(u + 0x20) : c;
      };
      x = foldLatin1(a[i]);
      y = foldLatin1(b[i]);
    }
    if (x != y) return false;
  }
  return true;
}

// The file at the path opened for writing, when it is a regular file; FIFOs and devices are not opened to wait.
UniqueFd openForWriting(const std::string& path) {
  // Neither O_CREAT nor O_TRUNC: a missing file is not created and the recording's content stays.
  // With O_NONBLOCK, a FIFO without a reader fails at once.
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat status {};
  // The check is made on the descriptor, so it concerns what was really opened even if the path
  // changes meanwhile.
  if (fd.valid() && (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))) fd.reset();
  return fd;
}

// The bytes of a file already open, from its first byte on. The header's blocks come from one read: each read is a
// request to the recorder.
class OpenFileStream final : public ByteStream {
 public:
  explicit OpenFileStream(const RegularFile& file) : file_(file) {}

  bool open() override {
    position_ = 0;
    aheadFilled_ = -1;
    return true;
  }
  std::ptrdiff_t read(std::uint8_t* buffer, std::size_t length) override {
    // Filled once, from offset 0, with 1024 bytes: header blocks 0 and 1 together. A failed fill
    // leaves aheadFilled_ negative, so the next read tries again.
    if (aheadFilled_ < 0 && position_ < ahead_.size()) {
      aheadFilled_ = file_.readAt(0, ahead_.data(), ahead_.size());
      if (aheadFilled_ < 0) return -1;
    }
    std::size_t done = 0;
    const auto filled = static_cast<std::uint64_t>(std::max<std::ptrdiff_t>(aheadFilled_, 0));
    // In a file of 700 bytes, the first read of 512 is served whole from memory and the second
    // gets the remaining 188, with no further request.
    if (position_ < filled) {
      done = static_cast<std::size_t>(std::min<std::uint64_t>(length, filled - position_));
      std::memcpy(buffer, ahead_.data() + position_, done);
      position_ += done;
      // Fewer bytes than asked for mean the end of the file.
      if (done == length || filled < ahead_.size()) return static_cast<std::ptrdiff_t>(done);
    }
    // Reached for bytes beyond the read-ahead, also when one request straddles its end: the first
    // part is then already in buffer.
    const std::ptrdiff_t n = file_.readAt(position_, buffer + done, length - done);
    // Bytes already copied are delivered before the error. position_ stands at the place that
    // failed, so the next read meets it again.
    if (n < 0) return done > 0 ? static_cast<std::ptrdiff_t>(done) : n;
    position_ += static_cast<std::uint64_t>(n);
    return static_cast<std::ptrdiff_t>(done) + n;
  }
  void close() override {}

 private:
  // Not owned: the file must outlive the stream. openFileAt ensures this by storing the file in
  // source_ first.
  const RegularFile& file_;
  std::uint64_t position_ = 0;
  std::array<std::uint8_t, 2 * kHeaderBlockSize> ahead_{};
  std::ptrdiff_t aheadFilled_ = -1;  // -1 until read
};

// Setting EOL clears bit 3 alone; taking it back sets bit 3 and also clears bit 2. From 0x000C,
// true gives 0x0004 and false gives 0x0008. The other bits pass through.
std::uint16_t newStatusWord(std::uint16_t oldWord, bool EOL) {
  return EOL ? static_cast<std::uint16_t>(oldWord & 0xFFF7)
             : static_cast<std::uint16_t>((oldWord & 0xFFF3) | kNotFinishedBit);
}

// Zero, -1 for a short write, else the errno.
int writeStatusWord(int fd, std::uint16_t word) {
  // Low byte first, to match readLE16: 0x0108 is written as 08 01.
  const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(word & 0xFF), static_cast<std::uint8_t>(word >> 8)};
  ssize_t written;
  do {
    // pwrite leaves the descriptor's file position alone, so a copy still being written through it
    // can go on where it was.
    written = ::pwrite(fd, bytes, sizeof bytes, static_cast<off_t>(kStatusWordOffset));
  } while (written < 0 && errno == EINTR);
  if (written < 0) return errno;
  return written == static_cast<ssize_t>(sizeof bytes) ? 0 : -1;
}

}  // namespace

// Also sets soundFileType_, from filePath_, so reset has to come first. The index plus one must
// equal the enum value: index 0 becomes kDSS, index 3 kWAV. Reordering the extensions or the enum
// alone would mix up the kinds.
bool SpeechFile::isSupported() {
  const auto extension = dictationExtensionIndex(lastPathComponent(filePath_));
  soundFileType_ = extension ? static_cast<std::int32_t>(*extension) + 1 : kUnsupported;
  if (soundFileType_ == kUnsupported) {
    LOG_INFO("File not supported: {}", filePath_);
    return false;
  }
  return true;
}

void SpeechFile::reset(const std::string& path, bool atFolder) {
  LOG_INFO("SpeechFile openFile");
  filePath_ = path;
  // Kind unsupported and licence 0 make setEOL and writeEOLInto do nothing until a header has been
  // read.
  soundFileType_ = kUnsupported;
  licenseID_ = 0;
  EOL_ = false;
  keywords_.fill(std::string());
  modificationTimeAsRead_.reset();
  // Lets go of this object's share only; a caller holding sharedSource() keeps the file open.
  source_.reset();
  openedAtFolder_ = atFolder;
  openError_ = 0;
}

void SpeechFile::openFile(const std::string& path) {
  reset(path, false);

  if (!isSupported()) return;

  // The stream closes itself when it goes out of scope, whichever way this ends.
  std::unique_ptr<ByteStream> stream;
  try {
    switch (soundFileType_) {
      case kDSS:
      case kDS2: {
        auto fileStream = std::make_unique<FileByteStream>(path);
        fileStream->open();
        // Without an entry status the modification time stays unset, and the header is parsed all
        // the same.
        if (const struct stat* status = fileStream->entryStatus()) {
          modificationTimeAsRead_ = FileTime::modifiedOf(*status);
        }
        stream = std::move(fileStream);
        break;
      }
      case kMP3:
      case kWAV: {
        auto header = soundFileType_ == kMP3 ? getDSSHeaderFromMP3(path) : getDSSHeaderFromWAV(path);
        // The kind stays set and the licence 0, so a file without a header matches any first
        // keyword and is never marked.
        if (!header) return;
        stream = std::make_unique<BufferByteStream>(std::move(*header));
        stream->open();
        break;
      }
      default:
        return;
    }
    getMetadataFromHeader(*stream);
    stream->close();
  } catch (const NamedException& e) {
    // The caller gets no error: fields filled before the exception keep their values, the rest
    // stay as reset left them.
    LOG_ERROR("Exception during dss processing: {}: {}", e.name(), e.reason());
  }
}

void SpeechFile::openFileAt(int folder, const std::string& name, const std::string& path) {
  reset(path, true);

  if (!isSupported()) return;
  auto file = RegularFile::openAt(folder, name);
  if (!file) {
    // Taken at once, before another call can overwrite errno. The kind is already known at this
    // point, even though source() stays null.
    openError_ = errno;
    return;
  }
  // Stored before the header is parsed, so the file can still be copied when its header is absent
  // or unreadable.
  source_ = std::make_shared<const RegularFile>(std::move(*file));
  // Set here for MP3 and WAV too, as the status belongs to the opened file itself.
  modificationTimeAsRead_ = FileTime::modifiedOf(source_->status());
  try {
    if (soundFileType_ == kDSS || soundFileType_ == kDS2) {
      OpenFileStream stream(*source_);
      stream.open();
      getMetadataFromHeader(stream);
      return;
    }
    auto header = soundFileType_ == kMP3 ? getDSSHeaderFromMP3(*source_, path) : getDSSHeaderFromWAV(*source_, path);
    if (!header) return;
    BufferByteStream stream(std::move(*header));
    stream.open();
    getMetadataFromHeader(stream);
  } catch (const NamedException& e) {
    LOG_ERROR("Exception during dss processing: {}: {}", e.name(), e.reason());
  }
}

// Makes a single read and trims the result to what arrived. Failure and end of stream both give an
// empty vector, so callers compare the size with what they asked for.
std::vector<std::uint8_t> SpeechFile::getDataFromStream(ByteStream& stream, std::int32_t length) {
  if (length <= 0) return {};
  std::vector<std::uint8_t> data(static_cast<std::size_t>(length));
  const std::ptrdiff_t n = stream.read(data.data(), data.size());
  if (n <= 0) return {};
  data.resize(static_cast<std::size_t>(n));
  return data;
}

void SpeechFile::getMetadataFromHeader(ByteStream& stream) {
  const auto block0 = getDataFromStream(stream, kHeaderBlockSize);
  // A short block leaves licence 0, EOL false and empty keywords, as set by reset.
  if (block0.size() < kHeaderBlockSize) {
    LOG_ERROR("Error reading header block 0");
  } else {
    const std::uint8_t blockCount = block0[0];
    licenseID_ = static_cast<std::int32_t>(readLE32(&block0[kLicenseIdOffset]));
    const std::uint16_t status = readLE16(&block0[kStatusWordOffset]);
    if (licenseID_ != kNorvaneLicenseId) {
      // Under another licence the status word is not consulted: the file counts as finished and
      // its keywords stay empty.
      EOL_ = true;
    } else {
      EOL_ = (status & kNotFinishedBit) == 0;
      // The first header byte is the number of blocks; with fewer than two there is no keyword
      // block. The stream already stands at block 1, since block 0 was read whole.
      if (blockCount >= 2) {
        const auto block1 = getDataFromStream(stream, kHeaderBlockSize);
        if (block1.size() < kHeaderBlockSize) {
          LOG_ERROR("Error reading header block 1");
        } else {
          for (std::size_t i = 0; i < keywords_.size(); ++i) {
            keywords_[i] = decodeKeyword(&block1[kFirstKeywordOffset + kKeywordStride * i]);
          }
        }
      }
    }
  }
  LOG_INFO("SpeechFile processed");
}

const std::string& SpeechFile::keywordAtIndex(std::int32_t index) const {
  // Static, because the method returns a reference that must outlive the call. A reference to a
  // real keyword holds the old text only until the next file is opened.
  static const std::string kNone;
  if (index < 0 || static_cast<std::size_t>(index) >= keywords_.size()) return kNone;
  return keywords_[static_cast<std::size_t>(index)];
}

bool SpeechFile::isKeyword1Match(const std::string& keyword) const {
  // Files of another licence match whatever is asked. Otherwise a keyword that could not be read
  // is empty and matches just an empty one.
  if (licenseID_ != kNorvaneLicenseId) return true;
  return equalsIgnoringCase(keywords_[0], keyword);
}

void SpeechFile::downloadTo(const std::string& destinationPath) const {
  std::optional<PlatformError> error;
  if (source_) {
    // Copies from the descriptor, so an entry renamed or replaced since the header was read does
    // not change what is copied.
    error = FileCopier::copyOpenFile(source_->fd(), source_->status(), filePath_, destinationPath, {});
  } else {
    std::error_code ec;
    // Returning normally does not prove that a copy exists: a path that is not there ends the call
    // quietly.
    if (!std::filesystem::exists(filePath_, ec)) return;
    error = FileCopier::copyFile(filePath_, destinationPath);
  }
  if (error) {
    logPlatformErrorDetails("", *error);
    throw NamedException("File Download Error", "Copy Error");
  }
}

bool SpeechFile::setEOL(bool EOL) {
  // True here means there was nothing to do; these checks avoid touching the recorder at all.
  if (licenseID_ != kNorvaneLicenseId) return true;
  if (EOL_ == EOL) return true;
  if (soundFileType_ == kMP3 || soundFileType_ == kWAV) return true;

  LOG_INFO("Setting EOL flag to {}", EOL ? "true" : "false");

  std::uint8_t block[kHeaderBlockSize];
  struct stat before {};
  {
    // The inner scope closes the reading descriptor before the file is opened for writing.
    auto file = RegularFile::openForReading(filePath_);
    if (!file) return true;
    // Taken before the read, so that the access time the read may set is not the one put back.
    before = file->status();
    const std::ptrdiff_t n = file->readAt(0, block, sizeof block);
    // Outside the try below, so a read error leaves this method as an exception instead of false.
    if (n < 0) throwReadError(filePath_);
    if (static_cast<std::size_t>(n) < sizeof block) return true;
  }

  // Built from the word just read, not from EOL_, so that the other status bits are kept as they
  // stand in the file.
  const std::uint16_t newWord = newStatusWord(readLE16(&block[kStatusWordOffset]), EOL);

  try {
    const UniqueFd out = openForWriting(filePath_);
    if (out.valid()) {
      if (const int error = writeStatusWord(out.get(), newWord)) {
        throw NamedException("File Write Error",
                             filePath_ + ": " + (error < 0 ? std::string("short write") : std::strerror(error)));
      }
    }
    // Must follow the write, which itself changes the modification time. With a descriptor at hand
    // the dates go to the very file that was written.
    const int restored = out.valid() ? restoreFileTimes(out.get(), before) : restoreFileTimes(filePath_, before);
    if (restored == 0) return true;
    LOG_ERROR("Error setting file date back to original: {}", filePath_);
    return false;
  } catch (const NamedException& e) {
    LOG_ERROR("Exception during write: {}: {}", e.name(), e.reason());
    return false;
  }
}

int SpeechFile::writeEOLInto(int copyFd, bool EOL) const {
  // The conditions of setEOL, so that a copy marked here ends up like one marked there. EOL_
  // describes the original, whose content the copy bears.
  if (licenseID_ != kNorvaneLicenseId || EOL_ == EOL) return 0;
  if (soundFileType_ != kDSS && soundFileType_ != kDS2) return 0;

  LOG_INFO("Setting EOL flag to {}", EOL ? "true" : "false");
  std::uint8_t block[kHeaderBlockSize];
  std::size_t done = 0;
  // Collects the whole block across short reads. A copy ending before 512 bytes has no complete
  // header and is left unmarked, which is no error.
  while (done < sizeof block) {
    const ssize_t n = ::pread(copyFd, block + done, sizeof block - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    done += static_cast<std::size_t>(n);
  }
  const int error = writeStatusWord(copyFd, newStatusWord(readLE16(&block[kStatusWordOffset]), EOL));
  // A short write is reported as -1, which is no errno; the caller gets EIO for it.
  return error < 0 ? EIO : error;
}

std::vector<std::uint64_t> SpeechFile::eolMarkOffsets() const {
  if (soundFileType_ != kDSS && soundFileType_ != kDS2) return {};
  // Bytes 36 and 37: both are rewritten with the status word, although the mark changes bits of
  // the low byte only. The answer depends on the kind alone, not on whether a mark was made.
  return {kStatusWordOffset, kStatusWordOffset + 1};
}

std::optional<std::vector<std::uint8_t>> SpeechFile::getDSSHeaderFromMP3(const std::string& path) {
  auto file = RegularFile::openForReading(path);
  if (!file) return std::nullopt;
  // The file closes on return; the header is a vector of its own and does not need it.
  return getDSSHeaderFromMP3(*file, path);
}

std::optional<std::vector<std::uint8_t>> SpeechFile::getDSSHeaderFromWAV(const std::string& path) {
  auto file = RegularFile::openForReading(path);
  if (!file) return std::nullopt;
  return getDSSHeaderFromWAV(*file, path);
}

std::optional<std::vector<std::uint8_t>> SpeechFile::getDSSHeaderFromMP3(const RegularFile& file,
                                                                         const std::string& path) {
  return Mp3HeaderLocator::locate(file, path);
}

std::optional<std::vector<std::uint8_t>> SpeechFile::getDSSHeaderFromWAV(const RegularFile& file,
                                                                         const std::string& path) {
  return WavHeaderLocator::locate(file, path);
}

const char* SpeechFile::kindName(std::int32_t type) {
  switch (type) {
    case kDSS:
      return "DSS";
    case kDS2:
      return "DS2";
    case kMP3:
      return "MP3";
    case kWAV:
      return "WAV";
    default:
      return "";
  }
}

}  // namespace lunvik
