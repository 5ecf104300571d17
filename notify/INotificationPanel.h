#pragma once

#include <string>

namespace lunvik {

struct NotificationEntry {
  std::string title;
  std::string text;
  std::string warning;  // empty for none
  bool showProgress = false;
};

// What the notification queue asks of the panel it drives. Every call comes on the main thread.
class INotificationPanel {
 public:
  virtual ~INotificationPanel() = default;

  // Puts the entry on screen in place of the one before and brings the panel to the front, without taking the
  // keyboard focus from the application in use. An empty warning shows an empty warning line.
  virtual void show(const NotificationEntry& entry) = 0;
  virtual void hide() = 0;
};

}  // namespace lunvik
