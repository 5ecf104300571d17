#include "app/SingleInstance.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include "app/ConsolePanel.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

TEST(SingleInstance, SecondStartAsksTheRunningAgentForItsPreferences) {
  testing::TempDir dir;
  const QString name = QString::fromStdString(dir / "agent.socket");
  SingleInstance first(name);
  EXPECT_FALSE(first.askRunningInstance());
  int shown = 0;
  ASSERT_TRUE(first.listen([&] { ++shown; }));

  SingleInstance second(name);
  EXPECT_TRUE(second.askRunningInstance());
  QDeadlineTimer deadline(30000);
  while (shown == 0 && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_EQ(shown, 1);
}

TEST(SingleInstance, QuitRequestReachesOnlyTheQuitHandler) {
  testing::TempDir dir;
  const QString name = QString::fromStdString(dir / "agent.socket");
  SingleInstance agent(name);
  int shown = 0;
  int quit = 0;
  ASSERT_TRUE(agent.listen([&] { ++shown; }, [&] { ++quit; }));

  SingleInstance asking(name);
  EXPECT_TRUE(asking.askRunningInstance(SingleInstance::Request::Quit));
  QDeadlineTimer deadline(30000);
  while (quit == 0 && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_EQ(quit, 1);
  EXPECT_EQ(shown, 0);
}

TEST(SingleInstance, SocketLeftByAnAgentThatEndedIsTakenOver) {
  testing::TempDir dir;
  const QString name = QString::fromStdString(dir / "agent.socket");
  testing::writeFile(name.toStdString(), "");
  SingleInstance agent(name);
  EXPECT_FALSE(agent.askRunningInstance());
  EXPECT_TRUE(agent.listen([] {}));
}

TEST(SingleInstance, AgentStartedAtTheSameMomentLeavesTheRunningOnesSocketAlone) {
  testing::TempDir dir;
  const QString name = QString::fromStdString(dir / "agent.socket");
  SingleInstance first(name);
  SingleInstance second(name);
  // Both asked before either listened.
  EXPECT_FALSE(first.askRunningInstance());
  EXPECT_FALSE(second.askRunningInstance());
  int shown = 0;
  ASSERT_TRUE(first.listen([&] { ++shown; }));
  EXPECT_FALSE(second.listen([] { ADD_FAILURE() << "the later agent was asked"; }));

  SingleInstance third(name);
  EXPECT_TRUE(third.askRunningInstance());
  QDeadlineTimer deadline(30000);
  while (shown == 0 && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_EQ(shown, 1);
}

TEST(SingleInstance, SocketOfAnotherUserIsNoRunningAgent) {
  if (!testing::isRoot()) GTEST_SKIP() << "needs root to listen as another user";
  testing::TempDir dir;
  const std::string path = dir / "agent.socket";
  // Where there is no runtime folder the socket lies in the shared temporary folder, where anyone may put one.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  // The listening socket carries the credentials it had when it began to listen.
  ASSERT_EQ(::seteuid(65534), 0);
  const int listened = ::listen(fd, 4);
  ASSERT_EQ(::seteuid(0), 0);
  ASSERT_EQ(listened, 0);

  SingleInstance agent(QString::fromStdString(path));
  EXPECT_FALSE(agent.askRunningInstance());
  ::close(fd);
}

TEST(ConsolePanel, WritesWhatThePanelWouldShow) {
  testing::LogCapture log;
  std::FILE* out = std::tmpfile();
  ConsolePanel panel(out);
  panel.show({"Download started", "Downloading dictations from recorder Tavo 3",
              "The recorder is write-protected: its files are kept.", true});
  panel.show({"Download finished", "3 new", "", false});
  std::rewind(out);
  char buffer[512] = {};
  const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, out);
  std::fclose(out);
  EXPECT_EQ(std::string(buffer, n),
            "Download started: Downloading dictations from recorder Tavo 3 (The recorder is write-protected: its files "
            "are kept.)\nDownload finished: 3 new\n");
  EXPECT_TRUE(log.contains("Notification: Download finished: 3 new"));
}

TEST(ConsolePanel, PassesEveryCallOnToTheShownPanel) {
  struct Recorder final : INotificationPanel {
    std::vector<std::string> calls;
    void show(const NotificationEntry& e) override {
      calls.push_back("show " + e.title + "|" + e.text + "|" + e.warning + (e.showProgress ? "|progress" : ""));
    }
    void hide() override { calls.push_back("hide"); }
    void showProgress(const NotificationProgress& p) override {
      calls.push_back("progress " + std::to_string(p.filesDone) + "/" + std::to_string(p.filesTotal));
    }
  } shown;
  testing::LogCapture log;
  ConsolePanel panel(nullptr, &shown);
  panel.show({"T", "M", "", true});
  panel.showProgress({12, 40, 0, 0});
  panel.show({"U", "N", "W", false});
  panel.hide();
  EXPECT_EQ(shown.calls, (std::vector<std::string>{"show T|M||progress", "progress 12/40", "show U|N|W", "hide"}));
  EXPECT_TRUE(log.contains("Notification: T: M"));
}

}  // namespace
}  // namespace lunvik
