#pragma once

#include <string>

namespace lunvik {

// What the notification queue asks of the panel it drives. Every call comes on the main thread.
class INotificationPanel {
 public:
  virtual ~INotificationPanel() = default;

  virtual void setTitle(const std::string& title) = 0;
  virtual void setMessage(const std::string& message) = 0;
  // The empty string leaves an empty warning line.
  virtual void setWarning(const std::string& warning) = 0;
  // The busy indicator is always indeterminate; hiding it does not stop its animation.
  virtual void setProgressShown(bool shown) = 0;
  virtual void startProgressAnimation() = 0;
  // Brings the panel to the front without taking the keyboard focus from the application in use.
  virtual void showFront() = 0;
  virtual void hide() = 0;
};

}  // namespace lunvik
