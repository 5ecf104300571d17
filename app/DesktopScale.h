#pragma once

#include <functional>
#include <optional>
#include <string>

namespace lunvik {

// The scale a desktop publishes that Qt does not follow by itself. Qt's X11 platform takes Xft.dpi of the X
// resources (192 is twice the size) and the QT_* scale variables; GTK desktops (Xfce, scaled GNOME) may publish
// their window scale only as GDK_SCALE. The extra factor for QT_SCALE_FACTOR that brings Qt to the larger of the two,
// never scaling twice; none when Qt's own is enough or the user set a Qt scale of their own.
std::optional<std::string> extraScaleFactor(const std::function<const char*(const char*)>& environment,
                                            std::optional<double> xftDpi);

// Sets QT_SCALE_FACTOR to the extra factor, on X11 only (a Wayland compositor tells Qt its scale itself); before the
// application is made.
void followDesktopScale();

// Xft.dpi of the X display in DISPLAY; none without a display or where the desktop sets none.
std::optional<double> readXftDpi();

}  // namespace lunvik
