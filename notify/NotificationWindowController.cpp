#include "notify/NotificationWindowController.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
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

// The panel as a notification to assistive technology (a screen reader announces one as it appears), not the
// unnamed filler a bare top-level widget would be.
QAccessibleInterface* panelAccessible(const QString& /*className*/, QObject* object) {
  auto* window = dynamic_cast<NotificationWindow*>(object);
  return window != nullptr ? new QAccessibleWidget(window, QAccessible::Notification) : nullptr;
}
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
    static const bool accessible = [] {
      QAccessible::installFactory(&panelAccessible);
      return true;
    }();
    (void)accessible;
    window->setAccessibleName(QString::fromStdString(localizer_.text("PANEL_ACCESSIBLE_NAME")));
    ui->stopButton->setText(QString::fromStdString(localizer_.text("PANEL_STOP")));
    ui->stopButton->hide();
    ui->folderLink->hide();
    window->setOnClick([this] {
      if (dismiss_) dismiss_();
    });
    QObject::connect(ui->stopButton, &QPushButton::clicked, window.get(), [this] {
      if (stop_) stop_();
    });
    QObject::connect(ui->folderLink, &QLabel::linkActivated, window.get(), [this] {
      if (openFolder_ && !folder_.empty()) openFolder_(folder_);
    });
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
QLabel* NotificationWindowController::folderLink() { return ui().folderLink; }
QPushButton* NotificationWindowController::stopButton() { return ui().stopButton; }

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
  folder_ = entry.kind == NotificationKind::DownloadFinished ? entry.folder : std::string();
  const bool link = !folder_.empty() && openFolder_;
  if (link) {
    folderLink()->setText(QStringLiteral("<a href=\"folder\" style=\"color: #8cc8ff;\">%1</a>")
                              .arg(QString::fromStdString(localizer_.text("ACTION_OPEN_FOLDER")).toHtmlEscaped()));
  }
  folderLink()->setVisible(link);
  stopButton()->setVisible(entry.showProgress && stop_);
  // Keeps its place when hidden, so that the title does not move under it; animated even then, so that it is
  // already turning when a later entry shows it.
  progressIndicator()->startAnimation();
  putProgress(entry.progress);
  // At its final height, so that it clears the desktop's bubbles as it will be.
  window_->placeOnPrimaryScreen();
  window()->show();
  window_->raise();
  announce(entry);
}

void NotificationWindowController::announce(const NotificationEntry& entry) {
  std::string said = entry.title;
  for (const std::string* part : {&entry.text, &entry.warning}) {
    if (!part->empty()) said += (said.empty() ? "" : ": ") + *part;
  }
  // A screen reader says a notification's news when its description changes: setting it sends the event.
  window_->setAccessibleDescription(QString::fromStdString(said));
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
    std::string text = progressText(localizer_, *progress);
    const std::string timeLeft = timeLeftAndSpeedText(localizer_, *progress);
    if (!timeLeft.empty()) text += "\n" + timeLeft;
    progressLabel()->setText(QString::fromStdString(text));
  }
  progressIndicator()->repaint();
  fitHeightToText();
}

void NotificationWindowController::hide() {
  if (window_) window_->hide();
}

}  // namespace lunvik
