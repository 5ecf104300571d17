/*
 * Checks strict UTF-8 reading: the length of the sequence at a position, the validity of a whole
 * string, and cutting to a byte limit without splitting a character.
 */
#include "common/Utf8.h"

#include <string>

#include <gtest/gtest.h>

namespace lunvik {
namespace {

TEST(Utf8, ReadsWellFormedSequencesStrictly) {
  struct Case {
    const char* what;
    std::string text;
    std::optional<std::size_t> firstLength;
  };
  // The last text is written as two literals because a hex escape takes in every hex digit that
  // follows, and "a" is one.
  const Case cases[] = {
      {"ASCII", "a", 1},
      {"two bytes", "\xC3\xA9", 2},
      {"three bytes", "\xE2\x82\xAC", 3},
      {"four bytes", "\xF0\x9F\x8E\x99", 4},
      {"the last code point", "\xF4\x8F\xBF\xBF", 4},
      {"above U+10FFFF", "\xF4\x90\x80\x80", std::nullopt},
      {"an overlong slash", "\xC0\xAF", std::nullopt},
      {"an overlong three-byte form", "\xE0\x80\xAF", std::nullopt},
      {"a surrogate", "\xED\xA0\x80", std::nullopt},
      {"a lone continuation byte", "\x80", std::nullopt},
      {"a lead byte that starts nothing", "\xFF", std::nullopt},
      {"cut short by the end", "\xE2\x82", std::nullopt},
      {"a continuation replaced by ASCII",
       "\xE2\x82"
       "a",
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(utf8::sequenceLength(c.text, 0), c.firstLength);
    EXPECT_EQ(utf8::isValid(c.text), c.firstLength.has_value());
    // With ASCII around it, a bad sequence has to be found past the start, and a short one is
    // followed by a space, not by the end.
    EXPECT_EQ(utf8::isValid("ok " + c.text + " ok"), c.firstLength.has_value());
  }
  EXPECT_TRUE(utf8::isValid(""));
}

TEST(Utf8, CutsOnlyOnCharacterBoundaries) {
  const std::string text = "a\xC3\xA9\xE2\x82\xAC";  // a, é, €: boundaries at 0, 1, 3, 6
  // Indexed by the byte limit. A limit of 5 falls inside €, which begins at 3, so the cut goes
  // back to 3; 7 exceeds the text and gives its full 6.
  const std::size_t expected[] = {0, 1, 1, 3, 3, 3, 6, 6};
  for (std::size_t max = 0; max < std::size(expected); ++max) {
    SCOPED_TRACE(max);
    EXPECT_EQ(utf8::cutLength(text, max), expected[max]);
  }
  EXPECT_FALSE(utf8::isContinuation('a'));
  EXPECT_FALSE(utf8::isContinuation('\xC3'));
  EXPECT_TRUE(utf8::isContinuation('\xA9'));
}

}  // namespace
}  // namespace lunvik
