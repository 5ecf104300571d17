/*
 * Turns history rows into menu entries. Rows with the outcomes Copied and Renamed are queried
 * separately, merged, sorted and cut to the count, and each one left becomes an action whose click
 * hands the copy's path to the caller's callback. Nothing is kept between calls, so a fill always
 * reads the store afresh.
 */
#include "app/RecentDownloadsMenu.h"

#include <algorithm>

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QString>

#include "common/ILocalizer.h"
#include "history/HistoryStore.h"

namespace lunvik {

std::vector<HistoryRecord> recentDownloads(HistoryStore& store, std::size_t count) {
  std::vector<HistoryRecord> rows;
  for (const HistoryOutcome outcome : {HistoryOutcome::Copied, HistoryOutcome::Renamed}) {
    HistoryQuery query;
    query.outcome = outcome;
    // Either outcome alone may have to supply the whole result, so both queries get the full
    // count.
    query.limit = static_cast<std::int64_t>(count);
    for (HistoryRecord& row : store.query(query)) rows.push_back(std::move(row));
  }
  // Newest first, as each query gave them; rows of one second in the order they were written.
  std::sort(rows.begin(), rows.end(), [](const HistoryRecord& a, const HistoryRecord& b) {
    // The id settles ties, as std::sort is not stable: at the same second the higher id comes
    // first.
    return a.atUnix != b.atUnix ? a.atUnix > b.atUnix : a.id > b.id;
  });
  // Must follow the sort: with a count of 10, 7 copied and 6 renamed rows make 13, and the three
  // oldest are dropped.
  if (rows.size() > count) rows.resize(count);
  return rows;
}

void fillRecentDownloads(QMenu& menu, HistoryStore& store, const ILocalizer& localizer,
                         const std::function<void(const std::string& copyPath)>& show) {
  menu.clear();
  menu.setToolTipsVisible(true);
  const std::vector<HistoryRecord> rows = recentDownloads(store);
  if (rows.empty()) {
    menu.addAction(QString::fromStdString(localizer.text("MENU_RECENT_DOWNLOADS_NONE")))->setEnabled(false);
    return;
  }
  for (const HistoryRecord& row : rows) {
    const QString path = QString::fromStdString(row.copyPath);
    const QString when = QLocale().toString(QDateTime::fromSecsSinceEpoch(row.atUnix), QLocale::ShortFormat);
    QString text = QString::fromStdString(fillPlaceholders(
        localizer.text("MENU_RECENT_DOWNLOAD_@_@"), {QFileInfo(path).fileName().toStdString(), when.toStdString()}));
    // A file name's "&" is no shortcut.
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* item = menu.addAction(text);
    item->setToolTip(QDir::toNativeSeparators(path));
    // The path is captured by value because rows is gone by the time of a click.
    QObject::connect(item, &QAction::triggered, &menu, [show, copy = row.copyPath] { show(copy); });
  }
}

}  // namespace lunvik
