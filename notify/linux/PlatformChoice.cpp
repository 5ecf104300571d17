#include "notify/linux/PlatformChoice.h"

#include <cstdlib>

#include "notify/PanelDisplay.h"

namespace lunvik {

namespace {
bool isSet(const char* value) { return value != nullptr && *value != '\0'; }
}  // namespace

bool shouldPreferX11(const char* qpaPlatform, const char* waylandDisplay, const char* x11Display) {
  return !isSet(qpaPlatform) && isSet(waylandDisplay) && isSet(x11Display);
}

void preparePanelDisplay() {
  if (shouldPreferX11(std::getenv("QT_QPA_PLATFORM"), std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"))) {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
  }
}

}  // namespace lunvik
