#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>
#include <utility>

namespace lunvik {

// The panel window: frameless, 60 % opaque, kept above other windows, and never taking the keyboard focus.
// It is placed once, at the top right of the primary screen, a little below the top panel.
class NotificationWindow : public QWidget {
 public:
  static constexpr qreal kOpacity = 0.6;
  static constexpr int kRightMargin = 16;
  static constexpr int kTopGap = 6;

  explicit NotificationWindow(QWidget* parent = nullptr);

  // Top-left corner of a panel of the given size on a screen whose area free of panels and docks is given.
  static QPoint originFor(const QRect& availableGeometry, const QSize& panelSize);
  void placeOnPrimaryScreen();
  // What a click on the panel, outside its link and button, does.
  void setOnClick(std::function<void()> click) { click_ = std::move(click); }

 protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::function<void()> click_;
};

}  // namespace lunvik
