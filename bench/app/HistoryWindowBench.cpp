// Times the History window's start over a history of 100,000 rows: from asking for the window to the first paint of
// its table with rows in it, as the user sees them. Each run makes a new window over the store the agent keeps open.
// Prints the median of the runs against its target, met or not.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QTableView>
#include <QTemporaryDir>

#include "app/FileManager.h"
#include "app/HistoryRows.h"
#include "app/HistoryTableModel.h"
#include "app/HistoryWindow.h"
#include "history/HistoryStore.h"
#include "qtcore/QtLocalizer.h"

namespace {

using namespace lunvik;

class NoFileManager final : public FileManager {
 public:
  void showFile(const std::string&, Done) override {}
};

// Notes the first paint of the table that shows rows.
class FirstRows final : public QObject {
 public:
  explicit FirstRows(const HistoryTableModel& model) : model_(model) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && model_.rowCount() > 0) shown = true;
    return QObject::eventFilter(watched, event);
  }
  bool shown = false;

 private:
  const HistoryTableModel& model_;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
  constexpr double kTargetSeconds = 0.25;
  const QtLocalizer localizer;
  QTemporaryDir dir;
  HistoryOptions options;
  options.path = dir.filePath(QStringLiteral("history.sqlite3")).toStdString();
  options.retentionDays = 0;
  HistoryStore store(options);
  if (!testing::fillHistory(store.path(), rows, 1800000000)) {
    std::fprintf(stderr, "bench: the history could not be filled\n");
    return 2;
  }
  NoFileManager files;
  std::vector<double> seconds;
  for (int r = 0; r < repeats; ++r) {
    QElapsedTimer timer;
    timer.start();
    HistoryWindow window(store, localizer, files);
    window.window();
    FirstRows first(*window.model());
    window.window()->findChild<QTableView*>(QStringLiteral("historyTable"))->viewport()->installEventFilter(&first);
    window.showWindow();
    while (!first.shown) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    seconds.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e9);
  }
  std::sort(seconds.begin(), seconds.end());
  const double median = seconds[seconds.size() / 2];
  std::printf("History window, first rows shown of %d (median of %d runs)\n  %.3f s (target at most %.2f s): %s\n",
              rows, repeats, median, kTargetSeconds, median <= kTargetSeconds ? "met" : "MISSED");
  return median <= kTargetSeconds ? 0 : 1;
}
