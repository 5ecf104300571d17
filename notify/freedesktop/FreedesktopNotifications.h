#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include "notify/IDesktopNotifications.h"

namespace lunvik {

// The org.freedesktop.Notifications service of the session bus. Every call is asynchronous, so that a service
// that is slow or gone never holds up the main thread; one that does not answer in time counts as absent.
class FreedesktopNotifications final : public QObject, public IDesktopNotifications {
  Q_OBJECT

 public:
  static constexpr int kCallTimeoutMs = 3000;

  // The bus is reached only when first needed, so that an agent that keeps to its panel never connects to it.
  explicit FreedesktopNotifications(std::function<QDBusConnection()> bus = &QDBusConnection::sessionBus);

  void setListener(IDesktopNotificationsListener* listener) override { listener_ = listener; }
  void capabilities(std::function<void(std::optional<DesktopCapabilities>)> done) override;
  void notify(const DesktopNotification& notification, std::function<void(std::optional<std::uint32_t>)> done) override;
  void close(std::uint32_t id) override;

 private slots:
  void onActionInvoked(uint id, const QString& key);
  void onNotificationClosed(uint id, uint reason);

 private:
  QDBusConnection& bus();

  std::function<QDBusConnection()> connect_;
  std::optional<QDBusConnection> bus_;
  IDesktopNotificationsListener* listener_ = nullptr;
};

}  // namespace lunvik
