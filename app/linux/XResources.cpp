/*
 * Reads the font DPI from the X server's resource string, over a short-lived connection of its
 * own. The RESOURCE_MANAGER property of the first screen's root window is searched line by line
 * for a usable Xft.dpi; without a display, property or such a line the result is nullopt.
 */
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "app/DesktopScale.h"

namespace lunvik {

std::optional<double> readXftDpi() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == '\0') return std::nullopt;
  const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection(xcb_connect(display, nullptr),
                                                                                  xcb_disconnect);
  // xcb_connect reports failure through an error state, not a null pointer, and even a failed
  // connection must be disconnected.
  if (xcb_connection_has_error(connection.get()) != 0) return std::nullopt;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data;
  if (screen == nullptr) return std::nullopt;
  // The length is counted in 4-byte units, so up to 256 KiB is read.
  const std::unique_ptr<xcb_get_property_reply_t, void (*)(void*)> reply(
      xcb_get_property_reply(
          connection.get(),
          xcb_get_property(connection.get(), 0, screen->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1 << 16),
          nullptr),
      std::free);
  if (!reply) return std::nullopt;
  const std::string_view resources(static_cast<const char*>(xcb_get_property_value(reply.get())),
                                   static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
  // One resource a line: "Xft.dpi:\t192".
  for (std::size_t at = 0; at < resources.size();) {
    // A last line without a line break ends at the end of the text.
    const std::size_t end = std::min(resources.find('\n', at), resources.size());
    const std::string_view line = resources.substr(at, end - at);
    at = end + 1;
    constexpr std::string_view kKey = "Xft.dpi:";
    if (line.substr(0, kKey.size()) != kKey) continue;
    // strtod needs a terminated string, which a view does not give; it skips the tab itself.
    const std::string value(line.substr(kKey.size()));
    char* parsed = nullptr;
    const double dpi = std::strtod(value.c_str(), &parsed);
    if (parsed != value.c_str() && dpi > 0) return dpi;
  }
  return std::nullopt;
}

}  // namespace lunvik
