/*
 * Works out how much larger Qt must draw on X11 to match GDK_SCALE. followDesktopScale checks the
 * platform and supplies the environment and the DPI, while extraScaleFactor only calculates from
 * what it is given.
 */
#include "app/DesktopScale.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "common/Log.h"

namespace lunvik {

namespace {

constexpr double kBaseDpi = 96.0;

bool isSet(const char* value) { return value != nullptr && value[0] != '\0'; }

}  // namespace

std::optional<std::string> extraScaleFactor(const std::function<const char*(const char*)>& environment,
                                            std::optional<double> xftDpi) {
  for (const char* own : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING"}) {
    if (isSet(environment(own))) return std::nullopt;
  }
  const char* gdk = environment("GDK_SCALE");
  if (!isSet(gdk)) return std::nullopt;
  // GTK takes whole numbers only.
  int scale = 0;
  const std::string_view text(gdk);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
  // The whole text must be a number from 2 to 8: "2x", "1" and "9" give no factor.
  if (error != std::errc() || end != text.data() + text.size() || scale < 2 || scale > 8) return std::nullopt;
  // For GDK_SCALE 2, an Xft.dpi of 96 gives the factor 2, 144 gives 2 / 1.5 = 1.333, and 192 gives
  // none because Qt is at 2 already.
  const double qtScale = xftDpi && *xftDpi > 0 ? *xftDpi / kBaseDpi : 1.0;
  if (qtScale >= scale) return std::nullopt;
  char factor[32];
  std::snprintf(factor, sizeof factor, "%.4g", scale / qtScale);
  return std::string(factor);
}

void followDesktopScale() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  // A platform named explicitly decides alone; otherwise an X display counts only without a
  // Wayland one.
  const bool x11 = isSet(platform) ? std::string_view(platform) == "xcb"
                                   : isSet(std::getenv("DISPLAY")) && !isSet(std::getenv("WAYLAND_DISPLAY"));
  if (!x11) return;
  const auto factor = extraScaleFactor([](const char* name) { return std::getenv(name); }, readXftDpi());
  if (!factor) return;
  ::setenv("QT_SCALE_FACTOR", factor->c_str(), 1);
  LOG_INFO("Scaled by {} as GDK_SCALE asks", *factor);
}

}  // namespace lunvik
