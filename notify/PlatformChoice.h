#pragma once

namespace lunvik {

// Whether the panel should go through X11: under Wayland a client cannot place its own windows, but through
// XWayland it can. Only when no platform was asked for explicitly.
bool shouldPreferX11(const char* qpaPlatform, const char* waylandDisplay, const char* x11Display);

// Call before the QApplication is made: sets QT_QPA_PLATFORM=xcb when shouldPreferX11 holds for the environment.
void preferX11ForPanelPlacement();

}  // namespace lunvik
