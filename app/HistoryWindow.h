#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include <QObject>
#include <QString>
#include <QTimer>

class QDialog;
class QEvent;

namespace Ui {
class HistoryWindow;
}

namespace lunvik {

class FileManager;
class HistoryStore;
class HistoryTableModel;
class ILocalizer;

// The download history's window: a table of every file a job decided on, newest first, that a search field
// filters as the user types and any column sorts; a double click, Enter or "Show in Folder" shows a row's copy in
// the file manager. Loaded from its Designer file on first access. Main thread only.
class HistoryWindow : public QObject {
 public:
  // How long the search waits for the next key before it reads the history again.
  static constexpr std::chrono::milliseconds kFilterDelay{150};
  // How often the shown window looks for downloads made since it read the history.
  static constexpr std::chrono::milliseconds kNewRowsInterval{2000};

  HistoryWindow(HistoryStore& store, const ILocalizer& localizer, FileManager& fileManager, QObject* parent = nullptr);
  ~HistoryWindow() override;
  HistoryWindow(const HistoryWindow&) = delete;
  HistoryWindow& operator=(const HistoryWindow&) = delete;

  static QString windowNibName() { return QStringLiteral("HistoryWindow"); }

  QDialog* window();
  bool isWindowLoaded() const { return window_ != nullptr; }
  // Reads the history again and puts the window in front of all others.
  void showWindow();
  // Shows the copy of the table's current row in the file manager, or says why there is none.
  void showCurrentCopy();
  // Reads the history again from the top, keeping the current row where it is still among the first rows.
  void refresh();
  // What the shown window does every kNewRowsInterval: downloads made since it read the history are shown at once
  // while the table is scrolled to its top, else announced, so that the rows do not move under the user.
  void checkForNewRows();
  HistoryTableModel* model() const { return model_; }
  // Tests filter at once.
  void setFilterDelay(std::chrono::milliseconds delay) { filterTimer_.setInterval(delay); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void windowDidLoad();
  void applyFilter();
  // After the rows were read again from the first page.
  void showReadRows();
  void sortFromControls();
  void showSortInControls(int column, Qt::SortOrder order);
  void fitColumns();
  void updateStatus();
  void updateShowButton();
  void focusTable();
  std::int64_t allRows();

  HistoryStore& store_;
  const ILocalizer& localizer_;
  FileManager& fileManager_;
  std::unique_ptr<Ui::HistoryWindow> ui_;
  QDialog* window_ = nullptr;  // owned; deleted with the controller
  HistoryTableModel* model_ = nullptr;
  QTimer filterTimer_;
  QTimer newRowsTimer_;
  std::int64_t knownRows_ = 0;
  bool newRows_ = false;
  bool sized_ = false;
  bool columnsFitted_ = false;
  // The row to be the current one again once the rows are read anew; 0: none.
  std::int64_t reselect_ = 0;
  // What the window last told of showing a copy; cleared as the rows are read again.
  QString message_;
};

}  // namespace lunvik
