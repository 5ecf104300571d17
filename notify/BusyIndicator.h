#pragma once

#include <QBasicTimer>
#include <QColor>
#include <QWidget>

namespace lunvik {

// An indeterminate busy indicator: a ring of spokes whose bright spoke turns while it animates. It ticks only
// while animating and visible, so that a hidden indicator costs nothing and is live as soon as it shows.
class BusyIndicator : public QWidget {
  Q_OBJECT

 public:
  explicit BusyIndicator(QWidget* parent = nullptr);

  void startAnimation();
  void stopAnimation();
  bool isAnimating() const { return animating_; }
  void setColor(const QColor& color);

  QSize sizeHint() const override { return {18, 18}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  static constexpr int kSpokes = 12;
  void updateTicking();

  QBasicTimer timer_;
  QColor color_{Qt::white};
  bool animating_ = false;
  int step_ = 0;
};

}  // namespace lunvik
