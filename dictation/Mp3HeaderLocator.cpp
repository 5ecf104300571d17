#include "dictation/Mp3HeaderLocator.h"

#include <algorithm>
#include <cstring>

#include <taglib/id3v2frame.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/privateframe.h>
#include <taglib/tbytevectorstream.h>

#include "dictation/FileBytes.h"
#include "dictation/SpeechFile.h"
#include "files/RegularFile.h"

namespace lunvik {

namespace {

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

}  // namespace

std::optional<std::vector<std::uint8_t>> Mp3HeaderLocator::locate(const RegularFile& file, const std::string& path) {
  // The tag is taken from the start of the file only. Without one there, TagLib would search the whole file for a
  // tag byte by byte, which takes minutes on a large corrupt (say zero-filled) recording.
  std::uint8_t id[kId3HeaderSize];
  if (!readExactly(file, path, 0, id, sizeof id) || std::memcmp(id, "ID3", 3) != 0) return std::nullopt;
  // TagLib sees the tag's own bytes only, as far as the file holds them, never the audio behind.
  const std::uint64_t length = std::min(id3TagSize(id), file.size());
  if (length > kMaxTagSize) return std::nullopt;
  TagLib::ByteVector tag(static_cast<unsigned int>(length), '\0');
  const std::ptrdiff_t n = file.readAt(0, reinterpret_cast<std::uint8_t*>(tag.data()), tag.size());
  if (n < 0) throwReadError(path);
  tag.resize(static_cast<unsigned int>(n));

  TagLib::ByteVectorStream stream(tag);
  TagLib::MPEG::File mp3(&stream, UninflatingFrameFactory::instance(), false);
  if (!mp3.isValid() || !mp3.hasID3v2Tag()) return std::nullopt;

  const TagLib::String owner(SpeechFile::kHeaderOwnerUrl);
  for (const TagLib::ID3v2::Frame* frame : mp3.ID3v2Tag()->frameList("PRIV")) {
    const auto* priv = dynamic_cast<const TagLib::ID3v2::PrivateFrame*>(frame);
    if (priv == nullptr || priv->owner() != owner || !hasOwnerTerminator(*priv)) continue;
    const TagLib::ByteVector data = priv->data();
    return std::vector<std::uint8_t>(data.begin(), data.end());
  }
  return std::nullopt;
}

}  // namespace lunvik
