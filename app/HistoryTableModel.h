#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractTableModel>
#include <QObject>
#include <QString>
#include <QThread>

#include "common/IDownloadHistory.h"
#include "history/HistoryStore.h"

namespace lunvik {

class ILocalizer;

// The download history as a table, newest first. The store sorts and filters; the table holds only the rows read so
// far, a page at a time as the view scrolls down (canFetchMore, fetchMore), so that a history of years opens at once.
// The store is read on a thread of the model's own, so that a search through a large history never stops the
// window: the rows shown stay until the new ones have come (modelReset, rowsInserted). Main thread only.
class HistoryTableModel final : public QAbstractTableModel {
 public:
  enum Column : int { kWhen, kRecorder, kDictation, kKeyword1, kSize, kOutcome, kCopyPath, kColumnCount };
  static constexpr int kPageRows = 200;

  // Starts reading the first page.
  HistoryTableModel(HistoryStore& store, const ILocalizer& localizer, QObject* parent = nullptr);
  ~HistoryTableModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;
  // The order a column is sorted in first: the newest and the largest first, texts from A.
  static Qt::SortOrder initialOrder(int column);
  // Reads the rows again in this order, from the first page; the order they are in already changes nothing.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  // Only the rows whose recorder, dictation, keywords, copy or cause hold the text (any case); empty: all. Reads the
  // rows again from the first page; the same text again changes nothing. Whether the rows were read again.
  bool setFilterText(const QString& text);
  QString filterText() const { return QString::fromStdString(query_.text); }
  // Reads the rows again from the first page, as after new downloads.
  void reload();
  // Whether rows asked for have not come yet.
  bool reading() const { return reading_; }
  // How many rows the filter selected when the rows shown were read from the first page.
  std::int64_t matchingRows() const { return matching_; }
  int sortColumn() const { return sortColumn_; }
  Qt::SortOrder sortOrder() const { return query_.descending ? Qt::DescendingOrder : Qt::AscendingOrder; }
  // Where the row's copy went, or the copy found already there; empty when there is none.
  std::string copyPath(int row) const;
  std::int64_t rowId(int row) const;

 private:
  // What the table shows of a row.
  struct Row {
    std::int64_t id = 0;
    std::int64_t atUnix = 0;
    std::int64_t size = 0;
    HistoryOutcome outcome = HistoryOutcome::Failed;
    QString recorder;
    QString dictation;
    QString keyword1;
    QString cause;
    std::string copyPath;
  };

  // What a read brings back.
  struct Page {
    std::uint64_t generation = 0;
    bool first = false;
    std::int64_t matching = 0;
    std::vector<HistoryRecord> rows;
  };

  // Reads the first page, or the page after the last row read, on the reader thread.
  void read(bool first);
  void received(const Page& page);
  void append(const std::vector<HistoryRecord>& rows);
  QString outcomeText(const Row& row) const;

  HistoryStore& store_;
  const ILocalizer& localizer_;
  HistoryQuery query_;
  int sortColumn_ = kWhen;
  std::vector<Row> rows_;
  // The last row read: the next page starts after it.
  std::optional<HistoryRecord> last_;
  bool allRead_ = false;
  bool reading_ = false;
  std::int64_t matching_ = 0;
  // Counts the reads from the first page: pages of an earlier one are dropped, on either thread.
  std::uint64_t generation_ = 0;
  std::shared_ptr<std::atomic<std::uint64_t>> latest_ = std::make_shared<std::atomic<std::uint64_t>>(0);
  QThread reader_;
  std::unique_ptr<QObject> readerContext_;
};

}  // namespace lunvik
