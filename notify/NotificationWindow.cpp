#include "notify/NotificationWindow.h"

#include <algorithm>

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
  // Bubbles come and go on their own: a look twice a second keeps the panel clear of them without a visible lag.
  placement_.setInterval(500);
  QObject::connect(&placement_, &QTimer::timeout, this, [this] { placeOnPrimaryScreen(); });
}

QPoint NotificationWindow::originClearOf(const QRect& availableGeometry, const QSize& panelSize,
                                         const std::vector<QRect>& bubbles) {
  const QPoint topRight = originFor(availableGeometry, panelSize);
  QRect panel(topRight, panelSize);
  // Each move passes one bubble, so there are at most as many moves as bubbles, twice over.
  for (std::size_t round = 0; round <= 2 * bubbles.size(); ++round) {
    const auto in = std::find_if(bubbles.begin(), bubbles.end(), [&](const QRect& bubble) {
      return bubble.intersects(panel.adjusted(-kTopGap, -kTopGap, kTopGap, kTopGap));
    });
    if (in == bubbles.end()) return panel.topLeft();
    const QPoint below(panel.x(), in->bottom() + 1 + kTopGap);
    if (below.y() + panelSize.height() <= availableGeometry.bottom() + 1) {
      panel.moveTopLeft(below);
    } else {
      panel.moveTopLeft(QPoint(in->left() - kRightMargin - panelSize.width(), topRight.y()));
    }
  }
  return panel.topLeft();
}

void NotificationWindow::hideEvent(QHideEvent* event) {
  placement_.stop();
  QWidget::hideEvent(event);
}

QPoint NotificationWindow::originFor(const QRect& availableGeometry, const QSize& panelSize) {
  return {availableGeometry.x() + availableGeometry.width() - panelSize.width() - kRightMargin,
          availableGeometry.y() + kTopGap};
}

void NotificationWindow::showEvent(QShowEvent* event) {
  placement_.start();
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
  const QPoint origin =
      originClearOf(screen ? screen->availableGeometry() : QRect(), size(), notificationBubbles(*this));
  if (origin != pos()) move(origin);
}

}  // namespace lunvik
