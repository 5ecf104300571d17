/*
 * Shows, replaces and closes desktop notifications through D-Bus and passes the server's signals
 * on to one listener. The first call of any kind opens the connection and subscribes to both
 * signals; later calls reuse it. Calls that need an answer hang a watcher on the pending reply,
 * which later hands the result, or nullopt on failure, to the caller's callback. Replies and
 * signals arrive through the Qt event loop, so it must be running.
 */
#include "notify/freedesktop/FreedesktopNotifications.h"

#include <utility>

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

#include "common/Log.h"

namespace lunvik {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// The urgency levels of the notification protocol.
constexpr uchar kUrgencyNormal = 1;
constexpr uchar kUrgencyCritical = 2;

QString toQt(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

FreedesktopNotifications::FreedesktopNotifications(std::function<QDBusConnection()> bus) : connect_(std::move(bus)) {}

// Connects and subscribes on the first call only; a second subscription would deliver each signal
// twice. The reference stays valid as long as this object, since bus_ is never assigned again.
QDBusConnection& FreedesktopNotifications::bus() {
  if (bus_) return *bus_;
  bus_ = connect_();
  // From any sender: matching the service's name drops signals until the bus has told who owns it, and a server
  // that restarts has another owner. The handler acts only on ids it was given.
  bus_->connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(onActionInvoked(uint, QString)));
  bus_->connect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                SLOT(onNotificationClosed(uint, uint)));
  return *bus_;
}

// The callback runs after this returns. The watcher is a child of this object, so if the object is
// destroyed first, the callback is never called.
void FreedesktopNotifications::capabilities(std::function<void(std::optional<DesktopCapabilities>)> done) {
  const QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "GetCapabilities");
  auto* watcher = new QDBusPendingCallWatcher(bus().asyncCall(call, kCallTimeoutMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [done = std::move(done)](QDBusPendingCallWatcher* finished) {
            // Deferred, because the watcher is still emitting the signal that runs this lambda.
            finished->deleteLater();
            const QDBusPendingReply<QStringList> reply = *finished;
            // True as well for a timeout, or for an answer that is not a string list.
            if (reply.isError()) {
              LOG_WARN("Desktop notification service not available: {}", reply.error().message().toStdString());
              done(std::nullopt);
              return;
            }
            const QStringList names = reply.value();
            DesktopCapabilities capabilities;
            capabilities.body = names.contains(QStringLiteral("body"));
            capabilities.bodyMarkup = names.contains(QStringLiteral("body-markup"));
            capabilities.actions = names.contains(QStringLiteral("actions"));
            done(capabilities);
          });
}

void FreedesktopNotifications::notify(const DesktopNotification& notification,
                                      std::function<void(std::optional<std::uint32_t>)> done) {
  QStringList actions;
  // The protocol wants one flat list of alternating keys and labels: two actions make four
  // strings.
  for (const auto& [key, label] : notification.actions) actions << toQt(key) << toQt(label);
  QVariantMap hints;
  // The installed desktop entry's id (its file name without .desktop), by which servers find the icon and name.
  hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("io.github.lunvik.Lunvik"));
  // The hint must travel as a D-Bus byte; a plain int would be sent as a 32-bit integer.
  hints.insert(QStringLiteral("urgency"),
               QVariant::fromValue<uchar>(notification.critical ? kUrgencyCritical : kUrgencyNormal));
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Notify");
  // Order and types must match the method's signature, hence the casts to uint. A replacesId of 0
  // asks for a new notification, and the final -1 leaves the display time to the server.
  call << QStringLiteral("Lunvik") << static_cast<uint>(notification.replacesId) << QStringLiteral("lunvik")
       << toQt(notification.summary) << toQt(notification.body) << actions << hints << -1;
  auto* watcher = new QDBusPendingCallWatcher(bus().asyncCall(call, kCallTimeoutMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [done = std::move(done)](QDBusPendingCallWatcher* finished) {
            finished->deleteLater();
            const QDBusPendingReply<uint> reply = *finished;
            if (reply.isError()) {
              LOG_WARN("Desktop notification not shown: {}", reply.error().message().toStdString());
              done(std::nullopt);
              return;
            }
            // The server's id, by which close and both signals refer to this notification.
            done(reply.value());
          });
}

void FreedesktopNotifications::close(std::uint32_t id) {
  const QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "CloseNotification")
                            << static_cast<uint>(id);
  // Nothing to do whatever the answer: a notification already gone is as good as closed.
  bus().asyncCall(call, kCallTimeoutMs);
}

// The name and parameter types are repeated as text in the SLOT in bus(), which is matched at run
// time: a change here alone still compiles but loses the signal. Whatever id arrives is forwarded,
// so the listener may see ids that no notify call here returned.
void FreedesktopNotifications::onActionInvoked(uint id, const QString& key) {
  if (listener_ != nullptr) listener_->onActionInvoked(id, key.toStdString());
}

void FreedesktopNotifications::onNotificationClosed(uint id, uint /*reason*/) {
  if (listener_ != nullptr) listener_->onNotificationClosed(id);
}

}  // namespace lunvik
