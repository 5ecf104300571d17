#include "app/SingleInstance.h"

#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include "app/ConsolePanel.h"
#include "common/UniqueFd.h"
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
  // What an agent that was killed leaves: a socket nobody listens on.
  {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, name.toStdString().c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
  }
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

// A client's end of the agent's socket, connected; invalid when it could not connect.
UniqueFd connectTo(const QString& name) {
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, name.toStdString().c_str(), sizeof address.sun_path - 1);
  if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return {};
  return fd;
}

// Runs the agent's loop until the agent has closed the client's end, or the deadline passes.
bool closedByAgent(int fd, int withinMs = 30000) {
  QDeadlineTimer deadline(withinMs);
  while (!deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    pollfd ready{fd, POLLIN, 0};
    char byte = 0;
    if (::poll(&ready, 1, 10) == 1 && ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0) return true;
  }
  return false;
}

void runLoopUntil(const std::function<bool()>& done) {
  QDeadlineTimer deadline(30000);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
}

// Only a whole line naming a request, first on its connection, is one: garbage before it, a request cut into by a
// long line, or one without its line break is dropped with its connection.
TEST(SingleInstance, OnlyAWholeLineOfAKnownRequestIsTaken) {
  testing::TempDir dir;
  const QString name = QString::fromStdString(dir / "agent.socket");
  SingleInstance agent(name);
  int shown = 0;
  int quit = 0;
  ASSERT_TRUE(agent.listen([&] { ++shown; }, [&] { ++quit; }));
  struct Case {
    const char* what;
    std::string bytes;
    int shown;
    int quit;
  };
  const Case cases[] = {
      {"garbage, then a line break and quit", "\x01\x7f garbage\nquit\n", 0, 0},
      {"a line too long for a request, ending in quit", std::string(63, 'x') + "quit\n", 0, 0},
      {"garbage glued to quit", std::string("\0\xffquit\n", 7), 0, 0},
      {"quit without its line break", "quit", 0, 0},
      {"quit with a carriage return", "quit\r\n", 0, 0},
      {"an unknown request", "format-disk\n", 0, 0},
      {"a request, then another on the same connection", "show-preferences\nquit\n", 1, 0},
      {"quit", "quit\n", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shown = quit = 0;
    const UniqueFd client = connectTo(name);
    ASSERT_TRUE(client.valid());
    ASSERT_EQ(::send(client.get(), c.bytes.data(), c.bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(c.bytes.size()));
    if (c.bytes.find('\n') == std::string::npos) ::shutdown(client.get(), SHUT_WR);
    EXPECT_TRUE(closedByAgent(client.get()));
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(quit, c.quit);
  }
}

// Clients that connect and say nothing hold the agent only briefly and only a few at a time: a later start still
// gets through.
TEST(SingleInstance, IdleClientsAreDroppedAndBounded) {
  testing::TempDir dir;
  const QString name = QString::fromStdString(dir / "agent.socket");
  SessionListener::Limits limits;
  limits.connections = 4;
  limits.lineTimeout = std::chrono::milliseconds(300);
  SingleInstance agent(name, limits);
  int shown = 0;
  ASSERT_TRUE(agent.listen([&] { ++shown; }));
  std::vector<UniqueFd> idle;
  for (int i = 0; i < 40; ++i) {
    idle.push_back(connectTo(name));
    ASSERT_TRUE(idle.back().valid()) << i;
  }
  // Each beyond the bound closes the oldest; the last bound's worth go once their time is up.
  for (const UniqueFd& client : idle) EXPECT_TRUE(closedByAgent(client.get()));

  SingleInstance later(name);
  EXPECT_TRUE(later.askRunningInstance());
  runLoopUntil([&] { return shown == 1; });
  EXPECT_EQ(shown, 1);

  // Idle clients that hold every place, their time not up yet, keep no later start out.
  limits.lineTimeout = std::chrono::minutes(1);
  SingleInstance patient(QString::fromStdString(dir / "patient.socket"), limits);
  shown = 0;
  ASSERT_TRUE(patient.listen([&] { ++shown; }));
  idle.clear();
  for (std::size_t i = 0; i < 2 * limits.connections; ++i) {
    idle.push_back(connectTo(QString::fromStdString(dir / "patient.socket")));
    ASSERT_TRUE(idle.back().valid()) << i;
  }
  // The first closed, the agent has taken them all and holds the bound of them.
  EXPECT_TRUE(closedByAgent(idle.front().get()));
  SingleInstance laterStill(QString::fromStdString(dir / "patient.socket"));
  EXPECT_TRUE(laterStill.askRunningInstance());
  runLoopUntil([&] { return shown == 1; });
  EXPECT_EQ(shown, 1);
}

// With no descriptor left the agent cannot take a connection; it keeps its socket, and takes it once it can.
TEST(SingleInstance, SocketOutlivesAnAcceptWithoutDescriptors) {
#ifdef LUNVIK_SANITIZED
  // UBSan checks a pointer's memory through a pipe of its own, and takes a failed pipe for a bad pointer.
  GTEST_SKIP() << "the sanitizers' runtime needs descriptors while none is left";
#endif
  testing::TempDir dir;
  const QString name = QString::fromStdString(dir / "agent.socket");
  SingleInstance agent(name);
  int shown = 0;
  ASSERT_TRUE(agent.listen([&] { ++shown; }));
  const UniqueFd waiting = connectTo(name);
  ASSERT_TRUE(waiting.valid());
  ASSERT_EQ(::send(waiting.get(), "show-preferences\n", 17, MSG_NOSIGNAL), 17);

  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
  // The lowest free descriptor as the limit: the next accept fails for want of one.
  const int lowestFree = ::dup(0);
  ASSERT_GE(lowestFree, 0);
  ::close(lowestFree);
  rlimit none = limit;
  none.rlim_cur = static_cast<rlim_t>(lowestFree);
  testing::LogCapture log;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(std::filesystem::exists(name.toStdString()));
  EXPECT_EQ(log.messages(spdlog::level::warn).size(), 1u) << ::testing::PrintToString(log.messages());

  runLoopUntil([&] { return shown == 1; });
  EXPECT_EQ(shown, 1);
  SingleInstance later(name);
  EXPECT_TRUE(later.askRunningInstance());
  runLoopUntil([&] { return shown == 2; });
  EXPECT_EQ(shown, 2);
}

// Without a runtime folder the socket goes to a folder of the user's own, never the shared temporary folder where
// anyone could take the name first; a folder that is not the user's alone is not used.
TEST(SingleInstance, SocketFolderIsTheUsersAlone) {
  testing::TempDir home;
  const std::string state = home / "state";
  const std::string folder = state + "/lunvik/session";
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  const QByteArray stateHome = qgetenv("XDG_STATE_HOME");
  qunsetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_STATE_HOME", QByteArray::fromStdString(state));
  const auto restore = [&] {
    if (runtime.isNull())
      qunsetenv("XDG_RUNTIME_DIR");
    else
      qputenv("XDG_RUNTIME_DIR", runtime);
    if (stateHome.isNull())
      qunsetenv("XDG_STATE_HOME");
    else
      qputenv("XDG_STATE_HOME", stateHome);
  };
  const std::string socket = folder + "/lunvik-" + std::to_string(::getuid()) + ".socket";
  EXPECT_EQ(SingleInstance::serverName().toStdString(), socket);
  struct stat status {};
  ASSERT_EQ(::lstat(folder.c_str(), &status), 0);
  EXPECT_TRUE(S_ISDIR(status.st_mode));
  EXPECT_EQ(status.st_mode & 07777, 0700u);
  {
    // It serves as a socket folder.
    SingleInstance first;
    ASSERT_TRUE(first.listen([] {}));
    SingleInstance second;
    EXPECT_TRUE(second.askRunningInstance());
  }

  struct Case {
    const char* what;
    std::function<void()> plant;
  };
  const Case cases[] = {
      {"a link to another folder",
       [&] {
         std::filesystem::create_directories(home / "elsewhere");
         std::filesystem::permissions(home / "elsewhere", std::filesystem::perms::owner_all);
         std::filesystem::create_directory_symlink(home / "elsewhere", folder);
       }},
      {"a folder others may enter", [&] { ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0); }},
      {"a file", [&] { testing::writeFile(folder, ""); }},
      {"a folder of another user",
       [&] {
         if (!testing::isRoot()) return;
         ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
         ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(folder);
    c.plant();
    if (!std::filesystem::exists(std::filesystem::symlink_status(folder))) continue;
    testing::LogCapture log;
    EXPECT_EQ(SingleInstance::serverName(), QString());
    EXPECT_EQ(log.messages(spdlog::level::warn).size(), 1u) << ::testing::PrintToString(log.messages());
  }
  // A runtime folder others may enter is passed over the same way.
  std::filesystem::remove_all(folder);
  ASSERT_EQ(::mkdir((home / "run").c_str(), 0755), 0);
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(home / "run"));
  EXPECT_EQ(SingleInstance::serverName().toStdString(), socket);
  restore();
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
