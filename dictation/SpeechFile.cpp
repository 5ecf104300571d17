#include "SpeechFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include <taglib/id3v2frame.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/privateframe.h>
#include <taglib/tbytevectorstream.h>

#include "common/Log.h"
#include "common/NamedException.h"
#include "common/PlatformError.h"
#include "common/RecorderLayout.h"
#include "dictation/ByteStream.h"
#include "dictation/RegularFile.h"

namespace lunvik {

namespace {

constexpr std::size_t kHeaderBlockSize = 512;
constexpr std::size_t kLicenseIdOffset = 8;
constexpr std::size_t kStatusWordOffset = 36;
constexpr std::size_t kFirstKeywordOffset = 94;
constexpr std::size_t kKeywordStride = 60;
constexpr std::size_t kKeywordSize = 30;
constexpr std::uint16_t kNotFinishedBit = 0x0008;

std::uint16_t readLE16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t readLE32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Keyword fields are meant to be ASCII; a byte above 0x7F is taken as Latin-1 so that the keyword stays valid
// UTF-8 wherever it ends up, a folder name included.
std::string decodeKeyword(const std::uint8_t* field) {
  std::string text;
  for (std::size_t i = 0; i < kKeywordSize && field[i] != 0; ++i) {
    const std::uint8_t b = field[i];
    if (b < 0x80) {
      text.push_back(static_cast<char>(b));
    } else {
      text.push_back(static_cast<char>(0xC0 | (b >> 6)));
      text.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
  }
  return text;
}

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Case-insensitive equality for ASCII and the Latin-1 letters a keyword can hold (U+00C0..U+00DE fold to
// U+00E0..U+00FE, except the multiplication sign).
bool equalsIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = asciiLower(a[i]);
    char y = asciiLower(b[i]);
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

std::string errnoText() { return std::strerror(errno); }

constexpr std::uint32_t kRiff = 0x52494646;     // "RIFF"
constexpr std::uint32_t kWave = 0x57415645;     // "WAVE"
constexpr std::uint32_t kList = 0x4C495354;     // "LIST"
constexpr std::uint32_t kInfo = 0x494E464F;     // "INFO"
constexpr std::uint32_t kComment = 0x49434D54;  // "ICMT"

std::uint32_t readBE32(const std::uint8_t* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

// False when the file ends first; a failing read is an error of the platform.
bool readExactly(const RegularFile& file, const std::string& path, std::uint64_t offset, std::uint8_t* buffer,
                 std::size_t length) {
  const std::ptrdiff_t n = file.readAt(offset, buffer, length);
  if (n < 0) throw NamedException("File Read Error", path + ": " + errnoText());
  return static_cast<std::size_t>(n) == length;
}

// Reads a file in pieces through a window, so that walking a run of small chunks (a zero-filled tail is one chunk
// header every 8 bytes) costs one system call per window, not one per chunk.
class WindowedReader {
 public:
  WindowedReader(const RegularFile& file, const std::string& path) : file_(file), path_(path), window_(8192) {}

  // False when the file ends before offset + length.
  bool read(std::uint64_t offset, std::uint8_t* out, std::size_t length) {
    if (offset < start_ || offset - start_ > filled_ || length > filled_ - (offset - start_)) {
      if (length > window_.size()) return readExactly(file_, path_, offset, out, length);
      const std::ptrdiff_t n = file_.readAt(offset, window_.data(), window_.size());
      if (n < 0) throw NamedException("File Read Error", path_ + ": " + errnoText());
      start_ = offset;
      filled_ = static_cast<std::size_t>(n);
      if (length > filled_) return false;
    }
    std::memcpy(out, window_.data() + (offset - start_), length);
    return true;
  }

 private:
  const RegularFile& file_;
  const std::string& path_;
  std::vector<std::uint8_t> window_;
  std::uint64_t start_ = 0;
  std::size_t filled_ = 0;
};

// The data of the comment sub-chunk of an INFO list's content (list type first, then the sub-chunks).
std::optional<std::vector<std::uint8_t>> findComment(const std::vector<std::uint8_t>& content) {
  const std::size_t end = content.size();
  for (std::size_t pos = 4; end - pos >= 8;) {
    const std::uint32_t size = readLE32(&content[pos + 4]);
    if (readBE32(&content[pos]) == kComment) {
      if (size > end - pos - 8) return std::nullopt;
      const auto data = content.begin() + static_cast<std::ptrdiff_t>(pos + 8);
      return std::vector<std::uint8_t>(data, data + size);
    }
    std::uint64_t next = static_cast<std::uint64_t>(pos) + 8 + size;
    // The step is 8 + size, without pad byte. Writers that follow RIFF do pad odd-sized sub-chunks; a zero there
    // cannot begin a printable chunk id, so it is taken as the pad byte and skipped.
    if ((size & 1u) != 0 && next < end && content[static_cast<std::size_t>(next)] == 0) ++next;
    if (next > end) break;
    pos = static_cast<std::size_t>(next);
  }
  return std::nullopt;
}

constexpr std::size_t kId3HeaderSize = 10;

// The bytes of an ID3v2 tag from its 10-byte header: the header, the size it gives (seven bits to a byte) and the
// footer that version 4 may add.
std::uint64_t id3TagSize(const std::uint8_t* header) {
  std::uint64_t size = 0;
  for (int i = 6; i < 10; ++i) size = (size << 7) | (header[i] & 0x7Fu);
  const bool footer = (header[5] & 0x10u) != 0;
  return kId3HeaderSize + size + (footer ? kId3HeaderSize : 0);
}

// TagLib keeps the type of a frame header for frame classes; one of them names it here.
struct FrameHeaderName : TagLib::ID3v2::Frame {
  using Header = TagLib::ID3v2::Frame::Header;
};

// TagLib's frame factory, except that a compressed frame is not inflated: a few KB of it can inflate to gigabytes,
// and a recorder does not compress its header frame. The frame keeps its size, so the frames after it still count.
class UninflatingFrameFactory final : public TagLib::ID3v2::FrameFactory {
 public:
  static UninflatingFrameFactory* instance() {
    static UninflatingFrameFactory factory;
    return &factory;
  }

 protected:
  bool updateFrame(FrameHeaderName::Header* header) const override {
    // TagLib renders a frame header with every flag clear. Version 2 headers, met here only on the way to 3,
    // have no such flag.
    if (header->version() >= 3 && header->compression()) header->setData(header->render(), header->version());
    return FrameFactory::updateFrame(header);
  }
};

// TagLib gives a field without any NUL as both owner and data; such a frame names no owner. A real terminator
// makes the field longer than the owner.
bool hasOwnerTerminator(const TagLib::ID3v2::PrivateFrame& frame) {
  const TagLib::ByteVector owner = frame.owner().data(TagLib::String::Latin1);
  return frame.data() != owner || frame.size() > owner.size();
}

// Owns a descriptor opened for writing.
class WriteDescriptor {
 public:
  explicit WriteDescriptor(const std::string& path)
      : fd_(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)) {
    struct stat status {};
    if (fd_ >= 0 && (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode))) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~WriteDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  WriteDescriptor(const WriteDescriptor&) = delete;
  WriteDescriptor& operator=(const WriteDescriptor&) = delete;

  int fd() const { return fd_; }

 private:
  int fd_;
};

// The bytes of a file already open, from its first byte on.
class OpenFileStream final : public ByteStream {
 public:
  explicit OpenFileStream(const RegularFile& file) : file_(file) {}

  bool open() override {
    position_ = 0;
    return true;
  }
  std::ptrdiff_t read(std::uint8_t* buffer, std::size_t length) override {
    const std::ptrdiff_t n = file_.readAt(position_, buffer, length);
    if (n > 0) position_ += static_cast<std::uint64_t>(n);
    return n;
  }
  void close() override {}

 private:
  const RegularFile& file_;
  std::uint64_t position_ = 0;
};

std::uint16_t newStatusWord(std::uint16_t oldWord, bool EOL) {
  return EOL ? static_cast<std::uint16_t>(oldWord & 0xFFF7)
             : static_cast<std::uint16_t>((oldWord & 0xFFF3) | kNotFinishedBit);
}

// Zero, -1 for a short write, else the errno.
int writeStatusWord(int fd, std::uint16_t word) {
  const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(word & 0xFF), static_cast<std::uint8_t>(word >> 8)};
  ssize_t written;
  do {
    written = ::pwrite(fd, bytes, sizeof bytes, static_cast<off_t>(kStatusWordOffset));
  } while (written < 0 && errno == EINTR);
  if (written < 0) return errno;
  return written == static_cast<ssize_t>(sizeof bytes) ? 0 : -1;
}

}  // namespace

bool SpeechFile::isSupported() {
  const auto slash = filePath_.find_last_of('/');
  const std::string name = slash == std::string::npos ? filePath_ : filePath_.substr(slash + 1);

  const auto extension = dictationExtensionIndex(name);
  soundFileType_ = extension ? static_cast<std::int32_t>(*extension) + 1 : kUnsupported;
  if (soundFileType_ == kUnsupported) {
    LOG_INFO("File not supported: {}", filePath_);
    return false;
  }
  return true;
}

void SpeechFile::openFile(const std::string& path) {
  LOG_ERROR("SpeechFile openFile");
  filePath_ = path;
  soundFileType_ = kUnsupported;
  licenseID_ = 0;
  EOL_ = false;
  keywords_.fill(std::string());
  modificationTimeAsRead_.reset();
  source_.reset();
  openedAtFolder_ = false;
  openError_ = 0;

  if (!isSupported()) return;

  // The stream closes itself when it goes out of scope, whichever way this ends.
  std::unique_ptr<ByteStream> stream;
  try {
    switch (soundFileType_) {
      case kDSS:
      case kDS2: {
        auto fileStream = std::make_unique<FileByteStream>(path);
        fileStream->open();
        if (const struct stat* status = fileStream->entryStatus()) {
          modificationTimeAsRead_ = ModificationTime{static_cast<std::int64_t>(status->st_mtim.tv_sec),
                                                     static_cast<std::int64_t>(status->st_mtim.tv_nsec)};
        }
        stream = std::move(fileStream);
        break;
      }
      case kMP3:
      case kWAV: {
        auto header = soundFileType_ == kMP3 ? getDSSHeaderFromMP3(path) : getDSSHeaderFromWAV(path);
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
    LOG_ERROR("Exception during dss processing: {}: {}", e.name(), e.reason());
  }
}

void SpeechFile::openFileAt(int folder, const std::string& name, const std::string& path) {
  LOG_ERROR("SpeechFile openFile");
  filePath_ = path;
  soundFileType_ = kUnsupported;
  licenseID_ = 0;
  EOL_ = false;
  keywords_.fill(std::string());
  modificationTimeAsRead_.reset();
  source_.reset();
  openedAtFolder_ = true;
  openError_ = 0;

  if (!isSupported()) return;
  auto file = RegularFile::openAt(folder, name);
  if (!file) {
    openError_ = errno;
    return;
  }
  source_ = std::make_shared<const RegularFile>(std::move(*file));
  const struct stat& status = source_->status();
  modificationTimeAsRead_ = ModificationTime{static_cast<std::int64_t>(status.st_mtim.tv_sec),
                                             static_cast<std::int64_t>(status.st_mtim.tv_nsec)};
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
  if (block0.size() < kHeaderBlockSize) {
    LOG_ERROR("Error reading header block 0");
  } else {
    const std::uint8_t blockCount = block0[0];
    licenseID_ = static_cast<std::int32_t>(readLE32(&block0[kLicenseIdOffset]));
    const std::uint16_t status = readLE16(&block0[kStatusWordOffset]);
    if (licenseID_ != kNorvaneLicenseId) {
      EOL_ = true;
    } else {
      EOL_ = (status & kNotFinishedBit) == 0;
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
  LOG_ERROR("SpeechFile processed");
}

const std::string& SpeechFile::keywordAtIndex(std::int32_t index) const {
  static const std::string kNone;
  if (index < 0 || static_cast<std::size_t>(index) >= keywords_.size()) return kNone;
  return keywords_[static_cast<std::size_t>(index)];
}

bool SpeechFile::isKeyword1Match(const std::string& keyword) const {
  if (licenseID_ != kNorvaneLicenseId) return true;
  return equalsIgnoringCase(keywords_[0], keyword);
}

void SpeechFile::downloadTo(const std::string& destinationPath) const {
  std::error_code ec;
  if (!std::filesystem::exists(filePath_, ec)) return;
  // The copy keeps the recorder's dates (taken before the copy reads the file); the modification date tells a
  // later download that it is the same file.
  struct stat source {};
  if (::stat(filePath_.c_str(), &source) != 0) ec = std::error_code(errno, std::generic_category());
  if (!ec) std::filesystem::copy_file(filePath_, destinationPath, std::filesystem::copy_options::none, ec);
  if (!ec) {
    const struct timespec times[2] = {source.st_atim, source.st_mtim};
    if (::utimensat(AT_FDCWD, destinationPath.c_str(), times, 0) != 0) {
      ec = std::error_code(errno, std::generic_category());
      std::error_code ignored;
      std::filesystem::remove(destinationPath, ignored);
    }
  }
  if (ec) {
    const PlatformError error{ec, "copy", filePath_};
    LOG_ERROR("{}", error);
    LOG_ERROR("{}", error.userInfo());
    throw NamedException("File Download Error", "Copy Error");
  }
}

bool SpeechFile::setEOL(bool EOL) {
  if (licenseID_ != kNorvaneLicenseId) return true;
  if (EOL_ == EOL) return true;
  if (soundFileType_ == kMP3 || soundFileType_ == kWAV) return true;

  LOG_INFO("Setting EOL flag to {}", EOL ? "true" : "false");

  std::uint8_t block[kHeaderBlockSize];
  struct stat before {};
  {
    auto file = RegularFile::openForReading(filePath_);
    if (!file) return true;
    // Taken before the read, so that the access time the read may set is not the one put back.
    before = file->status();
    const std::ptrdiff_t n = file->readAt(0, block, sizeof block);
    if (n < 0) throw NamedException("File Read Error", filePath_ + ": " + errnoText());
    if (static_cast<std::size_t>(n) < sizeof block) return true;
  }

  const std::uint16_t newWord = newStatusWord(readLE16(&block[kStatusWordOffset]), EOL);

  try {
    WriteDescriptor out(filePath_);
    if (out.fd() >= 0) {
      if (const int error = writeStatusWord(out.fd(), newWord)) {
        throw NamedException("File Write Error",
                             filePath_ + ": " + (error < 0 ? std::string("short write") : std::strerror(error)));
      }
    }
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    const int restored =
        out.fd() >= 0 ? ::futimens(out.fd(), times) : ::utimensat(AT_FDCWD, filePath_.c_str(), times, 0);
    if (restored == 0) return true;
    LOG_ERROR("Error setting file date back to original: {}", filePath_);
    return false;
  } catch (const NamedException& e) {
    LOG_ERROR("Exception during write: {}: {}", e.name(), e.reason());
    return false;
  }
}

int SpeechFile::writeEOLInto(int copyFd, bool EOL) const {
  if (licenseID_ != kNorvaneLicenseId || EOL_ == EOL) return 0;
  if (soundFileType_ != kDSS && soundFileType_ != kDS2) return 0;

  LOG_INFO("Setting EOL flag to {}", EOL ? "true" : "false");
  std::uint8_t block[kHeaderBlockSize];
  std::size_t done = 0;
  while (done < sizeof block) {
    const ssize_t n = ::pread(copyFd, block + done, sizeof block - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    done += static_cast<std::size_t>(n);
  }
  const int error = writeStatusWord(copyFd, newStatusWord(readLE16(&block[kStatusWordOffset]), EOL));
  return error < 0 ? EIO : error;
}

std::optional<std::vector<std::uint8_t>> SpeechFile::getDSSHeaderFromMP3(const std::string& path) {
  auto file = RegularFile::openForReading(path);
  if (!file) return std::nullopt;
  return getDSSHeaderFromMP3(*file, path);
}

std::optional<std::vector<std::uint8_t>> SpeechFile::getDSSHeaderFromMP3(const RegularFile& file,
                                                                         const std::string& path) {
  // The tag is taken from the start of the file only. Without one there, TagLib would search the whole file for a
  // tag byte by byte, which takes minutes on a large corrupt (say zero-filled) recording.
  std::uint8_t id[kId3HeaderSize];
  if (!readExactly(file, path, 0, id, sizeof id) || std::memcmp(id, "ID3", 3) != 0) return std::nullopt;
  // TagLib sees the tag's own bytes only, as far as the file holds them, never the audio behind.
  const std::uint64_t length = std::min(id3TagSize(id), file.size());
  if (length > kMaxId3TagSize) return std::nullopt;
  TagLib::ByteVector tag(static_cast<unsigned int>(length), '\0');
  const std::ptrdiff_t n = file.readAt(0, reinterpret_cast<std::uint8_t*>(tag.data()), tag.size());
  if (n < 0) throw NamedException("File Read Error", path + ": " + errnoText());
  tag.resize(static_cast<unsigned int>(n));

  TagLib::ByteVectorStream stream(tag);
  TagLib::MPEG::File mp3(&stream, UninflatingFrameFactory::instance(), false);
  if (!mp3.isValid() || !mp3.hasID3v2Tag()) return std::nullopt;

  const TagLib::String owner(kHeaderOwnerUrl);
  for (const TagLib::ID3v2::Frame* frame : mp3.ID3v2Tag()->frameList("PRIV")) {
    const auto* priv = dynamic_cast<const TagLib::ID3v2::PrivateFrame*>(frame);
    if (priv == nullptr || priv->owner() != owner || !hasOwnerTerminator(*priv)) continue;
    const TagLib::ByteVector data = priv->data();
    return std::vector<std::uint8_t>(data.begin(), data.end());
  }
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> SpeechFile::getDSSHeaderFromWAV(const std::string& path) {
  auto file = RegularFile::openForReading(path);
  if (!file) return std::nullopt;
  return getDSSHeaderFromWAV(*file, path);
}

std::optional<std::vector<std::uint8_t>> SpeechFile::getDSSHeaderFromWAV(const RegularFile& file,
                                                                         const std::string& path) {
  const std::uint64_t end = file.size();
  WindowedReader reader(file, path);

  std::uint8_t riff[12];
  if (!reader.read(0, riff, sizeof riff) || readBE32(riff) != kRiff || readBE32(riff + 8) != kWave) {
    return std::nullopt;
  }
  // Top-level chunks up to the real end of the file, whatever the RIFF size says; each step moves on by 8 bytes
  // at least, and odd-sized chunks are followed by their pad byte.
  for (std::uint64_t pos = sizeof riff; end - pos >= 8;) {
    std::uint8_t chunk[8];
    if (!reader.read(pos, chunk, sizeof chunk)) return std::nullopt;
    const std::uint32_t size = readLE32(chunk + 4);
    const std::uint64_t dataStart = pos + 8;
    if (readBE32(chunk) == kList) {
      // Never more than the file really holds, whatever the size field claims.
      const std::uint64_t available = std::min<std::uint64_t>(size, end - dataStart);
      std::uint8_t listType[4];
      if (available < 4 || !reader.read(dataStart, listType, sizeof listType)) return std::nullopt;
      if (readBE32(listType) == kInfo) {
        if (available > kMaxInfoListSize) return std::nullopt;
        std::vector<std::uint8_t> content(static_cast<std::size_t>(available));
        if (!reader.read(dataStart, content.data(), content.size())) return std::nullopt;
        return findComment(content);
      }
    }
    pos = dataStart + size + (size & 1u);
    if (pos > end) break;
  }
  return std::nullopt;
}

}  // namespace lunvik
