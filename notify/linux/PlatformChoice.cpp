#include "notify/linux/PlatformChoice.h"

#include <cstdlib>
#include <string_view>

#include "notify/PanelDisplay.h"

namespace lunvik {

namespace {
bool isSet(const char* value) { return value != nullptr && *value != '\0'; }
}  // namespace

bool shouldPreferX11(const char* qpaPlatform, const char* waylandDisplay, const char* x11Display) {
  return !isSet(qpaPlatform) && isSet(waylandDisplay) && isSet(x11Display);
}

bool canPlacePanel(const char* qpaPlatform, const char* waylandDisplay, const char* x11Display) {
  if (isSet(qpaPlatform)) return std::string_view(qpaPlatform).rfind("wayland", 0) != 0;
  // Qt picks Wayland where its display is set; without one it takes X11, or no display at all.
  return !isSet(waylandDisplay) || isSet(x11Display);
}

bool panelCanBePlaced() {
  return canPlacePanel(std::getenv("QT_QPA_PLATFORM"), std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"));
}

void preparePanelDisplay() {
  if (shouldPreferX11(std::getenv("QT_QPA_PLATFORM"), std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"))) {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
  }
}

}  // namespace lunvik
