#include "app/TrayStatusItem.h"

#include <QCursor>
#include <QMenu>

namespace lunvik {

TrayStatusItem::TrayStatusItem() {
  icon_.setToolTip(QStringLiteral("Lunvik"));
  QObject::connect(&icon_, &QSystemTrayIcon::activated, &icon_,
                   [this](QSystemTrayIcon::ActivationReason reason) { onActivated(reason); });
}

void TrayStatusItem::setMenu(QMenu* menu) {
  menu_ = menu;
  icon_.setContextMenu(menu);
}

void TrayStatusItem::setImage(const QIcon& image) {
  icon_.setIcon(image);
  // Shown even without a tray now: Qt embeds it when a tray appears later in the session.
  if (!icon_.isVisible() && !image.isNull()) icon_.show();
}

void TrayStatusItem::setToolTip(const QString& text) { icon_.setToolTip(text); }

void TrayStatusItem::setOpenPreferences(std::function<void()> open) { openPreferences_ = std::move(open); }

bool TrayStatusItem::isVisibleInTray() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

void TrayStatusItem::onActivated(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::Trigger:
      if (menu_ != nullptr && !menu_->isVisible()) menu_->popup(QCursor::pos());
      break;
    case QSystemTrayIcon::DoubleClick:
    case QSystemTrayIcon::MiddleClick:
      if (menu_ != nullptr) menu_->hide();
      if (openPreferences_) openPreferences_();
      break;
    default:
      break;
  }
}

}  // namespace lunvik
