#include "app/SingleInstance.h"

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

TEST(SingleInstance, SocketLeftByAnAgentThatEndedIsTakenOver) {
  testing::TempDir dir;
  const QString name = QString::fromStdString(dir / "agent.socket");
  testing::writeFile(name.toStdString(), "");
  SingleInstance agent(name);
  EXPECT_FALSE(agent.askRunningInstance());
  EXPECT_TRUE(agent.listen([] {}));
}

TEST(ConsolePanel, WritesWhatThePanelWouldShow) {
  testing::LogCapture log;
  std::FILE* out = std::tmpfile();
  ConsolePanel panel(out);
  panel.setTitle("Download started");
  panel.setMessage("Downloading dictations from recorder Tavo 3");
  panel.setWarning("The recorder is write-protected: its files are kept.");
  panel.showFront();
  panel.setWarning("");
  panel.setTitle("Download finished");
  panel.setMessage("3 new");
  panel.showFront();
  std::rewind(out);
  char buffer[512] = {};
  const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, out);
  std::fclose(out);
  EXPECT_EQ(std::string(buffer, n),
            "Download started: Downloading dictations from recorder Tavo 3 (The recorder is write-protected: its files "
            "are kept.)\nDownload finished: 3 new\n");
  EXPECT_TRUE(log.contains("Notification: Download finished: 3 new"));
}

}  // namespace
}  // namespace lunvik
