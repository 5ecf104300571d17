/*
 * Checks, one table row at a time, which extra scale factor is worked out from the environment and
 * Xft.dpi, and when there is none because Qt's own scaling already covers it or the user has set
 * Qt's variables.
 */
#include "app/DesktopScale.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

namespace lunvik {
namespace {

TEST(DesktopScale, GdkScaleIsFollowedWhereXftDpiDoesNotScaleAsMuchAndQtsOwnVariablesWin) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> env;
    std::optional<double> xftDpi;
    std::optional<std::string> factor;
  };
  // The expected factor is what is left of GDK_SCALE once Xft.dpi, measured against 96, has done
  // its part: 120 / 96 is 1.25, and 2 / 1.25 leaves "1.6". At 192 the share is already 2, so
  // nothing is left.
  const Case cases[] = {
      {"nothing published", {}, std::nullopt, std::nullopt},
      {"Xft.dpi alone: Qt follows it", {}, 192.0, std::nullopt},
      {"GDK_SCALE without Xft.dpi (Xfce)", {{"GDK_SCALE", "2"}}, std::nullopt, "2"},
      {"GDK_SCALE with the usual Xft.dpi", {{"GDK_SCALE", "2"}}, 96.0, "2"},
      {"GDK_SCALE and Xft.dpi alike (GNOME): never twice", {{"GDK_SCALE", "2"}}, 192.0, std::nullopt},
      {"Xft.dpi part of the way", {{"GDK_SCALE", "2"}}, 120.0, "1.6"},
      {"GDK_SCALE 1", {{"GDK_SCALE", "1"}}, std::nullopt, std::nullopt},
      {"GDK_SCALE not a whole number", {{"GDK_SCALE", "1.5"}}, std::nullopt, std::nullopt},
      {"GDK_SCALE empty", {{"GDK_SCALE", ""}}, std::nullopt, std::nullopt},
      {"GDK_SCALE absurd", {{"GDK_SCALE", "200"}}, std::nullopt, std::nullopt},
      {"the user's QT_SCALE_FACTOR", {{"GDK_SCALE", "2"}, {"QT_SCALE_FACTOR", "1.5"}}, std::nullopt, std::nullopt},
      {"the user's screen factors", {{"GDK_SCALE", "2"}, {"QT_SCREEN_SCALE_FACTORS", "1"}}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Answers as getenv does, with null for a variable not set, which keeps GDK_SCALE absent and
    // GDK_SCALE empty two different cases.
    const auto env = [&c](const char* name) -> const char* {
      const auto found = c.env.find(name);
      return found == c.env.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(extraScaleFactor(env, c.xftDpi), c.factor);
  }
}

}  // namespace
}  // namespace lunvik
