#include "notify/NotificationWindow.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QShowEvent>

#include "notify/PanelWindowRole.h"

namespace lunvik {

NotificationWindow::NotificationWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TranslucentBackground);
  setFocusPolicy(Qt::NoFocus);
  setWindowOpacity(kOpacity);
}

QPoint NotificationWindow::originFor(const QRect& availableGeometry, const QSize& panelSize) {
  return {availableGeometry.x() + availableGeometry.width() - panelSize.width() - kRightMargin,
          availableGeometry.y() + kTopGap};
}

void NotificationWindow::showEvent(QShowEvent* event) {
  // Sent before the window is mapped, while its states can still be set without asking the window manager.
  if (!event->spontaneous()) markAsNotificationWindow(*this);
  QWidget::showEvent(event);
}

void NotificationWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && click_) {
    event->accept();
    click_();
    return;
  }
  QWidget::mousePressEvent(event);
}

void NotificationWindow::placeOnPrimaryScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  move(originFor(screen ? screen->availableGeometry() : QRect(), size()));
}

}  // namespace lunvik
