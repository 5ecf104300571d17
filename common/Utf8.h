#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace lunvik::utf8 {

// Names and texts from recorders, file systems and the user may hold any bytes; these read them as UTF-8.

// The length in bytes of the well-formed sequence at the byte: strict, so no overlong form, no surrogate, nothing
// above U+10FFFF, and none when the text ends inside it.
std::optional<std::size_t> sequenceLength(std::string_view text, std::size_t at);

// Every byte belongs to a well-formed sequence.
bool isValid(std::string_view text);

// A byte that continues a sequence and so never starts a character.
constexpr bool isContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The longest length of at most maxBytes that ends on a character boundary.
std::size_t cutLength(std::string_view text, std::size_t maxBytes);

}  // namespace lunvik::utf8
