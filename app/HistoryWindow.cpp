/*
 * Drives the history window: loads its form on first access and turns typing, sorting, keys and a
 * timer into reads of the table model. The reads end later, in the model's signals: modelReset
 * leads to showReadRows, which restores the current row, while rowsInserted only renews the status
 * line. The table header and the two sort controls mirror each other. knownRows_ holds the row
 * count last seen in the store, against which a new count reveals later downloads. Methods that
 * use ui_ need window() to have run first.
 */
#include "app/HistoryWindow.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTableView>

#include "app/FileManager.h"
#include "app/HistoryTableModel.h"
#include "common/ILocalizer.h"
#include "history/HistoryStore.h"
#include "qtcore/QtText.h"
#include "ui_HistoryWindow.h"

namespace lunvik {

namespace {}  // namespace

HistoryWindow::HistoryWindow(HistoryStore& store, const ILocalizer& localizer, FileManager& fileManager,
                             QObject* parent)
    : QObject(parent), store_(store), localizer_(localizer), fileManager_(fileManager) {
  filterTimer_.setSingleShot(true);
  filterTimer_.setInterval(kFilterDelay);
  connect(&filterTimer_, &QTimer::timeout, this, [this] { applyFilter(); });
  newRowsTimer_.setInterval(kNewRowsInterval);
  connect(&newRowsTimer_, &QTimer::timeout, this, [this] { checkForNewRows(); });
}

// The dialog has no parent to delete it. It goes here with its table, while the model, a child of
// this object, is deleted afterwards by QObject's destructor, so the view does not outlive its
// model.
HistoryWindow::~HistoryWindow() { delete window_; }

QDialog* HistoryWindow::window() {
  if (window_ == nullptr) {
    window_ = new QDialog(nullptr,
                          Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    ui_ = std::make_unique<Ui::HistoryWindow>();
    ui_->setupUi(window_);
    windowDidLoad();
  }
  return window_;
}

void HistoryWindow::windowDidLoad() {
  auto& ui = *ui_;
  window_->setWindowIcon(QIcon(QStringLiteral(":/icons/Lunvik4MAC_menulet_icon_default.png")));
  // Without a platform theme Qt gives Close no mnemonic.
  if (QPushButton* close = ui.buttonBox->button(QDialogButtonBox::Close)) {
    if (!close->text().contains(QLatin1Char('&'))) close->setText(QLatin1Char('&') + close->text());
    // Enter belongs to the table: it shows the copy of the current row.
    close->setAutoDefault(false);
  }

  // Counted before the model starts to read: a download recorded in between makes the next check
  // find another count and read once more, instead of being missed.
  knownRows_ = allRows();
  model_ = new HistoryTableModel(store_, localizer_, this);
  for (int column = 0; column < HistoryTableModel::kColumnCount; ++column) {
    // Added in column order, so an entry's index is its column number, as sortFromControls
    // expects. The signal is connected only further down, because the first entry added already
    // changes the current index.
    ui.sortChoice->addItem(model_->headerData(column, Qt::Horizontal).toString());
  }
  QTableView* table = ui.historyTable;
  table->setModel(model_);
  QHeaderView* header = table->horizontalHeader();
  // Set before sorting is enabled, since setSortingEnabled sorts at once by the indicator. This
  // asks for the order the model starts in, so the first page is not read twice.
  header->setSortIndicator(HistoryTableModel::kWhen, Qt::DescendingOrder);
  table->setSortingEnabled(true);
  // Every row one line high, so that the view never measures the rows it has not shown.
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
  showSortInControls(HistoryTableModel::kWhen, Qt::DescendingOrder);

  connect(header, &QHeaderView::sortIndicatorChanged, this,
          [this](int column, Qt::SortOrder order) { showSortInControls(column, order); });
  connect(ui.sortChoice, &QComboBox::currentIndexChanged, this, [this] { sortFromControls(); });
  connect(ui.reverseCheck, &QCheckBox::toggled, this, [this] { sortFromControls(); });
  // Each change restarts the single-shot timer: with the default 150 ms, keys at 0, 100 and 200 ms
  // lead to one read at 350 ms.
  connect(ui.searchField, &QLineEdit::textChanged, this, [this] { filterTimer_.start(); });
  ui.searchField->installEventFilter(this);
  connect(table, &QTableView::activated, this, [this] { showCurrentCopy(); });
  connect(ui.showButton, &QPushButton::clicked, this, [this] { showCurrentCopy(); });
  connect(ui.refreshButton, &QPushButton::clicked, this, [this] { refresh(); });
  connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { updateShowButton(); });
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { showReadRows(); });
  connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { updateStatus(); });
  auto* find = new QShortcut(QKeySequence::Find, window_);
  connect(find, &QShortcut::activated, this, [this] {
    ui_->searchField->setFocus(Qt::ShortcutFocusReason);
    ui_->searchField->selectAll();
  });
  auto* reload = new QShortcut(QKeySequence::Refresh, window_);
  connect(reload, &QShortcut::activated, this, [this] { refresh(); });
  connect(window_, &QDialog::finished, this, [this] { newRowsTimer_.stop(); });

  updateStatus();
  updateShowButton();
}

void HistoryWindow::showWindow() {
  // A window just loaded has just read the history.
  const bool loaded = isWindowLoaded();
  QDialog* w = window();
  if (!w->isVisible()) {
    if (loaded) refresh();
    // Sized once, when first shown: a size the user gave it afterwards is kept.
    if (!sized_) {
      if (const QScreen* screen = w->screen()) {
        const QRect available = screen->availableGeometry();
        w->resize(std::min(1100, available.width() - 48), std::min(640, available.height() - 96));
        w->move(available.center() - QPoint(w->width() / 2, w->height() / 2));
      }
      sized_ = true;
    }
  }
  newRowsTimer_.start();
  w->show();
  w->raise();
  w->activateWindow();
  ui_->searchField->setFocus(Qt::ActiveWindowFocusReason);
}

void HistoryWindow::fitColumns() {
  QTableView* table = ui_->historyTable;
  // Measured on the rows read so far, and kept within a share of the window so that every column stays in view.
  table->resizeColumnsToContents();
  const int widest = std::max(window_->width() / 4, 120);
  // The last column is left at its measured width. In a window 1100 wide the limit is 275: a
  // column measured at 100 becomes 112, one at 300 is cut to 275.
  for (int column = 0; column < HistoryTableModel::kColumnCount - 1; ++column) {
    table->setColumnWidth(column, std::min(table->columnWidth(column) + 12, widest));
  }
}

void HistoryWindow::applyFilter() {
  filterTimer_.stop();
  message_.clear();
  model_->setFilterText(ui_->searchField->text());
}

// The check box means the reverse of the column's own first order, not descending: sizes start
// with the largest, so checking it there gives ascending. sortByColumn moves the header's
// indicator, whose signal comes back through showSortInControls.
void HistoryWindow::sortFromControls() {
  const int column = ui_->sortChoice->currentIndex();
  const Qt::SortOrder initial = HistoryTableModel::initialOrder(column);
  const Qt::SortOrder reversed = initial == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
  ui_->historyTable->sortByColumn(column, ui_->reverseCheck->isChecked() ? reversed : initial);
}

// The inverse of sortFromControls. Both controls are blocked meanwhile, or setting the first would
// sort again with the check box still in its old state.
void HistoryWindow::showSortInControls(int column, Qt::SortOrder order) {
  const QSignalBlocker blockChoice(ui_->sortChoice);
  const QSignalBlocker blockCheck(ui_->reverseCheck);
  ui_->sortChoice->setCurrentIndex(column);
  ui_->reverseCheck->setChecked(order != HistoryTableModel::initialOrder(column));
}

std::int64_t HistoryWindow::allRows() { return store_.count(HistoryQuery{}); }

void HistoryWindow::refresh() {
  if (model_ == nullptr) return;
  filterTimer_.stop();
  // Remembered by id, since the row number may belong to another download once newer rows stand
  // above it.
  reselect_ = model_->rowId(ui_->historyTable->currentIndex().row());
  message_.clear();
  newRows_ = false;
  knownRows_ = allRows();
  // setFilterText reads again only when the text differs, and says so; otherwise reload does it,
  // so there is one read either way. Text still waiting for the timer is taken up too.
  if (!model_->setFilterText(ui_->searchField->text())) model_->reload();
}

void HistoryWindow::showReadRows() {
  QTableView* table = ui_->historyTable;
  int current = -1;
  for (int row = 0; reselect_ != 0 && row < model_->rowCount(); ++row) {
    if (model_->rowId(row) == reselect_) {
      current = row;
      break;
    }
  }
  reselect_ = 0;
  // A table in use always has a current row, so that Enter and the arrows act at once.
  if (current < 0 && table->hasFocus() && model_->rowCount() > 0) current = 0;
  if (current >= 0) table->setCurrentIndex(model_->index(current, 0));
  // Fitted to the first rows read, once: widths the user gave the columns afterwards are kept.
  if (!columnsFitted_ && model_->rowCount() > 0) {
    fitColumns();
    columnsFitted_ = true;
  }
  updateStatus();
  // A reset clears the current index without a currentRowChanged signal, so the button has to be
  // renewed here.
  updateShowButton();
}

void HistoryWindow::checkForNewRows() {
  if (model_ == nullptr) return;
  const std::int64_t rows = allRows();
  if (rows == knownRows_) return;
  // With 500 rows known and 503 in the store, a table at its top is read again and refresh takes
  // over the count. Scrolled down, 503 is stored below, so later checks stay quiet until the count
  // changes again.
  if (ui_->historyTable->verticalScrollBar()->value() == 0) {
    refresh();
    return;
  }
  knownRows_ = rows;
  newRows_ = true;
  updateStatus();
}

void HistoryWindow::updateStatus() {
  QString text;
  if (!store_.available()) {
    const std::optional<HistoryProblem> problem = store_.problem();
    text = qText(problem ? historyProblemText(*problem, localizer_) : localizer_.text("HISTORY_WINDOW_UNAVAILABLE"));
  } else {
    const std::int64_t rows = model_->matchingRows();
    const char* key = model_->filterText().isEmpty() ? "HISTORY_WINDOW_FILES_@d" : "HISTORY_WINDOW_MATCHING_@d";
    text = qText(countText(localizer_, key, rows));
    if (newRows_) text += QStringLiteral(" · ") + qText(localizer_.text("HISTORY_WINDOW_NEW_DOWNLOADS"));
  }
  if (!message_.isEmpty()) text = message_;
  ui_->statusLabel->setText(text);
}

void HistoryWindow::updateShowButton() {
  ui_->showButton->setEnabled(!model_->copyPath(ui_->historyTable->currentIndex().row()).empty());
}

void HistoryWindow::showCurrentCopy() {
  const int row = ui_->historyTable->currentIndex().row();
  if (row < 0) return;
  const std::string copy = model_->copyPath(row);
  if (copy.empty()) {
    message_ = qText(localizer_.text("HISTORY_WINDOW_NO_COPY"));
    updateStatus();
    return;
  }
  const QFileInfo file(QString::fromStdString(copy));
  // exists() follows a link, so a link whose target is missing is tested separately: the link
  // itself can still be shown. The text names the folder, not the file.
  message_ = file.exists() || file.isSymLink()
                 ? QString()
                 : qText(fillPlaceholders(localizer_.text("HISTORY_WINDOW_COPY_GONE_@"),
                                          {QDir::toNativeSeparators(file.absolutePath()).toStdString()}));
  updateStatus();
  QPointer<HistoryWindow> self(this);
  // Asked for even when the file is gone. The answer may come after this object is deleted, which
  // the QPointer detects; only kNotShown replaces the message set above.
  fileManager_.showFile(copy, [self](FileManager::Shown shown) {
    if (!self || shown != FileManager::Shown::kNotShown) return;
    self->message_ = qText(self->localizer_.text("HISTORY_WINDOW_NOT_SHOWN"));
    self->updateStatus();
  });
}

void HistoryWindow::focusTable() {
  // Enter right after typing does not wait for the timer. Where this starts a read, showReadRows
  // can pick the first row later, as the table then has the focus.
  applyFilter();
  QTableView* table = ui_->historyTable;
  table->setFocus(Qt::TabFocusReason);
  if (!table->currentIndex().isValid() && model_->rowCount() > 0) table->setCurrentIndex(model_->index(0, 0));
}

// Returning true keeps the key from the field and the dialog. Escape in an empty field goes on to
// the dialog, which closes.
bool HistoryWindow::eventFilter(QObject* watched, QEvent* event) {
  if (ui_ && watched == ui_->searchField && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      // From the search to its results, as in a file manager's search.
      case Qt::Key_Down:
      case Qt::Key_Return:
      case Qt::Key_Enter:
        focusTable();
        return true;
      case Qt::Key_Escape:
        // The first Escape clears the search, the next closes the window.
        if (ui_->searchField->text().isEmpty()) break;
        ui_->searchField->clear();
        // clear() has just started the timer through textChanged; this applies the empty filter at
        // once and stops it.
        applyFilter();
        return true;
      default:
        break;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace lunvik
