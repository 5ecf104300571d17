/*
 * Checks the rules that recognise a recorder's folders and dictation files by name, and the path
 * and text helpers. Letter case is ignored, but for ASCII letters only.
 */
#include "common/RecorderLayout.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "common/PathText.h"

namespace lunvik {
namespace {

// One letter must follow "DSS_FLD": G passes and H does not, and '@', the character just before
// 'A', guards the lower end.
TEST(RecorderLayout, RecorderFolderNames) {
  const struct {
    const char* name;
    bool recorderFolder;
  } cases[] = {
      {"DSS_FLDA", true},   {"dss_fldg", true},   {"Dss_FlDc", true},  {"DSS_FLDH", false}, {"DSS_FLD", false},
      {"DSS_FLDAA", false}, {"xDSS_FLDA", false}, {"DSS-FLDA", false}, {"DSS_FLD@", false}, {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isRecorderFolderName(c.name), c.recorderFolder);
  }
}

// Only the last extension counts, so "a.b.Mp3" matches and "A.dss.xml" does not.
TEST(RecorderLayout, DictationExtensionsInTheOrderOfTheirTypes) {
  const struct {
    const char* name;
    std::optional<std::size_t> index;
  } cases[] = {
      {"A.dss", 0},
      {"A.DS2", 1},
      {"a.b.Mp3", 2},
      {".wav", 3},
      {"A.dss.xml", std::nullopt},
      {"A.dsss", std::nullopt},
      {"dss", std::nullopt},
      {"A.", std::nullopt},
      {"A.d\xC3\x9F", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(dictationExtensionIndex(c.name), c.index);
    // Index 0 is a match too, so presence is compared, not the number.
    EXPECT_EQ(isDictationFileName(c.name), c.index.has_value());
  }
}

TEST(PathText, JoinsWithOneSlashAndFoldsOnlyAsciiLetters) {
  EXPECT_EQ(joinPath("/media/TAVO", "A.dss"), "/media/TAVO/A.dss");
  EXPECT_EQ(joinPath("/media/TAVO/", "A.dss"), "/media/TAVO/A.dss");
  EXPECT_EQ(joinPath("/", "A.dss"), "/A.dss");
  EXPECT_EQ(joinPath("", "A.dss"), "A.dss");

  EXPECT_TRUE(equalsIgnoringAsciiCase("Yes", "yES"));
  // A letter outside ASCII is compared byte for byte, whatever the locale would fold it to.
  EXPECT_FALSE(equalsIgnoringAsciiCase("\xC3\x84", "\xC3\xA4"));
  // These two differ by 0x20, just as upper and lower case letters do, so folding by that bit
  // alone would make them equal.
  EXPECT_FALSE(equalsIgnoringAsciiCase("[", "{"));
  EXPECT_TRUE(endsWithIgnoringAsciiCase("A.DSS", ".dss"));
  // A text shorter than the suffix must be refused, although its characters match the suffix's
  // end.
  EXPECT_FALSE(endsWithIgnoringAsciiCase("ss", ".dss"));
  EXPECT_TRUE(startsWithIgnoringAsciiCase("DSS_FLDA", "dss_fld"));
}

}  // namespace
}  // namespace lunvik
