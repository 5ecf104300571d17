#include "notify/NotificationWindowController.h"

#include <algorithm>

#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QString>

#include "common/ILocalizer.h"
#include "notify/BusyIndicator.h"
#include "notify/MessageLayout.h"

#include "notify/NotificationView.h"
#include "notify/NotificationWindow.h"
#include "notify/ProgressText.h"
#include "ui_NotificationWindowController.h"

namespace lunvik {

namespace {
// A long message (a file path in an error) makes the panel taller, never wider, up to this.
constexpr int kMaxHeight = 260;
const KeyLocalizer kKeysOnly;
}  // namespace

NotificationWindowController::NotificationWindowController(const ILocalizer* localizer)
    : localizer_(localizer ? *localizer : kKeysOnly) {}

NotificationWindowController::~NotificationWindowController() = default;

NotificationWindow* NotificationWindowController::window() {
  if (!window_) {
    auto window = std::make_unique<NotificationWindow>();
    auto ui = std::make_unique<Ui::NotificationWindowController>();
    ui->setupUi(window.get());
    // Hidden from the start, so that the designed height has no room for them.
    ui->progressBar->hide();
    ui->progressLabel->hide();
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
QProgressBar* NotificationWindowController::progressBar() { return ui().progressBar; }
QLabel* NotificationWindowController::progressLabel() { return ui().progressLabel; }

int NotificationWindowController::textWidth() {
  const QMargins margins = ui().contentLayout->contentsMargins();
  return window()->width() - margins.left() - margins.right();
}

void NotificationWindowController::fitHeightToText() {
  QLayout* layout = window()->layout();
  if (!layout) return;
  // The window's layout keeps the content's height for a width until the content says that it changed: rows
  // hidden or shown since would still count.
  ui().contentLayout->invalidate();
  ui().contentView->updateGeometry();
  layout->activate();
  const int needed =
      layout->hasHeightForWidth() ? layout->totalHeightForWidth(window_->width()) : layout->totalSizeHint().height();
  // Grows downwards only: the top right corner stays where it was placed.
  window_->resize(window_->width(), std::clamp(needed, designedHeight_, kMaxHeight));
}

void NotificationWindowController::show(const NotificationEntry& entry) {
  titleLabel()->setText(QString::fromStdString(entry.title));
  const int width = textWidth();
  messageLabel()->setText(withoutLoneLastWord(QString::fromStdString(entry.text), messageLabel()->font(), width));
  warningLabel()->setText(withoutLoneLastWord(QString::fromStdString(entry.warning), warningLabel()->font(), width));
  showsProgress_ = entry.showProgress;
  // Keeps its place when hidden, so that the title does not move under it; animated even then, so that it is
  // already turning when a later entry shows it.
  progressIndicator()->startAnimation();
  putProgress(entry.progress);
  window()->show();
  window_->raise();
}

void NotificationWindowController::showProgress(const NotificationProgress& progress) {
  if (!showsProgress_) return;
  putProgress(progress);
}

void NotificationWindowController::putProgress(const std::optional<NotificationProgress>& progress) {
  // Busy until the job has reported, then how far it is.
  const bool known = showsProgress_ && progress.has_value();
  progressIndicator()->setVisible(showsProgress_ && !known);
  progressBar()->setVisible(known);
  progressLabel()->setVisible(known);
  if (known) {
    progressBar()->setValue(progressPermille(*progress));
    progressLabel()->setText(QString::fromStdString(progressText(localizer_, *progress)));
  }
  progressIndicator()->repaint();
  fitHeightToText();
}

void NotificationWindowController::hide() {
  if (window_) window_->hide();
}

}  // namespace lunvik
