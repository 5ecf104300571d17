// The History window and its table over a real store in a temporary folder, on the offscreen platform: rows read a
// page at a time as the view scrolls, sorted and filtered by the store, and the window driven from the keyboard
// alone.

#include "app/HistoryWindow.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "HistoryRows.h"
#include "app/FileManager.h"
#include "app/HistoryTableModel.h"
#include "history/HistoryStore.h"
#include "qtcore/QtLocalizer.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

using testing::TempDir;

// A fixed moment for the store's clock and the rows' times, so results do not depend on the day
// the tests run.
constexpr std::int64_t kNow = 1800000000;

// Has entries only for texts whose arguments or wording the tests look at. The others come back as
// their key, which is why some tests expect a status such as "HISTORY_WINDOW_NO_COPY".
class Texts final : public ILocalizer {
 public:
  std::string text(std::string_view key) const override {
    static const std::map<std::string_view, std::string> texts{
        {"HISTORY_WINDOW_OUTCOME_FAILED_@", "Failed: %1"},
        {"HISTORY_WINDOW_OUTCOME_COPIED", "Copied"},
        {"HISTORY_WINDOW_FILES_@d", "%1 files"},
        {"HISTORY_WINDOW_MATCHING_@d", "%1 match"},
        {"HISTORY_WINDOW_COPY_GONE_@", "gone, showing %1"},
    };
    const auto it = texts.find(key);
    return it != texts.end() ? it->second : std::string(key);
  }
};

// Records what it was asked to show; answers as told.
class RecordingFileManager final : public FileManager {
 public:
  // Calls back before it returns, so a test can check the window's status text right after the
  // click or key that asked for the file.
  void showFile(const std::string& path, Done done) override {
    shown.push_back(path);
    if (done) done(answer);
  }
  std::vector<std::string> shown;
  Shown answer = Shown::kSelected;
};

// Waits for the reader thread's rows to come in, without polling: its answer is an event that wakes the loop.
bool waitUntilRead(const HistoryTableModel& model) {
  QElapsedTimer waited;
  waited.start();
  // WaitForMoreEvents sleeps until some event comes. This timer supplies one every 100 ms, so the
  // ten second limit is checked even when the reader never answers.
  QTimer wake;
  wake.start(100);
  while (model.reading()) {
    if (waited.hasExpired(10000)) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

// The clock is pinned to kNow. With retentionDays at 0 the large history below keeps all its rows,
// though the oldest lies 99999 minutes, some 69 days, before that moment.
HistoryOptions optionsAt(const std::string& path) {
  HistoryOptions options;
  options.path = path;
  options.retentionDays = 0;
  options.now = [] { return kNow; };
  return options;
}

// Makes row i the same way each time, so tests can work out what to expect. A higher i is newer,
// and the names run from F100 with three digits, so they sort as text in the same order as by
// number.
HistoryRecord row(int i, HistoryOutcome outcome, const std::string& copy = {}) {
  HistoryRecord row;
  row.atUnix = kNow - 1000 + i;
  row.recorder = RecorderIdentity{"/media/u/REC", "docked", i % 2 == 0 ? "DS-9500" : "DS-2700", "S1", "/media/u/REC"};
  row.dictationPath = "DSS_FLDA/F" + std::to_string(100 + i) + ".DSS";
  // 37 and 100 share no factor, so any 100 rows in succession have different sizes: row 0 has
  // 1000, row 1 has 1037 and row 3 has 1011.
  row.size = 1000 + (i * 37) % 100;
  row.headerKind = "DSS";
  row.keywords = {i % 3 == 0 ? "Smith" : "Jones", "", "", "", ""};
  row.outcome = outcome;
  if (outcome == HistoryOutcome::Failed) row.cause = "The disk is full.";
  // Failed and skipped files have no copy, so a path passed in for them is dropped. For the other
  // outcomes an empty copy means the default path under /home/u/Dict.
  if (outcome != HistoryOutcome::Failed && outcome != HistoryOutcome::Skipped) {
    row.copyPath = copy.empty() ? "/home/u/Dict/" + row.dictationPath : copy;
  }
  return row;
}

// Takes in only the rows the model has read so far. To compare with a whole query, fetch all the
// pages first.
std::vector<std::int64_t> ids(const HistoryTableModel& model) {
  std::vector<std::int64_t> found;
  for (int r = 0; r < model.rowCount(); ++r) found.push_back(model.rowId(r));
  return found;
}

std::vector<std::int64_t> ids(const std::vector<HistoryRecord>& rows) {
  std::vector<std::int64_t> found;
  for (const HistoryRecord& r : rows) found.push_back(r.id);
  return found;
}

TEST(HistoryTableModelTest, AHundredThousandRowsAreReadAPageAtATimeAsTheViewScrolls) {
  TempDir dir;
  HistoryStore store(optionsAt(dir / "history.sqlite3"));
  // The store has to be opened first, as it makes the table these rows are inserted into.
  ASSERT_TRUE(testing::fillHistory(store.path(), 100000, kNow));
  const Texts texts;
  HistoryTableModel model(store, texts);
  QTableView view;
  view.resize(800, 400);
  view.setModel(&model);
  view.show();
  ASSERT_TRUE(waitUntilRead(model));
  // The number of matches is known in full after the first read, while rowCount() is only what has
  // been read.
  EXPECT_EQ(model.matchingRows(), 100000);
  EXPECT_EQ(model.rowCount(), HistoryTableModel::kPageRows);
  // Newest first.
  EXPECT_EQ(model.data(model.index(0, HistoryTableModel::kDictation)).toString(), "DSS_FLDD/D099999.DS2");

  // The view asks for one page at a time as it is scrolled to its end.
  for (int scroll = 1; scroll <= 25; ++scroll) {
    // The view lays its rows out on a timer of its own; a loaded machine may not have run it yet, and a scroll bar
    // that does not know the new rows cannot be moved to their end.
    view.doItemsLayout();
    // Checked before each move: if the bar were already at its end, setting it there again would
    // change nothing and no page would be asked for.
    ASSERT_GT(view.verticalScrollBar()->maximum(), view.verticalScrollBar()->value());
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    ASSERT_TRUE(waitUntilRead(model));
    QApplication::processEvents();
    // Exactly one more page for each scroll, so 26 pages after the 25th. A view that read ahead
    // without being scrolled would fail here.
    ASSERT_EQ(model.rowCount(), (scroll + 1) * HistoryTableModel::kPageRows);
  }
  // The rest as a view would go on asking, without the drawing of each page.
  view.setModel(nullptr);
  // Bounds the loop: if fetchMore() brought no rows while canFetchMore() stayed true, the test
  // would otherwise never end.
  int pages = 0;
  ASSERT_TRUE(waitUntilRead(model));
  while (model.canFetchMore({})) {
    model.fetchMore({});
    ASSERT_TRUE(waitUntilRead(model));
    ASSERT_LT(++pages, 1000);
  }
  EXPECT_EQ(model.rowCount(), 100000);
  const std::vector<std::int64_t> read = ids(model);
  // The set drops repeated ids, so equal sizes mean no row came twice. Together with the count
  // above, each of the 100000 rows was read once, with none lost where two pages meet.
  EXPECT_EQ(std::set<std::int64_t>(read.begin(), read.end()).size(), read.size());
  // The last row is generated row 0, the oldest: its folder letter is A, and as 0 % 20 is 0 it is
  // one of the failed ones.
  EXPECT_EQ(model.data(model.index(99999, HistoryTableModel::kDictation)).toString(), "DSS_FLDA/D000000.DS2");
  EXPECT_EQ(model.data(model.index(99999, HistoryTableModel::kOutcome)).toString(), "Failed: The disk is full.");
}

TEST(HistoryTableModelTest, EveryColumnSortsBothWaysAndTheSearchFiltersThroughTheStore) {
  TempDir dir;
  HistoryStore store(optionsAt(dir / "history.sqlite3"));
  std::vector<HistoryRecord> rows;
  // Failed is tested first, so row 63, divisible by both 9 and 7, is failed and not renamed. That
  // makes 50 failed rows out of 450, the number the search for the cause must find.
  for (int i = 0; i < 450; ++i) {
    rows.push_back(row(i, i % 9 == 0   ? HistoryOutcome::Failed
                          : i % 7 == 0 ? HistoryOutcome::Renamed
                                       : HistoryOutcome::Copied));
  }
  store.record(rows);
  const Texts texts;
  HistoryTableModel model(store, texts);
  ASSERT_TRUE(waitUntilRead(model));
  EXPECT_EQ(model.sortColumn(), HistoryTableModel::kWhen);
  EXPECT_EQ(model.sortOrder(), Qt::DescendingOrder);
  // Reads page after page until nothing is left, since the comparisons below are about the whole
  // result and not its first page.
  const auto readAll = [&model] {
    while (model.canFetchMore({})) {
      model.fetchMore({});
      EXPECT_TRUE(waitUntilRead(model));
    }
  };
  const std::map<int, HistoryQuery::Column> columns{{HistoryTableModel::kWhen, HistoryQuery::Column::When},
                                                    {HistoryTableModel::kRecorder, HistoryQuery::Column::Recorder},
                                                    {HistoryTableModel::kDictation, HistoryQuery::Column::Dictation},
                                                    {HistoryTableModel::kKeyword1, HistoryQuery::Column::Keyword1},
                                                    {HistoryTableModel::kSize, HistoryQuery::Column::Size},
                                                    {HistoryTableModel::kOutcome, HistoryQuery::Column::Outcome},
                                                    {HistoryTableModel::kCopyPath, HistoryQuery::Column::CopyPath}};
  for (const auto& [column, storeColumn] : columns) {
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
      // Gives each pair its own number: ascending is 0 and descending 1, so an odd number in a
      // failure means descending and half of it, rounded down, is the column.
      SCOPED_TRACE(column * 2 + order);
      model.sort(column, order);
      ASSERT_TRUE(waitUntilRead(model));
      // A new sort starts again from one page, even though the round before had read all the rows.
      EXPECT_EQ(model.rowCount(), HistoryTableModel::kPageRows);
      readAll();
      HistoryQuery query;
      query.sortBy = storeColumn;
      query.descending = order == Qt::DescendingOrder;
      // Compared by id against the store's own answer, so rows with equal values, such as the many
      // that share a keyword, must also come in the same order through the pages as in one query.
      EXPECT_EQ(ids(model), ids(store.query(query)));
    }
  }
  EXPECT_EQ(HistoryTableModel::initialOrder(HistoryTableModel::kSize), Qt::DescendingOrder);
  EXPECT_EQ(HistoryTableModel::initialOrder(HistoryTableModel::kRecorder), Qt::AscendingOrder);

  // A search typed on drops the reads of its first letters: only the last one's rows come.
  model.sort(HistoryTableModel::kWhen, Qt::DescendingOrder);
  // True means the filter changed and a new read was begun. The three calls follow each other
  // without a wait, so the earlier reads are overtaken by the last.
  EXPECT_TRUE(model.setFilterText(QStringLiteral("s")));
  EXPECT_TRUE(model.setFilterText(QStringLiteral("smi")));
  EXPECT_TRUE(model.setFilterText(QStringLiteral("  SMITH ")));
  // The same text without the spaces counts as no change, so nothing is read again.
  EXPECT_FALSE(model.setFilterText(QStringLiteral("SMITH")));
  ASSERT_TRUE(waitUntilRead(model));
  readAll();
  // Every third row has the keyword Smith, and 450 / 3 is 150. The search was in capitals, so case
  // does not matter.
  EXPECT_EQ(model.matchingRows(), 150);
  EXPECT_EQ(model.rowCount(), 150);
  for (int r = 0; r < model.rowCount(); ++r) {
    ASSERT_EQ(model.data(model.index(r, HistoryTableModel::kKeyword1)).toString(), "Smith") << r;
  }
  // The cause is searched too, and shown with the outcome.
  model.setFilterText(QStringLiteral("disk is full"));
  ASSERT_TRUE(waitUntilRead(model));
  EXPECT_EQ(model.matchingRows(), 50);
  EXPECT_EQ(model.data(model.index(0, HistoryTableModel::kOutcome)).toString(), "Failed: The disk is full.");
  EXPECT_TRUE(model.copyPath(0).empty());
  model.setFilterText(QStringLiteral("no such text"));
  ASSERT_TRUE(waitUntilRead(model));
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_FALSE(model.canFetchMore({}));
}

// A window over 30 rows whose copies are real files in a temporary folder. Members are built in
// the order they are declared: the folder comes before the store that lives in it, and the window
// comes last, so it is destroyed before the store, texts and file manager it was given.
class HistoryWindowTest : public ::testing::Test {
 protected:
  HistoryWindowTest() : store_(optionsAt(dir_ / "history.sqlite3")) {
    std::vector<HistoryRecord> rows;
    for (int i = 0; i < 30; ++i) {
      // Rows 9, 19 and 29 failed, so F109, F119 and F129 have no copy path in the history. All the
      // others point at a file that exists.
      rows.push_back(row(i, i % 10 == 9 ? HistoryOutcome::Failed : HistoryOutcome::Copied, dir_ / copyName(i)));
      testing::writeFile(dir_ / copyName(i), "dictation");
    }
    store_.record(rows);
  }

  static std::string copyName(int i) { return "F" + std::to_string(100 + i) + ".DSS"; }

  // Left to each test to call. It returns once the first page is in and the events it caused are
  // handled, so rows and status can be checked at once.
  void open() {
    window_.emplace(store_, texts_, files_);
    window_->showWindow();
    ASSERT_TRUE(waitUntilRead(*window_->model()));
    QApplication::processEvents();
  }

  template <typename T>
  T* control(const char* name) {
    // Both the object name and the type have to match, so renaming a control in the window breaks
    // the tests that look for it.
    T* found = window_->window()->findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  // Keys go where the focus is, as a user's do.
  static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Looked up anew for each key and not passed in, so a window that puts the focus in the wrong
    // place makes the test fail.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
  }
  // Empty when nothing has the focus, but also when the widget that has it was given no object
  // name.
  static std::string focusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus == nullptr ? std::string() : focus->objectName().toStdString();
  }

  TempDir dir_;
  HistoryStore store_;
  const Texts texts_;
  RecordingFileManager files_;
  std::optional<HistoryWindow> window_;
};

// Follows one user through search, result, second search and Escape. Each part starts from the
// focus and filter the part before left behind, so the order of the steps matters.
TEST_F(HistoryWindowTest, FromTheKeyboardAloneASearchTypedFiltersAndEnterShowsTheFile) {
  open();
  QDialog* window = window_->window();
  ASSERT_TRUE(window->isVisible());
  // Focus belongs to the active window; without this the focus lookups that follow could come back
  // null.
  QApplication::setActiveWindow(window);
  EXPECT_EQ(focusName(), "searchField");
  EXPECT_EQ(control<QLabel>("statusLabel")->text(), "30 files");

  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("f105"));
  // Filtered as typed: after a pause, without Enter.
  ASSERT_TRUE(QTest::qWaitFor([this] { return window_->model()->filterText() == "f105"; }, 5000));
  ASSERT_TRUE(waitUntilRead(*window_->model()));
  EXPECT_EQ(window_->model()->rowCount(), 1);
  EXPECT_EQ(control<QLabel>("statusLabel")->text(), "1 match");

  // Down goes from the search to its first result, Enter shows it.
  press(Qt::Key_Down);
  EXPECT_EQ(focusName(), "historyTable");
  press(Qt::Key_Return);
  EXPECT_EQ(files_.shown, (std::vector<std::string>{dir_ / "F105.DSS"}));
  EXPECT_TRUE(window->isVisible());

  // Enter in the search filters at once and goes to the first result, whatever the table held before.
  window_->setFilterDelay(std::chrono::hours(1));
  QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(focusName(), "searchField");
  // Replaces the "f105" still in the field: ten rows match below, which they could not if the new
  // letters were added to the old.
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("F12"));
  press(Qt::Key_Enter);
  EXPECT_EQ(focusName(), "historyTable");
  ASSERT_TRUE(waitUntilRead(*window_->model()));
  // F120 to F129. Newest first puts the failed F129 on top, so one step down reaches F128, the
  // first with a copy to show.
  EXPECT_EQ(window_->model()->rowCount(), 10);
  press(Qt::Key_Down);
  press(Qt::Key_Enter);
  EXPECT_EQ(files_.shown.back(), dir_ / "F128.DSS");

  // The first Escape in the search clears it, the next closes the window.
  QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
  press(Qt::Key_Escape);
  EXPECT_TRUE(control<QLineEdit>("searchField")->text().isEmpty());
  ASSERT_TRUE(waitUntilRead(*window_->model()));
  // The delay is still an hour, so clearing with Escape takes effect without waiting for it.
  EXPECT_EQ(window_->model()->rowCount(), 30);
  EXPECT_TRUE(window->isVisible());
  press(Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(HistoryWindowTest, TabGoesThroughTheControlsInTheOrderTheyAreSeen) {
  open();
  QApplication::setActiveWindow(window_->window());
  // A row with a copy, so that Show in Folder takes the focus too.
  control<QTableView>("historyTable")->setCurrentIndex(window_->model()->index(1, 0));
  // The starting point and seven Tabs give eight names, the last of which must be the first again:
  // the round is closed and leaves no control out.
  std::vector<std::string> order{focusName()};
  for (int i = 0; i < 7; ++i) {
    press(Qt::Key_Tab);
    order.push_back(focusName());
  }
  // The empty name is a control without an object name, between Refresh and the search. The table
  // appears once, so Tab leaves it and does not walk through its cells.
  EXPECT_EQ(order, (std::vector<std::string>{"searchField", "sortChoice", "reverseCheck", "historyTable", "showButton",
                                             "refreshButton", "", "searchField"}));
}

TEST_F(HistoryWindowTest, TheSortChoiceAndTheColumnHeadingsAgree) {
  open();
  auto* choice = control<QComboBox>("sortChoice");
  auto* reverse = control<QCheckBox>("reverseCheck");
  QHeaderView* header = control<QTableView>("historyTable")->horizontalHeader();
  // The entries stand in the order of the model's columns, so an index in the choice can be
  // compared with a column number directly.
  EXPECT_EQ(choice->count(), HistoryTableModel::kColumnCount);
  EXPECT_EQ(choice->currentIndex(), HistoryTableModel::kWhen);
  EXPECT_FALSE(reverse->isChecked());

  // Sizes come largest first, and the other way round with the box ticked.
  choice->setCurrentIndex(HistoryTableModel::kSize);
  ASSERT_TRUE(waitUntilRead(*window_->model()));
  EXPECT_EQ(header->sortIndicatorSection(), HistoryTableModel::kSize);
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
  HistoryTableModel& model = *window_->model();
  // Reads the number back from the tool tip, where it is written in the default locale's style;
  // the same locale has to parse it, group separators included.
  const auto size = [&model](int r) {
    return QLocale().toLongLong(model.data(model.index(r, HistoryTableModel::kSize), Qt::ToolTipRole).toString());
  };
  // All 30 sizes differ, from 1000 for F100 to 1099 for F127, so the comparison can be strict.
  EXPECT_GT(size(0), size(29));
  reverse->setChecked(true);
  ASSERT_TRUE(waitUntilRead(model));
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
  EXPECT_LT(size(0), size(29));

  // A click on a heading is shown in the controls.
  const QPoint recorder(header->sectionViewportPosition(HistoryTableModel::kRecorder) + 5, header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, recorder);
  ASSERT_TRUE(waitUntilRead(model));
  EXPECT_EQ(model.sortColumn(), HistoryTableModel::kRecorder);
  EXPECT_EQ(choice->currentIndex(), HistoryTableModel::kRecorder);
  // The box means the other way round from the column's usual order, not descending. For recorders
  // the usual order is ascending, so it is ticked just when the sort is descending.
  EXPECT_EQ(reverse->isChecked(), model.sortOrder() != Qt::AscendingOrder);
}

TEST_F(HistoryWindowTest, AFailedFileHasNoCopyToShowAndAMovedCopyItsFolder) {
  open();
  auto* table = control<QTableView>("historyTable");
  auto* status = control<QLabel>("statusLabel");
  auto* show = control<QPushButton>("showButton");
  HistoryTableModel& model = *window_->model();
  // Newest first: row 0 is F129, which failed.
  table->setCurrentIndex(model.index(0, 0));
  EXPECT_FALSE(show->isEnabled());
  // Called directly because the button is disabled and a click on it would do nothing. The window
  // still has to say why there is nothing to show.
  window_->showCurrentCopy();
  EXPECT_TRUE(files_.shown.empty());
  EXPECT_EQ(status->text(), "HISTORY_WINDOW_NO_COPY");

  table->setCurrentIndex(model.index(1, 0));
  EXPECT_TRUE(show->isEnabled());
  // Only the file goes; the history still has its path. The button therefore stays of use, and
  // what is missing is found out when the copy is asked for.
  ASSERT_TRUE(QFile::remove(QString::fromStdString(dir_ / "F128.DSS")));
  QTest::mouseClick(show, Qt::LeftButton);
  // The file manager is handed the path of the lost file itself and finds the folder on its own;
  // the status names that folder for the user.
  EXPECT_EQ(files_.shown, (std::vector<std::string>{dir_ / "F128.DSS"}));
  EXPECT_EQ(status->text().toStdString(), "gone, showing " + dir_.path());

  // What the desktop could not show is said.
  files_.answer = FileManager::Shown::kNotShown;
  // Row 2 is F127, whose copy is still on disk, so the message below comes from the file manager's
  // answer and not from a missing file.
  table->setCurrentIndex(model.index(2, 0));
  const QPoint at = table->visualRect(model.index(2, 1)).center();
  // A double click as the platform tells it: a click, then a press that is the second of two.
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(files_.shown.back(), dir_ / "F127.DSS");
  EXPECT_EQ(status->text(), "HISTORY_WINDOW_NOT_SHOWN");
}

TEST_F(HistoryWindowTest, NewDownloadsComeInAtTheTopOrAreAnnouncedWhileTheUserHasScrolled) {
  open();
  HistoryTableModel& model = *window_->model();
  auto* table = control<QTableView>("historyTable");
  auto* status = control<QLabel>("statusLabel");
  // Row 500 is stamped kNow - 500, later than the newest of the fixture's rows at kNow - 971, so
  // it belongs at the top.
  store_.record({row(500, HistoryOutcome::Copied)});
  window_->checkForNewRows();
  ASSERT_TRUE(waitUntilRead(model));
  EXPECT_EQ(model.rowCount(), 31);
  EXPECT_EQ(model.data(model.index(0, HistoryTableModel::kDictation)).toString(), "DSS_FLDA/F600.DSS");

  // Scrolled away from the top, the rows stay where they are until Refresh.
  window_->window()->resize(600, 220);
  QApplication::processEvents();
  table->setCurrentIndex(model.index(20, 0));
  table->scrollTo(model.index(30, 0));
  ASSERT_GT(table->verticalScrollBar()->value(), 0);
  store_.record({row(501, HistoryOutcome::Copied)});
  window_->checkForNewRows();
  // No read was begun: the new row is announced in the status only, and the count there stays at
  // 31 though the store holds 32.
  EXPECT_FALSE(model.reading());
  EXPECT_EQ(model.rowCount(), 31);
  EXPECT_EQ(status->text(), "31 files · HISTORY_WINDOW_NEW_DOWNLOADS");
  // Remembered by id, because the refresh puts a row on top and moves this one down by one.
  const std::int64_t current = model.rowId(table->currentIndex().row());
  QApplication::setActiveWindow(window_->window());
  QTest::keyClick(window_->window(), Qt::Key_F5);
  ASSERT_TRUE(waitUntilRead(model));
  QApplication::processEvents();
  EXPECT_EQ(model.rowCount(), 32);
  EXPECT_EQ(status->text(), "32 files");
  // The row the user was on is still the current one.
  EXPECT_EQ(model.rowId(table->currentIndex().row()), current);
}

TEST(HistoryWindowUnavailable, AHistoryThatCannotBeOpenedSaysWhy) {
  TempDir dir;
  // A plain file stands where the folder would have to be, so the history cannot be made there
  // whatever rights the user running the test has.
  testing::writeFile(dir / "lunvik", "a file where the history's folder should be");
  HistoryStore store(optionsAt(dir / "lunvik/history.sqlite3"));
  ASSERT_FALSE(store.available());
  const QtLocalizer english{QLocale(QStringLiteral("en_US"))};
  RecordingFileManager files;
  HistoryWindow window(store, english, files);
  window.showWindow();
  ASSERT_TRUE(waitUntilRead(*window.model()));
  EXPECT_EQ(window.model()->rowCount(), 0);
  const QString status = window.window()->findChild<QLabel*>(QStringLiteral("statusLabel"))->text();
  // The window must show the same sentence the shared function makes from the store's problem, so
  // the test does not depend on its wording.
  EXPECT_EQ(status.toStdString(), historyProblemText(*store.problem(), english));
}

TEST(HistoryWindowLanguages, EveryControlHasAMnemonicOfItsOwnInEveryLanguage) {
  TempDir dir;
  HistoryStore store(optionsAt(dir / "history.sqlite3"));
  RecordingFileManager files;
  // The store is shared and stays empty, while localizer and window are made anew, since the texts
  // are what differs from one round to the next.
  for (const char* locale : {"en_US", "de_DE", "fr_FR", "es_ES", "it_IT", "nl_NL"}) {
    SCOPED_TRACE(locale);
    const QtLocalizer localizer{QLocale(QString::fromLatin1(locale))};
    HistoryWindow history(store, localizer, files);
    QDialog* window = history.window();
    EXPECT_NE(window->windowTitle(), QString());
    std::map<QChar, QString> taken;
    const auto take = [&taken](const QString& text, const QString& name) {
      // Finds the first ampersand with another character after it: in "Re&verse" that is position
      // 2, and the letter taken is v.
      const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
      if (at < 0) {
        ADD_FAILURE() << "no mnemonic: " << name.toStdString() << " " << text.toStdString();
        return;
      }
      // Alt and a letter work the same for either case, so "&S" and "&s" would clash.
      const QChar letter = text.at(at + 1).toLower();
      // emplace() leaves an existing entry alone and reports false, so taken[letter] in the
      // message still names the control that had the letter first.
      EXPECT_TRUE(taken.emplace(letter, name).second)
          << name.toStdString() << " and " << taken[letter].toStdString() << " share " << QString(letter).toStdString();
    };
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
      // Buttons without text cannot carry a mnemonic, such as the one in the corner of a table
      // view.
      if (!button->text().isEmpty()) take(button->text(), button->objectName());
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
      // Only a label with a buddy passes its mnemonic on to a control; the others just show text.
      if (label->buddy() != nullptr) take(label->text(), label->objectName());
    }
    // Guards against a search that finds too few controls and so passes without checking them. A
    // control added to the window with a mnemonic changes this number.
    EXPECT_EQ(taken.size(), 6u);
    // The column headings are the language's own.
    if (QString::fromLatin1(locale).startsWith(QLatin1String("de"))) {
      EXPECT_EQ(history.model()->headerData(HistoryTableModel::kSize, Qt::Horizontal).toString(), "Größe");
    }
  }
}

}  // namespace
}  // namespace lunvik
