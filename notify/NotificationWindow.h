#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>
#include <vector>

#include <QTimer>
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
  // As originFor, moved clear of the desktop's own notification bubbles: below them while the screen has room,
  // else to their left.
  static QPoint originClearOf(const QRect& availableGeometry, const QSize& panelSize,
                              const std::vector<QRect>& bubbles);
  // Places the panel at the top right of the primary screen, clear of the bubbles shown now, and keeps it clear of
  // those that come or go while it is shown.
  void placeOnPrimaryScreen();
  // What a click on the panel, outside its link and button, does.
  void setOnClick(std::function<void()> click) { click_ = std::move(click); }

 protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  std::function<void()> click_;
  QTimer placement_;
};

}  // namespace lunvik
