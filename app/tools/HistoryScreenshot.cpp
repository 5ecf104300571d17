// Renders the History window over a history of made-up downloads into a PNG, for the documentation.
// Run: lunvik_history_screenshot OUTPUT.png [SEARCH] (on the offscreen platform, or under Xvfb). The history is made
// in a temporary folder; a search is typed into the search field, to show what it finds.

#include <cstdio>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>
#include <QThread>

#include "app/FileManager.h"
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

std::vector<HistoryRecord> madeUpDownloads(std::int64_t now) {
  struct Recorder {
    const char* name;
    const char* serial;
    const char* author;
  };
  const Recorder recorders[] = {{"DS-9500 Dr. Weber", "A4F0021", "WEBER"},
                                {"DS-2700 Reception", "B7C3310", "FRONTDESK"},
                                {"DPM 8000 Dr. Lang", "C1D9043", "LANG"}};
  const char* types[] = {"Letter", "Report", "Memo"};
  std::vector<HistoryRecord> rows;
  for (int i = 0; i < 60; ++i) {
    const Recorder& recorder = recorders[i % 3];
    HistoryRecord row;
    row.atUnix = now - (59 - i) * 1260;
    row.recorder = RecorderIdentity{"/media/alex/REC", "docked", recorder.name, recorder.serial, "/media/alex/REC"};
    char name[48];
    std::snprintf(name, sizeof name, "DSS_FLD%c/%s%04d.DS2", 'A' + i % 3, recorder.author, 120 + i);
    row.dictationPath = name;
    row.size = 180000 + (i * 7919) % 2400000;
    row.headerKind = "DS2";
    row.keywords = {recorder.author, types[i % 3], "", "", ""};
    row.outcome = i % 17 == 5   ? HistoryOutcome::Failed
                  : i % 11 == 3 ? HistoryOutcome::Duplicate
                  : i % 13 == 7 ? HistoryOutcome::Renamed
                                : HistoryOutcome::Copied;
    if (row.outcome == HistoryOutcome::Failed) {
      row.cause = i % 2 == 0 ? "The disk is full." : "The recorder was removed.";
    } else {
      const std::string file = std::string(name).substr(std::string(name).find('/') + 1);
      row.copyPath = "/home/alex/Dictations/" + std::string(recorder.author) + "/" +
                     (row.outcome == HistoryOutcome::Renamed ? file.substr(0, file.size() - 4) + "-1.DS2" : file);
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QtLocalizer localizer;
  QTemporaryDir dir;
  HistoryOptions options;
  options.path = dir.filePath(QStringLiteral("history.sqlite3")).toStdString();
  options.retentionDays = 0;
  HistoryStore store(options);
  store.record(madeUpDownloads(1797500000));
  NoFileManager files;
  HistoryWindow history(store, localizer, files);
  history.setFilterDelay(std::chrono::milliseconds(0));
  history.showWindow();
  history.window()->resize(1080, 560);
  if (argc > 2) history.window()->findChild<QLineEdit*>(QStringLiteral("searchField"))->setText(argv[2]);
  // The rows come from the reader thread, the window manager maps the window in its own time.
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 1200 || history.model()->reading()) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(20);
  }
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("history.png");
  return history.window()->grab().save(out) ? 0 : 1;
}
