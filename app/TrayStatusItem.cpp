#include "app/TrayStatusItem.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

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

QPoint TrayStatusItem::menuPosition() const {
  const QRect iconRect = icon_.geometry();
  const QScreen* screen = QGuiApplication::screenAt(iconRect.center());
  // A host that keeps the icon's place to itself: at the pointer, as its own menus open.
  if (!iconRect.isValid() || screen == nullptr) return QCursor::pos();
  // Beside the icon, on the side of the screen it is away from: over it, the click that closes the menu again would
  // land on an item.
  if (iconRect.center().y() < screen->geometry().center().y()) return iconRect.bottomLeft() + QPoint(0, 1);
  return QPoint(iconRect.left(), iconRect.top() - menu_->sizeHint().height());
}

void TrayStatusItem::onActivated(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::Trigger:
      if (menu_ != nullptr && !menu_->isVisible()) menu_->popup(menuPosition());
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
