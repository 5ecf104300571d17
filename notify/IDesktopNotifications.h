#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lunvik {

// What the desktop's notification service says it can show.
struct DesktopCapabilities {
  bool body = false;
  bool bodyMarkup = false;
  bool actions = false;
};

// One notification as the service receives it; summary and body are sent as they are.
struct DesktopNotification {
  std::uint32_t replacesId = 0;  // 0 for a new notification
  std::string summary;
  std::string body;
  bool critical = false;
  std::vector<std::pair<std::string, std::string>> actions;  // key and label
};

// What the service reports of its notifications after they are shown.
class IDesktopNotificationsListener {
 public:
  virtual ~IDesktopNotificationsListener() = default;
  virtual void onActionInvoked(std::uint32_t id, const std::string& key) = 0;
  virtual void onNotificationClosed(std::uint32_t id) = 0;
};

// The desktop's notification service. Calls return at once; their answers and the listener's calls come on the
// main thread, and an answer of nullopt means that no service answered.
class IDesktopNotifications {
 public:
  virtual ~IDesktopNotifications() = default;
  virtual void setListener(IDesktopNotificationsListener* listener) = 0;
  virtual void capabilities(std::function<void(std::optional<DesktopCapabilities>)> done) = 0;
  // done receives the id the service gave the notification.
  virtual void notify(const DesktopNotification& notification,
                      std::function<void(std::optional<std::uint32_t>)> done) = 0;
  virtual void close(std::uint32_t id) = 0;
};

}  // namespace lunvik
