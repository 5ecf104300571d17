#include "notify/NotificationView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

namespace lunvik {

NotificationView::NotificationView(QWidget* parent) : QWidget(parent) {}

void NotificationView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Clear to transparent first (a copy, not a blend), so that the corners never keep what was drawn before.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(event->rect(), Qt::transparent);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // The rounded path always spans the whole view and the painter clips it to the region asked for: a redraw
  // inside the panel comes out black, one that touches a corner keeps the corner round.
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath background;
  background.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
  painter.fillPath(background, Qt::black);
}

}  // namespace lunvik
