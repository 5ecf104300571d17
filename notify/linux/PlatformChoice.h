#pragma once

namespace lunvik {

// Whether the panel should go through X11: under Wayland a client cannot place its own windows, but through
// XWayland it can. Only when no platform was asked for explicitly.
bool shouldPreferX11(const char* qpaPlatform, const char* waylandDisplay, const char* x11Display);

// Whether the panel can put itself at the top right: not where the session ends up on Wayland itself, whose
// clients cannot place their own windows. Asked after the display connection has been chosen.
bool canPlacePanel(const char* qpaPlatform, const char* waylandDisplay, const char* x11Display);

}  // namespace lunvik
