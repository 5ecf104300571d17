/*
 * Decodes one UTF-8 sequence at a time; isValid steps through a text by the lengths that
 * sequenceLength returns, while cutLength looks only for continuation bytes.
 */
#include "common/Utf8.h"

#include <cstdint>

namespace lunvik::utf8 {

// The caller must keep at below text.size(), since the lead byte is read unchecked.
std::optional<std::size_t> sequenceLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<std::uint8_t>(text[at]);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint32_t code = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07u;
  } else {
    return std::nullopt;
  }
  if (text.size() - at < length) return std::nullopt;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<std::uint8_t>(text[at + k]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    // Each continuation byte adds six bits: E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
    code = (code << 6) | (next & 0x3Fu);
  }
  // Indexed by length: C0 80 decodes to 0, below the 0x80 that two bytes need, so it is overlong.
  static constexpr std::uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kMinimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  return length;
}

bool isValid(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<std::size_t> length = sequenceLength(text, at);
    if (!length) return false;
    at += *length;
  }
  return true;
}

std::size_t cutLength(std::string_view text, std::size_t maxBytes) {
  if (maxBytes >= text.size()) return text.size();
  // text[keep] is the first byte dropped: cutting C3 A9 at 1 finds A9 there and backs up to 0.
  std::size_t keep = maxBytes;
  while (keep > 0 && isContinuation(text[keep])) --keep;
  return keep;
}

}  // namespace lunvik::utf8
