#pragma once

#include <QWidget>

namespace lunvik {

// The panel's content: a black background with rounded corners whose outside stays transparent.
class NotificationView : public QWidget {
 public:
  static constexpr qreal kCornerRadius = 16.0;

  explicit NotificationView(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace lunvik
