#pragma once

#include <string>

namespace lunvik {

// The queue in front of the notification panel: entries are shown one after the other, 5 s each.
// addNotification may be called from any thread; hideWindow on the main thread. Virtual so that the shell's
// tests can put a fake in its place.
class NotificationHandler {
 public:
  virtual ~NotificationHandler() = default;
  virtual void addNotification(const std::string& title, const std::string& text);
  virtual void addNotification(const std::string& title, const std::string& text, bool showProgress);
  virtual void addNotification(const std::string& title, const std::string& text, bool showProgress,
                               const std::string& warning);
  virtual void hideWindow();
  // ... the rest is the notify helper's to define (constructor taking IMainThread& and an INotificationPanel&).
};

}  // namespace lunvik
