#include "app/TrayStatusItem.h"

namespace lunvik {

TrayStatusItem::TrayStatusItem() { icon_.setToolTip(QStringLiteral("Lunvik")); }

void TrayStatusItem::setMenu(QMenu* menu) { icon_.setContextMenu(menu); }

void TrayStatusItem::setImage(const QIcon& image) {
  icon_.setIcon(image);
  // Shown even without a tray now: Qt embeds it when a tray appears later in the session.
  if (!icon_.isVisible() && !image.isNull()) icon_.show();
}

bool TrayStatusItem::isVisibleInTray() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

}  // namespace lunvik
