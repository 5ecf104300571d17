#include "common/OutsideText.h"

#include <cstddef>

namespace lunvik {

namespace {

// The number of bytes of the control character at text[i], or 0 when there is none. A C1 control is taken in its
// UTF-8 form only; a lone byte 0x80..0x9F is no character in UTF-8 and a UTF-8 terminal does not act on it.
std::size_t controlAt(std::string_view text, std::size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  if (c < 0x20 || c == 0x7F) return 1;
  if (c == 0xC2 && i + 1 < text.size()) {
    const auto next = static_cast<unsigned char>(text[i + 1]);
    if (next >= 0x80 && next <= 0x9F) return 2;
  }
  return 0;
}

template <typename Replace>
std::string replaceControls(std::string_view text, Replace replace) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = controlAt(text, i);
    if (length == 0) {
      out += text[i++];
      continue;
    }
    replace(out, text.substr(i, length));
    i += length;
  }
  return out;
}

}  // namespace

std::string forTerminal(std::string_view text) {
  return replaceControls(text, [](std::string& out, std::string_view) { out += '?'; });
}

std::string forLogLine(std::string_view text) {
  return replaceControls(text, [](std::string& out, std::string_view control) {
    constexpr char kHex[] = "0123456789abcdef";
    for (const char byte : control) {
      const auto c = static_cast<unsigned char>(byte);
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  });
}

}  // namespace lunvik
