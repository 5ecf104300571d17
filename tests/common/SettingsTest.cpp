/*
 * Checks how stored text becomes an integer, a boolean or a keyword index, and which source of a
 * value the in-memory store prefers. The conversion cases pass optional text straight to the free
 * functions, so an absent value and an empty one are both covered. The store cases build on the
 * registered defaults: a set value comes before a default, and an overlay asks its base for what
 * it does not hold itself.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "common/MemorySettings.h"
#include "common/SettingsKeys.h"

namespace lunvik {
namespace {

// The integer comes from the leading number, so "2abc" gives 2, and a number too large ends at
// 2147483647. The boolean is more than a test for non-zero: "true" and "YES" give 0 as integers
// and still count as true.
TEST(SettingsConversion, IntegersAndBooleans) {
  struct Case {
    std::optional<std::string> text;
    int asInt;
    bool asBool;
  };
  const Case cases[] = {
      {"2abc", 2, true}, {"abc", 0, false}, {std::nullopt, 0, false}, {"1", 1, true},
      {"0", 0, false},   {"true", 0, true}, {"false", 0, false},      {"YES", 0, true},
      {"-3", -3, true},  {" 7", 7, true},   {"", 0, false},           {"99999999999", 2147483647, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.value_or("<none>"));
    EXPECT_EQ(settings_conversion::toInt(c.text), c.asInt);
    EXPECT_EQ(settings_conversion::toBool(c.text), c.asBool);
  }
}

// The subfolder keyword is stored as its index; earlier versions stored the choice as shown, its digit second last.
TEST(SettingsKeys, SubfolderKeywordIsReadFromItsIndexAndFromEarlierDisplayTexts) {
  struct Case {
    std::optional<std::string> stored;
    std::optional<std::int32_t> index;
  };
  // Display texts count from 1 and indexes from 0, so "Work type (Keyword2)" gives 1. The words
  // before the bracket play no part, and a lone ")" has no second last character to read.
  const Case cases[] = {
      {"0", 0},
      {"3", 3},
      {"4", std::nullopt},
      {"Author (Keyword1)", 0},
      {"Work type (Keyword2)", 1},
      {"Comment (Keyword4)", 3},
      {"Keyword3 (Keyword3)", 2},
      {"Work type (KeywordX)", std::nullopt},
      {"Work type (Keyword5)", std::nullopt},
      {")", std::nullopt},
      {"", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.value_or("<none>"));
    EXPECT_EQ(settings::keywordIndexOf(c.stored), c.index);
  }
  MemorySettings store;
  store.registerDefaults(settings::defaultSettings("/home/u/Documents"));
  EXPECT_EQ(settings::keywordIndexOf(store.stringValue(settings::kKeywordForSubfolderCreation)), 1) << "Keyword2";
}

TEST(MemorySettings, StoredValueWinsOverRegisteredDefault) {
  MemorySettings store;
  store.registerDefaults(settings::defaultSettings("/home/u/Documents"));
  EXPECT_EQ(store.intValue(settings::kAutomaticDownloadMode), 1);
  // A registered default is readable but does not count as contained.
  EXPECT_FALSE(store.contains(settings::kAutomaticDownloadMode));
  store.setValue(settings::kAutomaticDownloadMode, "0");
  EXPECT_EQ(store.intValue(settings::kAutomaticDownloadMode), 0);
  // Registering again replaces earlier defaults and leaves set values alone.
  store.registerDefaults(settings::defaultSettings("/elsewhere"));
  EXPECT_EQ(store.intValue(settings::kAutomaticDownloadMode), 0);
  EXPECT_EQ(store.stringValue(settings::kDownloadFolder), "/elsewhere");
  EXPECT_FALSE(store.stringValue("noSuchKey").has_value());
  EXPECT_FALSE(store.boolValue("noSuchKey"));
}

TEST(MemorySettings, OverlayNeverWritesItsBase) {
  MemorySettings base;
  base.registerDefaults(settings::defaultSettings("/docs"));
  base.setValue(settings::kKeyword1Match, "smith");
  MemorySettings overlay(&base);
  EXPECT_EQ(overlay.stringValue(settings::kKeyword1Match), "smith");
  overlay.setValue(settings::kKeyword1Match, "jones");
  EXPECT_EQ(overlay.stringValue(settings::kKeyword1Match), "jones");
  EXPECT_EQ(base.stringValue(settings::kKeyword1Match), "smith");
  // The fallback reaches the base's defaults as well as its set values.
  EXPECT_EQ(overlay.stringValue(settings::kDownloadFolder), "/docs");
}

}  // namespace
}  // namespace lunvik
