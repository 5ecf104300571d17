/*
 * Checks two decisions made from the asked-for platform name and the Wayland and X11 display
 * names: whether to prefer X11, and whether the panel can be placed. Null stands for a name that
 * is not there, and the cases expect an empty string to count the same. Both tests walk a table
 * and trace the inputs of the row that fails.
 */
#include "notify/linux/PlatformChoice.h"

#include <string>

#include <gtest/gtest.h>

namespace lunvik {
namespace {

TEST(PlatformChoice, PrefersXWaylandOnlyWhenBothDisplaysAreThereAndNothingWasAskedFor) {
  struct Case {
    const char* qpa;
    const char* wayland;
    const char* x11;
    bool preferX11;
  };
  const Case cases[] = {
      {nullptr, "wayland-0", ":0", true},     {"", "wayland-0", ":0", true},     {"wayland", "wayland-0", ":0", false},
      {nullptr, "wayland-0", nullptr, false}, {nullptr, "wayland-0", "", false}, {nullptr, nullptr, ":0", false},
      {"offscreen", nullptr, nullptr, false},
  };
  for (const auto& c : cases) {
    // A null pointer must not reach std::string, so it is traced as "-"; an empty string stays
    // empty.
    SCOPED_TRACE(std::string(c.qpa ? c.qpa : "-") + " " + (c.wayland ? c.wayland : "-") + " " + (c.x11 ? c.x11 : "-"));
    EXPECT_EQ(shouldPreferX11(c.qpa, c.wayland, c.x11), c.preferX11);
  }
}

TEST(PlatformChoice, ThePanelCannotBePlacedOnlyWhereTheSessionEndsUpOnWayland) {
  struct Case {
    const char* qpa;
    const char* wayland;
    const char* x11;
    bool placed;
  };
  // The asked-for name outweighs the displays: "wayland-egl" rules placing out with just an X11
  // display there, and "xcb" allows it beside a Wayland one.
  const Case cases[] = {
      {nullptr, "wayland-0", nullptr, false},    {"", "wayland-0", "", false},
      {"wayland", "wayland-0", ":0", false},     {"wayland-egl", nullptr, ":0", false},
      {"xcb", "wayland-0", ":0", true},          {nullptr, nullptr, ":0", true},
      {"offscreen", "wayland-0", nullptr, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.qpa ? c.qpa : "-") + " " + (c.wayland ? c.wayland : "-") + " " + (c.x11 ? c.x11 : "-"));
    EXPECT_EQ(canPlacePanel(c.qpa, c.wayland, c.x11), c.placed);
  }
}

}  // namespace
}  // namespace lunvik
