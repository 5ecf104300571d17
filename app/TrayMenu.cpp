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
    if (action) action();
  });
}

}  // namespace

std::unique_ptr<QMenu> makeTrayMenu(const ILocalizer& localizer, TrayMenuActions actions) {
  auto menu = std::make_unique<QMenu>();
  addItem(*menu, localizer, "MENU_OPEN_DOWNLOAD_FOLDER", tray_menu::kOpenDownloadFolder,
          std::move(actions.openDownloadFolder));
  addItem(*menu, localizer, "MENU_DOWNLOAD_NOW", tray_menu::kDownloadNow, std::move(actions.downloadNow));
  addItem(*menu, localizer, "MENU_STOP_DOWNLOAD", tray_menu::kStopDownload, std::move(actions.stopDownload));
  addItem(*menu, localizer, "MENU_OPEN_LOG_FOLDER", tray_menu::kOpenLogFolder, std::move(actions.openLogFolder));
  menu->addSeparator();
  addItem(*menu, localizer, "MENU_PREFERENCES", tray_menu::kPreferences, std::move(actions.showPreferences));
  addItem(*menu, localizer, "MENU_QUIT", tray_menu::kQuit, std::move(actions.quit));
  return menu;
}

}  // namespace lunvik
