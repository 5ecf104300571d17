#include "app/MenuletMenu.h"

#include <QAction>
#include <QMenu>

namespace lunvik {

std::unique_ptr<QMenu> makeMenuletMenu(std::function<void()> showPreferences, std::function<void()> quit) {
  auto menu = std::make_unique<QMenu>();
  QAction* preferences = menu->addAction(QStringLiteral("Preferences..."));
  QObject::connect(preferences, &QAction::triggered, menu.get(),
                   [showPreferences = std::move(showPreferences)] { showPreferences(); });
  menu->addSeparator();
  QAction* quitItem = menu->addAction(QStringLiteral("Quit Lunvik"));
  QObject::connect(quitItem, &QAction::triggered, menu.get(), [quit = std::move(quit)] { quit(); });
  return menu;
}

}  // namespace lunvik
