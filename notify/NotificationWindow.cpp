#include "notify/NotificationWindow.h"

#include <QGuiApplication>
#include <QScreen>

namespace lunvik {

NotificationWindow::NotificationWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TranslucentBackground);
  setFocusPolicy(Qt::NoFocus);
  setWindowOpacity(kOpacity);
}

QPoint NotificationWindow::originFor(const QRect& availableGeometry, const QSize& panelSize) {
  return {availableGeometry.x() + availableGeometry.width() - panelSize.width() - kRightMargin, availableGeometry.y()};
}

void NotificationWindow::placeOnPrimaryScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  move(originFor(screen ? screen->availableGeometry() : QRect(), size()));
}

}  // namespace lunvik
