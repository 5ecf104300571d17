/*
 * Paints a ring of fading spokes and turns it with a timer. Starting, stopping, showing and hiding
 * all end in updateTicking, which decides whether the timer runs; each tick moves step_ on by one
 * spoke, and the painting derives the brightness of each spoke from it.
 */
#include "notify/BusyIndicator.h"

#include <algorithm>

#include <QPainter>
#include <QTimerEvent>

namespace lunvik {

namespace {
constexpr int kTickMs = 80;  // about one turn a second
}

BusyIndicator::BusyIndicator(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Keeps its place in a layout while hidden, so neighbours do not jump when it comes and goes.
  policy.setRetainSizeWhenHidden(true);
  setSizePolicy(policy);
}

void BusyIndicator::startAnimation() {
  animating_ = true;
  updateTicking();
}

void BusyIndicator::stopAnimation() {
  animating_ = false;
  updateTicking();
  update();
}

void BusyIndicator::setColor(const QColor& color) {
  color_ = color;
  update();
}

void BusyIndicator::updateTicking() {
  if (animating_ && isVisible()) {
    if (!timer_.isActive()) timer_.start(kTickMs, this);
  } else {
    timer_.stop();
  }
}

void BusyIndicator::timerEvent(QTimerEvent* event) {
  if (event->timerId() != timer_.timerId()) {
    QWidget::timerEvent(event);
    return;
  }
  step_ = (step_ + 1) % kSpokes;
  update();
}

void BusyIndicator::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  updateTicking();
}

void BusyIndicator::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  updateTicking();
}

void BusyIndicator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal side = std::min(width(), height());
  const qreal outer = side / 2.0;
  const qreal inner = outer * 0.45;
  QPen pen(color_, std::max(1.5, side / 9.0), Qt::SolidLine, Qt::RoundCap);
  painter.translate(width() / 2.0, height() / 2.0);
  for (int i = 0; i < kSpokes; ++i) {
    // The leading spoke is brightest; those behind it fade, and all keep a trace when the indicator is still.
    const int behind = animating_ ? (step_ - i + kSpokes) % kSpokes : kSpokes - 1;
    QColor color = color_;
    // With step_ at 3, spoke 3 is opaque, spoke 2 has 0.925, and spoke 4, 11 behind, would have
    // 0.175 and is raised to 0.2.
    color.setAlphaF(std::max(0.2, 1.0 - behind * 0.075));
    pen.setColor(color);
    painter.setPen(pen);
    // Ends half a pen width early, so that the round cap stays within the radius.
    painter.drawLine(QPointF(0, -inner), QPointF(0, -(outer - pen.widthF() / 2.0)));
    painter.rotate(360.0 / kSpokes);
  }
}

}  // namespace lunvik
