#include "notify/NotificationWindowController.h"

#include <algorithm>

#include <QLabel>
#include <QLayout>
#include <QString>

#include "notify/BusyIndicator.h"
#include "notify/NotificationView.h"
#include "notify/NotificationWindow.h"
#include "ui_NotificationWindowController.h"

namespace lunvik {

namespace {
// A long message (a file path in an error) makes the panel taller, never wider, up to this.
constexpr int kMaxHeight = 260;
}  // namespace

NotificationWindowController::NotificationWindowController() = default;

NotificationWindowController::~NotificationWindowController() = default;

NotificationWindow* NotificationWindowController::window() {
  if (!window_) {
    auto window = std::make_unique<NotificationWindow>();
    auto ui = std::make_unique<Ui::NotificationWindowController>();
    ui->setupUi(window.get());
    designedHeight_ = window->height();
    window->placeOnPrimaryScreen();
    window_ = std::move(window);
    ui_ = std::move(ui);
  }
  return window_.get();
}

Ui::NotificationWindowController& NotificationWindowController::ui() {
  window();
  return *ui_;
}

QLabel* NotificationWindowController::titleLabel() { return ui().titleLabel; }
QLabel* NotificationWindowController::messageLabel() { return ui().messageLabel; }
QLabel* NotificationWindowController::warningLabel() { return ui().warningLabel; }
BusyIndicator* NotificationWindowController::progressIndicator() { return ui().progressIndicator; }

void NotificationWindowController::fitHeightToText() {
  QLayout* layout = window()->layout();
  if (!layout) return;
  layout->activate();
  const int needed =
      layout->hasHeightForWidth() ? layout->totalHeightForWidth(window_->width()) : layout->totalSizeHint().height();
  // Grows downwards only: the top right corner stays where it was placed.
  window_->resize(window_->width(), std::clamp(needed, designedHeight_, kMaxHeight));
}

void NotificationWindowController::show(const NotificationEntry& entry) {
  titleLabel()->setText(QString::fromStdString(entry.title));
  messageLabel()->setText(QString::fromStdString(entry.text));
  warningLabel()->setText(QString::fromStdString(entry.warning));
  // Keeps its place when hidden, so that the title does not move under it; animated even then, so that it is
  // already turning when a later entry shows it.
  progressIndicator()->setVisible(entry.showProgress);
  progressIndicator()->startAnimation();
  progressIndicator()->repaint();
  fitHeightToText();
  window()->show();
  window_->raise();
}

void NotificationWindowController::hide() {
  if (window_) window_->hide();
}

}  // namespace lunvik
