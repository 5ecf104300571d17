/*
 * Presents the download history as a table, read page by page on a thread of its own so that the
 * window does not wait for the store. reload and fetchMore both go through read, which queues a
 * query to the reader thread; the page comes back to received on the model's thread, and only
 * there do the rows change. A new sort order or filter starts again from the first page. A
 * generation number tells answers to the current query from those to an older one.
 */
#include "app/HistoryTableModel.h"

#include <utility>

#include <QDateTime>
#include <QDir>
#include <QLocale>

#include "common/ILocalizer.h"
#include "qtcore/QtText.h"

namespace lunvik {

namespace {

HistoryQuery::Column storeColumn(int column) {
  switch (column) {
    case HistoryTableModel::kRecorder:
      return HistoryQuery::Column::Recorder;
    case HistoryTableModel::kDictation:
      return HistoryQuery::Column::Dictation;
    case HistoryTableModel::kKeyword1:
      return HistoryQuery::Column::Keyword1;
    case HistoryTableModel::kSize:
      return HistoryQuery::Column::Size;
    case HistoryTableModel::kOutcome:
      return HistoryQuery::Column::Outcome;
    case HistoryTableModel::kCopyPath:
      return HistoryQuery::Column::CopyPath;
    default:
      return HistoryQuery::Column::When;
  }
}

const char* headingKey(int column) {
  switch (column) {
    case HistoryTableModel::kRecorder:
      return "HISTORY_WINDOW_COLUMN_RECORDER";
    case HistoryTableModel::kDictation:
      return "HISTORY_WINDOW_COLUMN_DICTATION";
    case HistoryTableModel::kKeyword1:
      return "HISTORY_WINDOW_COLUMN_KEYWORD1";
    case HistoryTableModel::kSize:
      return "HISTORY_WINDOW_COLUMN_SIZE";
    case HistoryTableModel::kOutcome:
      return "HISTORY_WINDOW_COLUMN_OUTCOME";
    case HistoryTableModel::kCopyPath:
      return "HISTORY_WINDOW_COLUMN_WHERE";
    default:
      return "HISTORY_WINDOW_COLUMN_WHEN";
  }
}

}  // namespace

HistoryTableModel::HistoryTableModel(HistoryStore& store, const ILocalizer& localizer, QObject* parent)
    : QAbstractTableModel(parent), store_(store), localizer_(localizer), readerContext_(std::make_unique<QObject>()) {
  query_.limit = kPageRows;
  reader_.setObjectName(QStringLiteral("HistoryReader"));
  // The object has no parent, as moveToThread requires. Calls queued to it run on the reader
  // thread, which is its only use.
  readerContext_->moveToThread(&reader_);
  reader_.start();
  reload();
}

// Reads still queued find a generation that is not theirs and return at once. One already under
// way uses the store and this model, so the thread must have ended before the members go.
HistoryTableModel::~HistoryTableModel() {
  latest_->store(0);
  reader_.quit();
  reader_.wait();
}

int HistoryTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int HistoryTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QString HistoryTableModel::outcomeText(const Row& row) const {
  switch (row.outcome) {
    case HistoryOutcome::Copied:
      return qText(localizer_.text("HISTORY_WINDOW_OUTCOME_COPIED"));
    case HistoryOutcome::Renamed:
      return qText(localizer_.text("HISTORY_WINDOW_OUTCOME_RENAMED"));
    case HistoryOutcome::Duplicate:
      return qText(localizer_.text("HISTORY_WINDOW_OUTCOME_DUPLICATE"));
    case HistoryOutcome::Skipped:
      return qText(localizer_.text("HISTORY_WINDOW_OUTCOME_SKIPPED"));
    // Handled below the switch, where the text depends on whether a cause is known.
    case HistoryOutcome::Failed:
      break;
  }
  if (row.cause.isEmpty()) return qText(localizer_.text("HISTORY_WINDOW_OUTCOME_FAILED"));
  return qText(fillPlaceholders(localizer_.text("HISTORY_WINDOW_OUTCOME_FAILED_@"), {row.cause.toStdString()}));
}

QVariant HistoryTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
  const Row& row = rows_[static_cast<std::size_t>(index.row())];
  if (role == Qt::TextAlignmentRole) {
    return index.column() == kSize ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
  }
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  switch (index.column()) {
    case kWhen: {
      const QDateTime at = QDateTime::fromSecsSinceEpoch(row.atUnix);
      return QLocale().toString(at, role == Qt::ToolTipRole ? QLocale::LongFormat : QLocale::ShortFormat);
    }
    case kRecorder:
      return row.recorder;
    case kDictation:
      return row.dictation;
    case kKeyword1:
      return row.keyword1;
    case kSize:
      // The cell shows a rounded size and the tooltip the exact one: 1500000 bytes appear as 1.5
      // MB, with the full number in the tooltip.
      if (role == Qt::ToolTipRole) return QLocale().toString(static_cast<qlonglong>(row.size));
      return QLocale().formattedDataSize(row.size, 1, QLocale::DataSizeSIFormat);
    case kOutcome:
      return outcomeText(row);
    case kCopyPath:
      return QDir::toNativeSeparators(qText(row.copyPath));
    default:
      return {};
  }
}

QVariant HistoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) return {};
  // The header view asks for this role to learn which order the first click on a column should
  // sort in.
  if (role == Qt::InitialSortOrderRole) return static_cast<int>(initialOrder(section));
  if (role != Qt::DisplayRole) return {};
  return qText(localizer_.text(headingKey(section)));
}

// Queues the read of one page. A first page takes a new generation, which makes every read before
// it obsolete; a later page keeps the generation and continues after the last row held.
void HistoryTableModel::read(bool first) {
  if (first) latest_->store(++generation_);
  reading_ = true;
  // A copy goes to the reader thread, so a sort or filter changed meanwhile does not touch a query
  // in progress.
  HistoryQuery query = query_;
  query.after = first ? std::nullopt : last_;
  const std::uint64_t generation = generation_;
  QMetaObject::invokeMethod(
      readerContext_.get(),
      [this, query = std::move(query), generation, first, latest = latest_] {
        // A search typed on makes the reads for its first letters useless.
        if (latest->load() != generation) return;
        auto page = std::make_shared<Page>();
        page->generation = generation;
        page->first = first;
        // Counted with the first page only, as the pages that follow belong to the same query.
        if (first) page->matching = store_.count(query);
        page->rows = store_.query(query);
        // The model waits for this thread before it goes, and a call queued to it goes with it.
        QMetaObject::invokeMethod(
            this, [this, page] { received(*page); }, Qt::QueuedConnection);
      },
      Qt::QueuedConnection);
}

void HistoryTableModel::received(const Page& page) {
  // The answer to an older query. reading_ stays set, because the read that replaced it is still
  // on its way.
  if (page.generation != generation_) return;
  reading_ = false;
  // A short page is the last.
  allRead_ = page.rows.size() < static_cast<std::size_t>(kPageRows);
  if (page.first) {
    beginResetModel();
    rows_.clear();
    // append leaves last_ alone for an empty page, so the position in the old result has to be
    // dropped here.
    last_.reset();
    matching_ = page.matching;
    append(page.rows);
    endResetModel();
    return;
  }
  // When the matches fill their last page exactly, one more read comes back empty. beginInsertRows
  // cannot describe an empty range, so nothing is announced.
  if (page.rows.empty()) return;
  const int first = static_cast<int>(rows_.size());
  // The range includes both ends: 50 rows added to 200 are announced as 200 to 249.
  beginInsertRows({}, first, first + static_cast<int>(page.rows.size()) - 1);
  append(page.rows);
  endInsertRows();
}

void HistoryTableModel::append(const std::vector<HistoryRecord>& rows) {
  if (rows.empty()) return;
  for (const HistoryRecord& record : rows) {
    rows_.push_back(Row{record.id, record.atUnix, record.size, record.outcome, qText(record.recorder.name),
                        qText(record.dictationPath), qText(record.keywords[0]), qText(record.cause), record.copyPath});
  }
  // The whole record is kept, as the position after which the next page begins.
  last_ = rows.back();
}

// While a read is under way this says no, which keeps the view from asking for the same page
// twice.
bool HistoryTableModel::canFetchMore(const QModelIndex& parent) const {
  return !parent.isValid() && !allRead_ && !reading_;
}

void HistoryTableModel::fetchMore(const QModelIndex& parent) {
  if (canFetchMore(parent)) read(false);
}

// The old rows stay visible until the new first page arrives and replaces them in one reset.
void HistoryTableModel::reload() { read(true); }

Qt::SortOrder HistoryTableModel::initialOrder(int column) {
  return column == kWhen || column == kSize ? Qt::DescendingOrder : Qt::AscendingOrder;
}

// An unknown column or the order already in use is ignored, which saves a needless read.
void HistoryTableModel::sort(int column, Qt::SortOrder order) {
  if (column < 0 || column >= kColumnCount || (column == sortColumn_ && order == sortOrder())) return;
  sortColumn_ = column;
  query_.sortBy = storeColumn(column);
  query_.descending = order == Qt::DescendingOrder;
  reload();
}

// Compares the trimmed text, so typing a space at the end starts no read. Returns whether one was
// started.
bool HistoryTableModel::setFilterText(const QString& text) {
  const std::string wanted = text.trimmed().toStdString();
  if (wanted == query_.text) return false;
  query_.text = wanted;
  reload();
  return true;
}

std::string HistoryTableModel::copyPath(int row) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
  return rows_[static_cast<std::size_t>(row)].copyPath;
}

// Returns 0 for a row outside the table, as copyPath returns an empty path.
std::int64_t HistoryTableModel::rowId(int row) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return 0;
  return rows_[static_cast<std::size_t>(row)].id;
}

}  // namespace lunvik
