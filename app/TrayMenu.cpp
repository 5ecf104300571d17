/*
 * Builds the tray menu from a set of callbacks. Entries take their text from the localizer and a
 * fixed object name for lookup, and their handlers keep the callbacks moved out of actions. The
 * caller owns the returned menu, and the entries, the submenu and their connections end with it.
 */
#include "app/TrayMenu.h"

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
  QObject::connect(item, &QAction::triggered, &menu, [action = std::move(action)] {
    // Tested at the click, since calling an empty std::function throws; such an item stays
    // enabled.
    if (action) action();
  });
}

}  // namespace

std::unique_ptr<QMenu> makeTrayMenu(const ILocalizer& localizer, TrayMenuActions actions) {
  auto menu = std::make_unique<QMenu>();
  addItem(*menu, localizer, "MENU_OPEN_DOWNLOAD_FOLDER", tray_menu::kOpenDownloadFolder,
          std::move(actions.openDownloadFolder));
  if (actions.fillRecentDownloads) {
    QMenu* recent = menu->addMenu(QString::fromStdString(localizer.text("MENU_RECENT_DOWNLOADS")));
    // The submenu's entry in the parent menu is its menuAction, so that is the object to name.
    recent->menuAction()->setObjectName(QLatin1String(tray_menu::kRecentDownloads));
    // Filled with the menu too: a tray host may show the submenu it was given without asking for it again.
    const auto fill = [recent, fill = std::move(actions.fillRecentDownloads)] { fill(*recent); };
    // With recent as the context, the connection ends when the submenu that fill points to is
    // deleted. Opening the menu and then the submenu runs fill twice, so the callback has to
    // replace the entries, not append to them.
    QObject::connect(menu.get(), &QMenu::aboutToShow, recent, fill);
    QObject::connect(recent, &QMenu::aboutToShow, recent, fill);
  }
  if (actions.showHistory) {
    addItem(*menu, localizer, "MENU_DOWNLOAD_HISTORY", tray_menu::kDownloadHistory, std::move(actions.showHistory));
  }
  addItem(*menu, localizer, "MENU_DOWNLOAD_NOW", tray_menu::kDownloadNow, std::move(actions.downloadNow));
  addItem(*menu, localizer, "MENU_STOP_DOWNLOAD", tray_menu::kStopDownload, std::move(actions.stopDownload));
  addItem(*menu, localizer, "MENU_OPEN_LOG_FOLDER", tray_menu::kOpenLogFolder, std::move(actions.openLogFolder));
  menu->addSeparator();
  addItem(*menu, localizer, "MENU_PREFERENCES", tray_menu::kPreferences, std::move(actions.showPreferences));
  addItem(*menu, localizer, "MENU_QUIT", tray_menu::kQuit, std::move(actions.quit));
  return menu;
}

}  // namespace lunvik
