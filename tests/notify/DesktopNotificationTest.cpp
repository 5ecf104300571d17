/*
 * Checks how DesktopNotificationHandler shows the notifications of a download job, against a
 * recording server on a private D-Bus. An entry added to the handler passes through a counting
 * wrapper and the FreedesktopNotifications client onto one bus connection and reaches the server
 * on another; answers and action signals come back the same way. The tests take them in by turning
 * the Qt event loop and the fake main thread in waitUntil, so entries added without a wait in
 * between meet a handler that still lacks its answers. Where the service is missing or not chosen,
 * the recording panel has to receive the entries.
 */
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QStringList>
#include <QVariantMap>

#include "notify/DesktopNotificationHandler.h"
#include "notify/freedesktop/FreedesktopNotifications.h"
#include "support/FakeMainThread.h"
#include "support/PrivateSession.h"

namespace lunvik {
namespace {

using testing::FakeMainThread;

// Serves both as the name the server claims on the bus and as the interface of the signals it
// sends.
const QString kName = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

// A notification server that keeps every Notify it receives and hands out ids as the protocol says: a
// replacement keeps the id it replaces.
class RecordingServer final : public QDBusVirtualObject {
 public:
  // One received Notify call: the fields follow the order of its arguments, and id is the one the
  // server answered with.
  struct Notified {
    QString appName;
    uint replacesId;
    QString appIcon;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
    uint id;
  };

  explicit RecordingServer(QStringList capabilities) : capabilities_(std::move(capabilities)) {}

  // Answers the three methods the tests need and records what came with them. Returning false
  // tells Qt that the message was not handled here.
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    const QList<QVariant> args = message.arguments();
    if (message.member() == QLatin1String("GetCapabilities")) {
      connection.send(message.createReply(capabilities_));
    } else if (message.member() == QLatin1String("Notify")) {
      // Arguments are taken by position, as the protocol orders them. The last one, the expiry
      // time, is not recorded.
      Notified n{args[0].toString(),
                 args[1].toUInt(),
                 args[2].toString(),
                 args[3].toString(),
                 args[4].toString(),
                 args[5].toStringList(),
                 {},
                 0};
      // A map may arrive still packed in a QDBusArgument, which toMap would not open; qdbus_cast
      // unpacks it.
      n.hints = qdbus_cast<QVariantMap>(args[6]);
      // New ids start at 1, because 0 in replacesId means that nothing is replaced. A first call
      // with 0 gets 1, and a later call with replacesId 1 gets 1 again.
      n.id = n.replacesId != 0 ? n.replacesId : ++lastId_;
      notified.push_back(n);
      connection.send(message.createReply(n.id));
    } else if (message.member() == QLatin1String("CloseNotification")) {
      closed.push_back(args[0].toUInt());
      connection.send(message.createReply());
    } else {
      return false;
    }
    return true;
  }
  QString introspect(const QString& /*path*/) const override { return {}; }

  std::vector<Notified> notified;
  std::vector<uint> closed;

 private:
  QStringList capabilities_;
  uint lastId_ = 0;
};

// Passes every call on and counts the answers the handler has received, so that a test knows when the handler
// has heard what the server said.
class AnswerCounting final : public IDesktopNotifications {
 public:
  // The counter belongs to the caller and is held by reference, so it has to outlive this object.
  AnswerCounting(std::unique_ptr<IDesktopNotifications> inner, int& answered)
      : inner_(std::move(inner)), answered_(answered) {}
  void setListener(IDesktopNotificationsListener* listener) override { inner_->setListener(listener); }
  void capabilities(std::function<void(std::optional<DesktopCapabilities>)> done) override {
    inner_->capabilities(std::move(done));
  }
  void notify(const DesktopNotification& notification,
              std::function<void(std::optional<std::uint32_t>)> done) override {
    inner_->notify(notification, [this, done = std::move(done)](std::optional<std::uint32_t> id) {
      // The handler's callback runs before the count goes up, so a test that sees the new count
      // knows the callback has returned. A failed call, answered without an id, counts as well.
      done(id);
      ++answered_;
    });
  }
  void close(std::uint32_t id) override { inner_->close(id); }

 private:
  std::unique_ptr<IDesktopNotifications> inner_;
  int& answered_;
};

// Keeps each shown entry as "title|text", so that a test can compare content and order in one go.
class RecordingPanel final : public INotificationPanel {
 public:
  void show(const NotificationEntry& entry) override { shown.push_back(entry.title + "|" + entry.text); }
  void hide() override {}
  std::vector<std::string> shown;
};

class MapLocalizer final : public ILocalizer {
 public:
  std::string text(std::string_view key) const override {
    static const std::map<std::string_view, std::string> texts = {{"ACTION_OPEN_FOLDER", "Open folder"},
                                                                  {"DOWNLOAD_ERRORS_MORE_@d", "and %1 more"}};
    const auto found = texts.find(key);
    // An unknown key comes back as itself, so a text missing from the map shows up in the compared
    // strings instead of failing here.
    return found != texts.end() ? found->second : std::string(key);
  }
};

// Shows progress for a started download and for no other kind, and leaves the folder empty unless
// one is given.
NotificationEntry entry(NotificationKind kind, const std::string& title, const std::string& text,
                        const std::string& folder = "") {
  NotificationEntry e;
  e.kind = kind;
  e.title = title;
  e.text = text;
  e.showProgress = kind == NotificationKind::DownloadStarted;
  e.folder = folder;
  return e;
}

class DesktopNotificationTest : public ::testing::Test {
 protected:
  // Server and client get a connection each, so that calls really cross the bus. Tests that loop
  // over cases call TearDown and SetUp themselves to begin each case with new connections on the
  // same bus.
  void SetUp() override {
    ASSERT_FALSE(bus_.address().empty()) << "dbus-daemon did not start";
    serverBus_ = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(QString::fromStdString(bus_.address()), serverName_));
    clientBus_ = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(QString::fromStdString(bus_.address()), clientName_));
    ASSERT_TRUE(serverBus_->isConnected() && clientBus_->isConnected());
  }
  void TearDown() override {
    // The handler goes first, as its client fetches the connection through clientBus_.
    handler_.reset();
    serverBus_.reset();
    clientBus_.reset();
    // Resetting the pointers drops just the handles; Qt keeps a connection under its name until
    // this call. Without it, the next connectToBus with the same name would return the old
    // connection.
    QDBusConnection::disconnectFromBus(serverName_);
    QDBusConnection::disconnectFromBus(clientName_);
  }

  void startServer(const QStringList& capabilities) {
    server_ = std::make_unique<RecordingServer>(capabilities);
    // The object is in place before the name is claimed, so a client that sees the name finds
    // something to answer it.
    ASSERT_TRUE(serverBus_->registerVirtualObject(kPath, server_.get()));
    ASSERT_TRUE(serverBus_->registerService(kName));
  }
  // Gives up just the name. The server object and its records stay, so a test can still check what
  // arrived before.
  void stopServer() { serverBus_->unregisterService(kName); }
  // The client asks for the connection through a function, and the choice of the desktop service
  // is a function too; useDesktop is captured by value because the parameter is gone by the time
  // it is asked.
  void makeHandler(bool useDesktop = true) {
    handler_ = std::make_unique<DesktopNotificationHandler>(
        main_, panel_, localizer_,
        std::make_unique<AnswerCounting>(std::make_unique<FreedesktopNotifications>([this] { return *clientBus_; }),
                                         answered_),
        [this](const std::string& folder) { opened_.push_back(folder); }, [useDesktop] { return useDesktop; });
  }
  // Sent over the server's own connection: D-Bus keeps the order of messages from one sender, so
  // an answer received later shows that this signal has arrived.
  void invokeAction(uint id, const QString& key) {
    serverBus_->send(QDBusMessage::createSignal(kPath, kName, QStringLiteral("ActionInvoked")) << id << key);
  }
  // Runs the bus and the fake main thread until the condition holds; false after the limit.
  bool waitUntil(const std::function<bool()>& done) {
    const QDeadlineTimer limit(std::chrono::seconds(20));
    // The condition is tested before the first turn, so one that already holds returns at once
    // without moving any event. It runs again on each turn and may therefore do work of its own,
    // such as advancing the clock.
    while (!done()) {
      if (limit.hasExpired()) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      main_.runPending();
    }
    return true;
  }
  // Works without a server too, for the case where none was ever started.
  std::size_t notifiedCount() const { return server_ ? server_->notified.size() : 0; }

  testing::PrivateBus bus_;
  const QString serverName_ = QStringLiteral("server");
  const QString clientName_ = QStringLiteral("client");
  std::unique_ptr<QDBusConnection> serverBus_, clientBus_;
  std::unique_ptr<RecordingServer> server_;
  FakeMainThread main_;
  RecordingPanel panel_;
  MapLocalizer localizer_;
  std::vector<std::string> opened_;
  int answered_ = 0;
  // Declared last and so destroyed first, since it uses the main thread, panel and localizer
  // above.
  std::unique_ptr<DesktopNotificationHandler> handler_;
};

TEST_F(DesktopNotificationTest, TheSummaryReplacesTheStartAndOpensTheFolderWhereTheServerHasActions) {
  struct Case {
    const char* name;
    QStringList capabilities;
    QString body;  // of the summary
    QStringList actions;
  };
  const Case cases[] = {
      {"actions and markup",
       {"body", "body-markup", "actions"},
       "3 new &lt;R&amp;D&gt;",
       {"open-folder", "Open folder"}},
      {"plain body, no actions", {"body"}, "3 new <R&D>", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture has already been set up once, so each case first undoes that or the case before.
    TearDown();
    SetUp();
    // These members outlive TearDown and SetUp and have to be cleared by hand.
    opened_.clear();
    answered_ = 0;
    startServer(c.capabilities);
    makeHandler();

    // Both before any answer: the summary has to wait for the start's id.
    handler_->addNotification(entry(NotificationKind::DownloadStarted, "Download started", "From DS-9"));
    handler_->addNotification(
        entry(NotificationKind::DownloadFinished, "Download finished", "3 new <R&D>", "/home/u/Dictations"));
    handler_->hideWindow();
    ASSERT_TRUE(waitUntil([&] { return answered_ == 2; }));
    ASSERT_EQ(notifiedCount(), 2u);
    // These references point into the server's vector, which may move when the next Notify is
    // added. They are not to be read after the wait for the third answer.
    const auto& start = server_->notified[0];
    const auto& summary = server_->notified[1];
    EXPECT_EQ(start.replacesId, 0u);
    EXPECT_EQ(summary.replacesId, start.id);
    EXPECT_EQ(summary.summary, "Download finished");
    // With body-markup the text must be escaped, or "<R&D>" would be read as a tag; without it,
    // escaping would show up literally.
    EXPECT_EQ(summary.body, c.body);
    // The list alternates key and label: the key comes back in ActionInvoked, the label is what
    // the user sees.
    EXPECT_EQ(summary.actions, c.actions);
    EXPECT_EQ(summary.appName, "Lunvik");
    EXPECT_EQ(summary.appIcon, "lunvik");
    EXPECT_EQ(summary.hints.value("desktop-entry").toString(),
              "io.github.lunvik.Lunvik");  // resources/io.github.lunvik.Lunvik.desktop, installed
    EXPECT_EQ(summary.hints.value("urgency").toInt(), 1);
    EXPECT_TRUE(server_->closed.empty()) << "a summarized start is replaced, not closed";

    // The signal also reports actions on other programs' notifications, so an id the handler was
    // not given must open nothing. With the start at id 1, this one is 101.
    invokeAction(start.id + 100, "open-folder");
    invokeAction(summary.id, "open-folder");
    // The next job is a notification of its own; its answer also comes after the actions above.
    handler_->addNotification(entry(NotificationKind::DownloadStarted, "Download started", "From DS-9"));
    ASSERT_TRUE(waitUntil([&] { return answered_ == 3; }));
    EXPECT_EQ(server_->notified[2].replacesId, 0u);
    // The same signal is sent in both cases, but opens the folder just where the action was
    // offered.
    EXPECT_EQ(opened_,
              c.actions.isEmpty() ? std::vector<std::string>{} : std::vector<std::string>{"/home/u/Dictations"});
    EXPECT_TRUE(panel_.shown.empty());
  }
}

TEST_F(DesktopNotificationTest, TheFailuresOfAJobGrowOneCriticalNotification) {
  startServer({"body", "actions"});
  makeHandler();
  handler_->addNotification(entry(NotificationKind::DownloadStarted, "Download started", "From DS-9"));
  for (int i = 1; i <= 5; ++i) {
    handler_->addNotification(
        entry(NotificationKind::DownloadFailed, "Download error", "Could not download " + std::to_string(i)));
    // Some while the one before is still unanswered, some after.
    if (i % 2 == 0) {
      // At i = 2 this turns the loop until the start and a failure have arrived. At i = 4 the
      // count is already there, so it returns at once and the last failures follow without a turn.
      ASSERT_TRUE(waitUntil([&] { return notifiedCount() >= 2; }));
    }
  }
  handler_->addNotification(entry(NotificationKind::DownloadFinished, "Download finished", "0 new", "/d"));
  handler_->hideWindow();
  // The newest three failures are listed and the rest counted: 5 - 3 = 2.
  const std::string lastBody = "Could not download 3\nCould not download 4\nCould not download 5\nand 2 more";
  // Looks for a notification by content; an empty body matches any. The wait cannot go by a number
  // of calls, since failures that come while one is unanswered may be sent together.
  const auto has = [&](const QString& summary, const std::string& body) {
    for (const auto& n : server_->notified) {
      if (n.summary == summary && (body.empty() || n.body.toStdString() == body)) return true;
    }
    return false;
  };
  ASSERT_TRUE(waitUntil([&] { return has("Download finished", "") && has("Download error", lastBody); }));

  std::vector<RecordingServer::Notified> failures;
  for (const auto& n : server_->notified) {
    if (n.summary == "Download error") failures.push_back(n);
  }
  EXPECT_EQ(failures.front().replacesId, 0u);
  for (const auto& n : failures) {
    // The server repeats the id of a replacement, so equal ids mean that each call replaced the
    // first one.
    EXPECT_EQ(n.id, failures.front().id);
    // In the protocol 2 is critical; the summary in the test above is expected with 1, normal.
    EXPECT_EQ(n.hints.value("urgency").toInt(), 2);
  }
  EXPECT_EQ(failures.back().body.toStdString(), lastBody) << "the newest failure is shown last";
  EXPECT_EQ(server_->notified[0].summary, "Download started");
  for (const auto& n : server_->notified) {
    if (n.summary == "Download finished") {
      // A job thus holds two notifications: the start gets id 1 and the failures 2, and the
      // summary takes over 1 although failures came in between.
      EXPECT_EQ(n.id, server_->notified[0].id) << "the summary replaces the start";
    }
  }

  // A failure of the next job starts afresh.
  handler_->addNotification(entry(NotificationKind::DownloadStarted, "Download started", "From DS-9"));
  handler_->addNotification(entry(NotificationKind::DownloadFailed, "Download error", "Could not download 6"));
  // The body has to be this one line, without the failures of the job before.
  ASSERT_TRUE(waitUntil([&] { return server_->notified.back().body == "Could not download 6"; }));
  EXPECT_EQ(server_->notified.back().replacesId, 0u);
  EXPECT_TRUE(panel_.shown.empty());
}

TEST_F(DesktopNotificationTest, WithoutTheServiceEntriesGoToThePanel) {
  for (const bool stopsMidJob : {false, true}) {
    SCOPED_TRACE(stopsMidJob ? "service stops during the job" : "no service on the bus");
    TearDown();
    SetUp();
    panel_.shown.clear();
    if (stopsMidJob) startServer({"body"});
    makeHandler();
    handler_->addNotification(entry(NotificationKind::DownloadStarted, "Download started", "From DS-9"));
    if (stopsMidJob) {
      // The start has to reach the server before the name goes away; otherwise it would be an
      // entry for the panel as well.
      ASSERT_TRUE(waitUntil([&] { return notifiedCount() == 1; }));
      stopServer();
    }
    handler_->addNotification(entry(NotificationKind::DownloadFailed, "Download error", "Could not download a"));
    handler_->addNotification(entry(NotificationKind::DownloadFinished, "Download finished", "0 new", "/d"));
    handler_->hideWindow();
    std::vector<std::string> expected = {"Download error|Could not download a", "Download finished|0 new"};
    // When the service stops during the job, the start has already been shown by the server and is
    // not repeated in the panel.
    if (!stopsMidJob) expected.insert(expected.begin(), "Download started|From DS-9");
    // The panel's queue shows one entry per slot.
    ASSERT_TRUE(waitUntil([&] {
      // Each test of the condition moves the fake clock on by one slot, so the queue advances
      // without real waiting.
      main_.advance(NotificationHandler::kDisplaySlot);
      return panel_.shown.size() >= expected.size();
    }));
    EXPECT_EQ(panel_.shown, expected);
    // Just the start reached the server before it stopped, so its count stays at 1.
    EXPECT_EQ(notifiedCount(), stopsMidJob ? 1u : 0u);
  }
}

TEST_F(DesktopNotificationTest, WhenNotChosenThePanelShowsEverything) {
  startServer({"body"});
  // The server is running, so it is the setting alone that keeps the entries away from it.
  makeHandler(false);
  handler_->addNotification(entry(NotificationKind::DownloadStarted, "Download started", "From DS-9"));
  handler_->hideWindow();
  ASSERT_TRUE(waitUntil([&] { return !panel_.shown.empty(); }));
  // A round trip of the bus, after which anything the handler had sent would have arrived.
  QDBusConnection::connectToBus(QString::fromStdString(bus_.address()), "probe")
      .call(QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                           "GetId"));
  QDBusConnection::disconnectFromBus("probe");
  // Calls that have arrived reach the server object through the event loop, so it is turned once
  // more before the count is expected to be 0.
  QCoreApplication::processEvents();
  EXPECT_EQ(notifiedCount(), 0u);
}

}  // namespace
}  // namespace lunvik
