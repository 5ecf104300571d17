// Shows one notification in the real panel, through the real queue, for screenshots and for a look by hand:
//   lunvik_notify_panel_preview TITLE MESSAGE [WARNING] [--no-progress] [--progress FILES OF BYTES OF]
//                               [--left SECONDS BYTES_PER_SECOND] [--failures COUNT CAUSE] [--then TITLE MESSAGE]
//                               [--quit-after MS]
//   lunvik_notify_panel_preview --summary NEW THERE FAILED RENAMED SKIPPED [--folder FOLDER] [--quit-after MS]
// The first entry is a job's start when it shows progress; --failures adds that many failed files of the job,
// --then one more message 1.5 s later. Prints "shown X Y WIDTH HEIGHT" once the panel is on screen, and "stop" or
// "open FOLDER" as the panel is used.
#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QApplication>
#include <QThread>
#include <QTimer>

#include "common/ILocalizer.h"
#include "common/IMainThread.h"
#include "notify/NotificationHandler.h"
#include "notify/NotificationWindow.h"
#include "notify/NotificationWindowController.h"
#include "notify/PanelDisplay.h"
#include "qtcore/QtLocalizer.h"

namespace {

// Enough of a main thread for one program: the shell has its own.
class EventLoopThread final : public lunvik::IMainThread {
 public:
  bool isMainThread() const override { return QThread::currentThread() == qApp->thread(); }
  void post(std::function<void()> task) override {
    QMetaObject::invokeMethod(qApp, std::move(task), Qt::QueuedConnection);
  }
  void runAndWait(std::function<void()> task) override {
    if (isMainThread()) {
      task();
    } else {
      QMetaObject::invokeMethod(qApp, std::move(task), Qt::BlockingQueuedConnection);
    }
  }
  void startTimer(std::chrono::milliseconds delay, std::function<void()> task) override {
    QTimer::singleShot(delay, qApp, std::move(task));
  }
  void pause(std::chrono::milliseconds duration) override { std::this_thread::sleep_for(duration); }
};

}  // namespace

int main(int argc, char** argv) {
  lunvik::preparePanelDisplay();
  QApplication app(argc, argv);

  QStringList words = app.arguments().mid(1);
  bool progress = !words.removeAll("--no-progress");
  int quitAfter = 0;
  if (const auto at = words.indexOf("--quit-after"); at >= 0 && at + 1 < words.size()) {
    quitAfter = words.at(at + 1).toInt();
    words.remove(at, 2);
  }
  std::optional<lunvik::NotificationProgress> reported;
  if (const auto at = words.indexOf("--progress"); at >= 0 && at + 4 < words.size()) {
    reported = lunvik::NotificationProgress{words.at(at + 1).toLongLong(), words.at(at + 2).toLongLong(),
                                            words.at(at + 3).toLongLong(), words.at(at + 4).toLongLong()};
    words.remove(at, 5);
  }
  std::optional<std::pair<std::int64_t, std::int64_t>> left;
  if (const auto at = words.indexOf("--left"); at >= 0 && at + 2 < words.size()) {
    left = std::pair{words.at(at + 1).toLongLong(), words.at(at + 2).toLongLong()};
    words.remove(at, 3);
  }
  if (reported && left) {
    reported->secondsLeft = left->first;
    reported->bytesPerSecond = left->second;
  }
  int failures = 0;
  std::string cause;
  if (const auto at = words.indexOf("--failures"); at >= 0 && at + 2 < words.size()) {
    failures = words.at(at + 1).toInt();
    cause = words.at(at + 2).toStdString();
    words.remove(at, 3);
  }
  std::optional<std::pair<std::string, std::string>> then;
  if (const auto at = words.indexOf("--then"); at >= 0 && at + 2 < words.size()) {
    then = std::pair{words.at(at + 1).toStdString(), words.at(at + 2).toStdString()};
    words.remove(at, 3);
  }
  std::string folder;
  if (const auto at = words.indexOf("--folder"); at >= 0 && at + 1 < words.size()) {
    folder = words.at(at + 1).toStdString();
    words.remove(at, 2);
  }
  bool summarized = false;
  // A job's summary in the desktop's language, as the agent words it.
  const lunvik::QtLocalizer localizer;
  if (const auto at = words.indexOf("--summary"); at >= 0 && at + 5 < words.size()) {
    const char* const parts[] = {"DOWNLOAD_FINISHED_NEW_@d", "DOWNLOAD_FINISHED_DUPLICATES_@d",
                                 "DOWNLOAD_FINISHED_FAILED_@d", "DOWNLOAD_FINISHED_RENAMED_@d",
                                 "DOWNLOAD_FINISHED_SKIPPED_@d"};
    std::vector<std::string> counts;
    for (int i = 1; i <= 5; ++i)
      counts.push_back(lunvik::countText(localizer, parts[i - 1], words.at(at + i).toLongLong()));
    const std::string summary = lunvik::fillPlaceholders(localizer.text("DOWNLOAD_FINISHED_@d_@d_@d_@d_@d"),
                                                         {counts[0], counts[1], counts[2], counts[3], counts[4]});
    words =
        QStringList{QString::fromStdString(localizer.text("DOWNLOAD_FINISHED_TITLE")), QString::fromStdString(summary)};
    progress = false;
    summarized = true;
  }
  if (words.size() < 2) {
    std::cerr << "usage: lunvik_notify_panel_preview TITLE MESSAGE [WARNING] [--no-progress] "
                 "[--progress FILES OF BYTES OF] [--quit-after MS]\n"
                 "       lunvik_notify_panel_preview --summary NEW THERE FAILED RENAMED SKIPPED [--quit-after MS]\n";
    return 2;
  }

  EventLoopThread mainThread;
  lunvik::NotificationWindowController panel(&localizer);
  panel.setOnStop([] { std::cout << "stop" << std::endl; });
  panel.setOnOpenFolder([](const std::string& opened) { std::cout << "open " << opened << std::endl; });
  lunvik::NotificationHandler handler(mainThread, panel, &localizer);
  lunvik::NotificationEntry first;
  first.title = words.at(0).toStdString();
  first.text = words.at(1).toStdString();
  first.warning = words.size() > 2 ? words.at(2).toStdString() : std::string();
  first.showProgress = progress;
  first.kind = summarized ? lunvik::NotificationKind::DownloadFinished
                          : (progress ? lunvik::NotificationKind::DownloadStarted : lunvik::NotificationKind::Message);
  first.folder = folder;
  handler.addNotification(first);
  for (int i = 0; i < failures; ++i) {
    lunvik::NotificationEntry failed;
    failed.title = localizer.text("DOWNLOAD_ERROR_TITLE");
    failed.text = lunvik::fillPlaceholders(localizer.text("DOWNLOAD_ERROR_COPY_ERROR_@"),
                                           {"DSS_FLDA/F" + std::to_string(101 + i) + ".DSS"});
    failed.warning = cause;
    failed.kind = lunvik::NotificationKind::DownloadFailed;
    handler.addNotification(failed);
  }
  if (then) {
    QTimer::singleShot(1500, &app, [&handler, &then] { handler.addNotification(then->first, then->second); });
  }
  // As a copy thread reports it, from another thread.
  if (reported) std::thread([&handler, &reported] { handler.setProgress(*reported); }).join();

  // Give the window system time to map and compose the panel before anyone looks at it.
  QTimer::singleShot(800, &app, [&] {
    const QRect frame = panel.window()->geometry();
    std::cout << "shown " << frame.x() << " " << frame.y() << " " << frame.width() << " " << frame.height()
              << std::endl;
  });
  if (quitAfter > 0) QTimer::singleShot(quitAfter, &app, &QApplication::quit);
  return app.exec();
}
