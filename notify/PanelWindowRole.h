#pragma once

class QWidget;

namespace lunvik {

// Call just before the panel window is mapped, every time: tells the window manager that it is a notification,
// which no taskbar, pager or window switcher lists. Does nothing where the platform has no such notion.
void markAsNotificationWindow(QWidget& window);

}  // namespace lunvik
