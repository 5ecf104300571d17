// The agent's status item as a StatusNotifierItem host sees it: the agent runs on an X server and a private session
// bus of the test's own, on which the test is the host's watcher, and the item's properties are read over the bus.

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include "support/PrivateSession.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

using testing::TempDir;

constexpr const char* kWatcher = "org.kde.StatusNotifierWatcher";

// Just enough of a host's watcher for an item to register with it.
class Watcher final : public QDBusVirtualObject {
 public:
  QString introspect(const QString&) const override {
    return QStringLiteral(
        "<interface name=\"org.kde.StatusNotifierWatcher\">"
        "<method name=\"RegisterStatusNotifierItem\"><arg name=\"service\" type=\"s\" direction=\"in\"/></method>"
        "<method name=\"RegisterStatusNotifierHost\"><arg name=\"service\" type=\"s\" direction=\"in\"/></method>"
        "<property name=\"RegisteredStatusNotifierItems\" type=\"as\" access=\"read\"/>"
        "<property name=\"IsStatusNotifierHostRegistered\" type=\"b\" access=\"read\"/>"
        "<property name=\"ProtocolVersion\" type=\"i\" access=\"read\"/>"
        "</interface>");
  }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    const QString member = message.member();
    if (member == QLatin1String("Get") && message.arguments().size() == 2) {
      connection.send(
          message.createReply(QVariant::fromValue(QDBusVariant(property(message.arguments()[1].toString())))));
      return true;
    }
    if (member == QLatin1String("GetAll")) {
      QVariantMap all;
      for (const char* name : {"RegisteredStatusNotifierItems", "IsStatusNotifierHostRegistered", "ProtocolVersion"}) {
        all.insert(QLatin1String(name), property(QLatin1String(name)));
      }
      connection.send(message.createReply(all));
      return true;
    }
    if (member == QLatin1String("RegisterStatusNotifierItem") && !message.arguments().isEmpty()) {
      // An item may give its object path instead of its service; the sender is the service either way.
      item = message.service();
      connection.send(message.createReply());
      if (registered) registered();
      return true;
    }
    if (member == QLatin1String("RegisterStatusNotifierHost")) {
      connection.send(message.createReply());
      return true;
    }
    return false;
  }

  QString item;
  std::function<void()> registered;

 private:
  QVariant property(const QString& name) const {
    if (name == QLatin1String("IsStatusNotifierHostRegistered")) return true;
    if (name == QLatin1String("ProtocolVersion")) return 0;
    return item.isEmpty() ? QStringList{} : QStringList{item};
  }
};

class StatusItemOnBusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::isRoot()) GTEST_SKIP() << "the agent runs in a mount namespace of its own, which needs root";
    address_ = QString::fromStdString(bus_.emplace().address());
    ASSERT_FALSE(address_.isEmpty()) << "dbus-daemon did not start";
    // The tray of the X11 platform: the offscreen one has none.
    displayName_ = QString::fromStdString(display_.emplace(testing::PrivateDisplay::Options{"1280x1024x24"}).name());
    ASSERT_FALSE(displayName_.isEmpty()) << "Xvfb did not start";
    connection_.emplace(QDBusConnection::connectToBus(address_, QStringLiteral("host")));
    ASSERT_TRUE(connection_->isConnected());
    ASSERT_TRUE(connection_->registerVirtualObject(QStringLiteral("/StatusNotifierWatcher"), &watcher_));
    ASSERT_TRUE(connection_->registerService(QLatin1String(kWatcher)));
  }

  void TearDown() override {
    if (agent_.state() != QProcess::NotRunning) {
      agent_.terminate();
      agent_.waitForFinished(30000);
    }
    if (connection_) QDBusConnection::disconnectFromBus(QStringLiteral("host"));
  }

  void startAgent() {
    std::filesystem::create_directories(home_ / ".config/Lunvik");
    testing::writeFile(home_ / ".config/Lunvik/Lunvik.conf", "[General]\nfirstTimeStart=false\n");
    QProcessEnvironment env;
    env.insert(QStringLiteral("HOME"), QString::fromStdString(home_.path()));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(home_ / ".config"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), QString::fromStdString(home_ / ".local/state"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(home_.path()));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), displayName_);
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
    env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH", QStringLiteral("/usr/bin")));
    agent_.setProcessEnvironment(env);
    // Mounts of tests running at the same time never reach this agent.
    agent_.setChildProcessModifier([] {
      if (!testing::enterOwnMountNamespace()) _exit(126);
    });
    agent_.setProcessChannelMode(QProcess::ForwardedChannels);
    agent_.start(QStringLiteral(LUNVIK_AGENT), {});
    ASSERT_TRUE(agent_.waitForStarted());
  }

  // Waits for the agent's item to register; the limit only ends a test that would otherwise hang.
  bool waitForItem() {
    QEventLoop loop;
    watcher_.registered = [&loop] { loop.quit(); };
    QObject::connect(&agent_, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    if (watcher_.item.isEmpty()) loop.exec();
    watcher_.registered = nullptr;
    return !watcher_.item.isEmpty();
  }

  QVariant itemProperty(const char* name) {
    QDBusMessage get =
        QDBusMessage::createMethodCall(watcher_.item, QStringLiteral("/StatusNotifierItem"),
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.kde.StatusNotifierItem") << QLatin1String(name);
    // Waited for in an event loop: the agent may ask the watcher, served here, before it answers.
    QDBusPendingCallWatcher pending(connection_->asyncCall(get, 60000));
    QEventLoop loop;
    QObject::connect(&pending, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
    if (!pending.isFinished()) loop.exec();
    const QDBusMessage reply = pending.reply();
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
      ADD_FAILURE() << name << ": " << reply.errorMessage().toStdString();
      return {};
    }
    return reply.arguments()[0].value<QDBusVariant>().variant();
  }

  TempDir home_;
  std::optional<testing::PrivateBus> bus_;
  QString address_;
  std::optional<testing::PrivateDisplay> display_;
  QString displayName_;
  std::optional<QDBusConnection> connection_;
  Watcher watcher_;
  QProcess agent_;
};

// Hosts show the title, and look the icon up by its name in the desktop's theme.
TEST_F(StatusItemOnBusTest, ItemHasTheProgramsTitleAndAThemeIconName) {
  startAgent();
  ASSERT_TRUE(waitForItem()) << "the agent's status item never registered";
  EXPECT_EQ(itemProperty("Title").toString().toStdString(), "Lunvik");
  EXPECT_EQ(itemProperty("IconName").toString().toStdString(), "lunvik-tray");
}

}  // namespace
}  // namespace lunvik

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
