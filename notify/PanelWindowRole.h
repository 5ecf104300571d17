#pragma once

#include <vector>

#include <QRect>

class QWidget;

namespace lunvik {

// Call just before the panel window is mapped, every time: tells the window manager that it is a notification,
// which no taskbar, pager or window switcher lists. Does nothing where the platform has no such notion.
void markAsNotificationWindow(QWidget& window);
// Where the desktop's own notification bubbles are on screen now, in the window's device-independent pixels, the
// window itself left out; none where the platform cannot tell.
std::vector<QRect> notificationBubbles(const QWidget& window);

}  // namespace lunvik
