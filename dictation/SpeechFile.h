#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/FileTime.h"

namespace lunvik {

class ByteStream;
class RegularFile;

// One dictation file as the download engine sees it: its path, its kind (from the extension) and the metadata of
// its dictation header. One object is reused for every file of a folder by calling openFile() again.
class SpeechFile {
 public:
  enum SoundFileType : std::int32_t { kUnsupported = 0, kDSS = 1, kDS2 = 2, kMP3 = 3, kWAV = 4 };
  // "DSS", "DS2", "MP3" or "WAV"; empty for any other kind.
  static const char* kindName(std::int32_t type);

  static constexpr const char* kHeaderOwnerUrl = "http://www.norvane.com/dictation";
  static constexpr std::int32_t kNorvaneLicenseId = 3;

  SpeechFile() = default;

  // Resets every field, then reads the kind and the header metadata of the file. Never fails to the caller.
  void openFile(const std::string& path);
  // As openFile, on the entry of that name in an open folder (never through a link); path names it in messages.
  // The file stays open on the object, so that it is copied from the descriptor its header was read from.
  void openFileAt(int folder, const std::string& name, const std::string& path);
  // The file openFileAt opened; null when it could not be opened (openError() tells why) or openFile was used.
  const RegularFile* source() const { return source_.get(); }
  // The same file, for a caller that must keep it open after this object moves on to the next.
  std::shared_ptr<const RegularFile> sharedSource() const { return source_; }
  bool openedAtFolder() const { return openedAtFolder_; }
  int openError() const { return openError_; }
  bool isSupported();

  bool EOL() const { return EOL_; }
  const std::string& filePath() const { return filePath_; }
  std::int32_t licenseID() const { return licenseID_; }
  std::int32_t soundFileType() const { return soundFileType_; }
  const std::string& keywordAtIndex(std::int32_t index) const;
  bool isKeyword1Match(const std::string& keyword) const;

  // The modification time of the entry at the path as it was when its header was read, so that the decision on
  // the same file need not ask again; none when it was not read from the entry itself (MP3 and WAV files, a
  // symbolic link, a file that could not be opened).
  const std::optional<FileTime>& modificationTimeAsRead() const { return modificationTimeAsRead_; }

  // Copies the file as FileCopier does (from the file openFileAt opened, when it did), keeping its dates; throws
  // NamedException "File Download Error" / "Copy Error" when the copy fails or an entry stands under the name.
  void downloadTo(const std::string& destinationPath) const;

  // Rewrites the EOL bit of a Norvane DSS/DS2 file in place, keeping its dates. False when writing or restoring
  // the dates failed.
  bool setEOL(bool EOL);
  // Marks a copy of this file that is still being made (open for reading and writing) as setEOL would mark the
  // finished copy; nothing for the files setEOL leaves alone. Zero, else the errno of the failed read or write.
  int writeEOLInto(int copyFd, bool EOL) const;
  // The offsets of the bytes where a copy of this file may bear the EOL mark, and so differ from it by design.
  std::vector<std::uint64_t> eolMarkOffsets() const;

  // Header reading.
  void getMetadataFromHeader(ByteStream& stream);
  static std::vector<std::uint8_t> getDataFromStream(ByteStream& stream, std::int32_t length);

  // Header location in MP3 and WAV files (Mp3HeaderLocator, WavHeaderLocator); none where there is no header.
  static std::optional<std::vector<std::uint8_t>> getDSSHeaderFromMP3(const std::string& path);
  static std::optional<std::vector<std::uint8_t>> getDSSHeaderFromWAV(const std::string& path);
  // The same from a file already open, so that the header read is the file's that is copied.
  static std::optional<std::vector<std::uint8_t>> getDSSHeaderFromMP3(const RegularFile& file, const std::string& path);
  static std::optional<std::vector<std::uint8_t>> getDSSHeaderFromWAV(const RegularFile& file, const std::string& path);

 private:
  // Forgets the file before, as openFile and openFileAt do first; logs the line that opens a file.
  void reset(const std::string& path, bool atFolder);

  std::string filePath_;
  std::array<std::string, 5> keywords_{};
  bool EOL_ = false;
  std::int32_t licenseID_ = 0;
  std::int32_t soundFileType_ = kUnsupported;
  std::optional<FileTime> modificationTimeAsRead_;
  std::shared_ptr<const RegularFile> source_;
  bool openedAtFolder_ = false;
  int openError_ = 0;
};

}  // namespace lunvik
