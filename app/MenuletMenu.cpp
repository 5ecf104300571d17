/*
 * Builds the status menu from a localizer and a set of callbacks. Item texts come from the
 * localizer by key, while fixed object names let other code find an item in any language. Each
 * callback is moved into its item's connection, so the menu carries all it needs to run them.
 */
#include "app/MenuletMenu.h"

#include <QAction>
#include <QMenu>
#include <QString>

#include "common/ILocalizer.h"

namespace lunvik {

namespace {

void addItem(QMenu& menu, const ILocalizer& localizer, const char* key, const char* name,
             std::function<void()> action) {
  QAction* item = menu.addAction(QString::fromStdString(localizer.text(key)));
  item->setObjectName(QLatin1String(name));
  // With the menu as context, the connection ends when either the item or the menu is destroyed.
  QObject::connect(item, &QAction::triggered, &menu, [action = std::move(action)] {
    // Calling an empty std::function throws, so an item without an action stays clickable and does
    // nothing.
    if (action) action();
  });
}

}  // namespace

std::unique_ptr<QMenu> makeMenuletMenu(const ILocalizer& localizer, MenuletActions actions) {
  auto menu = std::make_unique<QMenu>();
  addItem(*menu, localizer, "MENU_OPEN_DOWNLOAD_FOLDER", menulet::kOpenDownloadFolder,
          std::move(actions.openDownloadFolder));
  if (actions.fillRecentDownloads) {
    QMenu* recent = menu->addMenu(QString::fromStdString(localizer.text("MENU_RECENT_DOWNLOADS")));
    recent->menuAction()->setObjectName(QLatin1String(menulet::kRecentDownloads));
    // Filled with the menu too: a tray host may show the submenu it was given without asking for it again.
    const auto fill = [recent, fill = std::move(actions.fillRecentDownloads)] { fill(*recent); };
    QObject::connect(menu.get(), &QMenu::aboutToShow, recent, fill);
    // Opening the menu and then the submenu runs the filler twice on the same QMenu, through
    // separate copies of the callback.
    QObject::connect(recent, &QMenu::aboutToShow, recent, fill);
  }
  if (actions.showHistory) {
    addItem(*menu, localizer, "MENU_DOWNLOAD_HISTORY", menulet::kDownloadHistory, std::move(actions.showHistory));
  }
  addItem(*menu, localizer, "MENU_DOWNLOAD_NOW", menulet::kDownloadNow, std::move(actions.downloadNow));
  addItem(*menu, localizer, "MENU_STOP_DOWNLOAD", menulet::kStopDownload, std::move(actions.stopDownload));
  addItem(*menu, localizer, "MENU_OPEN_LOG_FOLDER", menulet::kOpenLogFolder, std::move(actions.openLogFolder));
  menu->addSeparator();
  addItem(*menu, localizer, "MENU_PREFERENCES", menulet::kPreferences, std::move(actions.showPreferences));
  addItem(*menu, localizer, "MENU_QUIT", menulet::kQuit, std::move(actions.quit));
  return menu;
}

}  // namespace lunvik
