// Showing a copy in the file manager on a private session bus of the test's own: a stand-in file manager records
// the calls it is given, and where none answers, a stand-in xdg-open on PATH records the folder it was handed.

#include "app/linux/FreedesktopFileManager.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFile>
#include <QProcess>
#include <QTest>

#include "support/TempDir.h"

namespace lunvik {
namespace {

using testing::TempDir;

constexpr const char* kService = "org.freedesktop.FileManager1";

// The file manager's object: records each call; answers it, or never does.
class StandInFileManager final : public QDBusVirtualObject {
 public:
  QString introspect(const QString&) const override { return {}; }
  // Returning false tells Qt the message was not handled here, so calls to other interfaces are
  // never recorded.
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.interface() != QLatin1String(kService)) return false;
    // value() gives an invalid QVariant for an argument that is not there, so a call with too few
    // arguments is recorded with empty fields instead of failing an index check.
    calls.push_back(
        {message.member(), message.arguments().value(0).toStringList(), message.arguments().value(1).toString()});
    // With answers off the call is still recorded and reported as handled, but no reply is sent,
    // so the caller is left waiting until its own timeout.
    if (answers) connection.send(message.createReply());
    return true;
  }

  struct Call {
    QString member;
    QStringList uris;
    QString startupId;
  };
  std::vector<Call> calls;
  bool answers = true;
};

class FreedesktopFileManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without forking, the daemon stays the process QProcess holds, so TearDown can kill it. The
    // printed address is the only way the test learns where to connect.
    bus_.start(QStringLiteral("dbus-daemon"),
               {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    ASSERT_TRUE(bus_.waitForStarted()) << "dbus-daemon is not installed";
    while (!bus_.canReadLine()) ASSERT_TRUE(bus_.waitForReadyRead(30000)) << "the bus gave no address";
    address_ = QString::fromUtf8(bus_.readLine()).trimmed();
    agent_.emplace(QDBusConnection::connectToBus(address_, QStringLiteral("agent")));
    ASSERT_TRUE(agent_->isConnected());
    // xdg-open stands in on PATH as the desktop's opener: it writes down the folder it is handed.
    const std::string bin = dir_ / "bin";
    ASSERT_EQ(std::system(("mkdir -p '" + bin + "'").c_str()), 0);
    // Written under another name and then moved, so that opened(), which waits for the file to
    // exist, cannot read it half written.
    testing::writeFile(bin + "/xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + (dir_ / "opened") + ".part'\nmv '" +
                                              (dir_ / "opened") + ".part' '" + (dir_ / "opened") + "'\n");
    ASSERT_TRUE(QFile::setPermissions(QString::fromStdString(bin + "/xdg-open"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    path_ = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString(bin) + ':' + path_);
    testing::writeFile(dir_ / "Dict A#1.DSS", "dictation");
  }

  // Also runs when SetUp stopped half way, hence the checks on what was really connected or
  // started. The connections go before the bus they hang on.
  void TearDown() override {
    qputenv("PATH", path_);
    if (fileManager_) QDBusConnection::disconnectFromBus(QStringLiteral("filemanager"));
    if (agent_) QDBusConnection::disconnectFromBus(QStringLiteral("agent"));
    if (bus_.state() != QProcess::NotRunning) {
      bus_.kill();
      bus_.waitForFinished(30000);
    }
  }

  // The object is registered before the name, so that whoever finds the name on the bus also finds
  // the object behind it.
  void startFileManager() {
    fileManager_.emplace(QDBusConnection::connectToBus(address_, QStringLiteral("filemanager")));
    ASSERT_TRUE(fileManager_->isConnected());
    ASSERT_TRUE(fileManager_->registerVirtualObject(QStringLiteral("/org/freedesktop/FileManager1"), &standIn_));
    ASSERT_TRUE(fileManager_->registerService(QLatin1String(kService)));
  }

  // Shows the file and waits for the answer.
  std::optional<FileManager::Shown> show(FreedesktopFileManager& manager, const std::string& path) {
    // Empty until the callback has run, so a missing answer differs from each of the Shown values
    // and fails the caller's comparison as well.
    std::optional<FileManager::Shown> shown;
    manager.showFile(path, [&shown](FileManager::Shown how) { shown = how; });
    EXPECT_TRUE(QTest::qWaitFor([&shown] { return shown.has_value(); }, 15000));
    return shown;
  }

  std::string opened() {
    EXPECT_TRUE(QTest::qWaitFor([this] { return QFile::exists(QString::fromStdString(dir_ / "opened")); }, 15000));
    return testing::readFile(dir_ / "opened");
  }

  QString fileUri(const std::string& path) const {
    return QUrl::fromLocalFile(QString::fromStdString(path)).toString();
  }

  TempDir dir_;
  QProcess bus_;
  QString address_;
  std::optional<QDBusConnection> agent_;
  std::optional<QDBusConnection> fileManager_;
  StandInFileManager standIn_;
  QByteArray path_;
};

TEST_F(FreedesktopFileManagerTest, TheFileManagerShowsTheFileAndTheFolderOfOneThatIsGone) {
  startFileManager();
  FreedesktopFileManager manager(*agent_);
  EXPECT_EQ(show(manager, dir_ / "Dict A#1.DSS"), FileManager::Shown::kSelected);
  // Neither "gone" nor "deeper" exists, so the search for a folder has to climb two levels, to the
  // temporary folder itself.
  EXPECT_EQ(show(manager, dir_ / "gone/deeper/B.DSS"), FileManager::Shown::kSelected);
  ASSERT_EQ(standIn_.calls.size(), 2u);
  EXPECT_EQ(standIn_.calls[0].member, "ShowItems");
  // A name with a space and a # is a URI's, escaped.
  EXPECT_EQ(standIn_.calls[0].uris, QStringList{"file://" + QString::fromStdString(dir_.path()) + "/Dict%20A%231.DSS"});
  EXPECT_EQ(standIn_.calls[0].startupId, QString());
  // A typist moved it and its folder away: the nearest folder still there.
  EXPECT_EQ(standIn_.calls[1].member, "ShowFolders");
  EXPECT_EQ(standIn_.calls[1].uris, QStringList{fileUri(dir_.path())});
  // The file manager answered both times, so the opener must not have run as well.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(dir_ / "opened")));
}

TEST_F(FreedesktopFileManagerTest, WhereNoFileManagerAnswersTheFolderGoesToXdgOpen) {
  FreedesktopFileManager manager(*agent_);
  EXPECT_EQ(show(manager, dir_ / "Dict A#1.DSS"), FileManager::Shown::kFolderOpened);
  EXPECT_EQ(opened(), dir_.path());
}

TEST_F(FreedesktopFileManagerTest, AFileManagerThatNeverAnswersGivesWayToXdgOpenAfterTheTimeout) {
  standIn_.answers = false;
  startFileManager();
  // Far shorter than the 15 seconds show() waits, so the timeout and the fallback both fit into
  // that wait.
  FreedesktopFileManager manager(*agent_, std::chrono::milliseconds(300));
  EXPECT_EQ(show(manager, dir_ / "Dict A#1.DSS"), FileManager::Shown::kFolderOpened);
  // The call did reach the file manager, so it was the missing answer that led to xdg-open and not
  // a missing service.
  EXPECT_EQ(standIn_.calls.size(), 1u);
  EXPECT_EQ(opened(), dir_.path());
}

TEST_F(FreedesktopFileManagerTest, WithoutABusOrAnOpenerNothingShowsItAndSaysSo) {
  FreedesktopFileManager noBus(
      QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent"), QStringLiteral("nobus")));
  // A connection that was never made still leaves the opener, which needs no bus.
  EXPECT_EQ(show(noBus, dir_ / "Dict A#1.DSS"), FileManager::Shown::kFolderOpened);
  EXPECT_EQ(opened(), dir_.path());
  FreedesktopFileManager noOpener(*agent_, FreedesktopFileManager::kAnswerTimeout,
                                  QString::fromStdString(dir_ / "bin/no-such-opener"));
  // Here the file manager is not started and the opener does not exist, so both ways fail. The
  // "opened" file is left from the show before, so only the answer is checked.
  EXPECT_EQ(show(noOpener, dir_ / "Dict A#1.DSS"), FileManager::Shown::kNotShown);
  QDBusConnection::disconnectFromBus(QStringLiteral("nobus"));
}

}  // namespace
}  // namespace lunvik
