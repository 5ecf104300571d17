#include "app/ConsolePanel.h"

#include <utility>

#include "common/Log.h"
#include "common/OutsideText.h"

namespace lunvik {

void ConsolePanel::hide() {
  if (shown_ != nullptr) shown_->hide();
}

void ConsolePanel::showProgress(const NotificationProgress& progress) {
  if (shown_ != nullptr) shown_->showProgress(progress);
}

void ConsolePanel::setOnDismiss(std::function<void()> dismiss) {
  if (shown_ != nullptr) shown_->setOnDismiss(std::move(dismiss));
}

std::string ConsolePanel::line() const {
  std::string text = title_ + ": " + message_;
  if (!warning_.empty()) text += " (" + warning_ + ")";
  return text;
}

void ConsolePanel::show(const NotificationEntry& entry) {
  title_ = entry.title;
  // A growing entry is told by what it grew by, so that the transcript tells each failure once.
  message_ = entry.grows ? entry.latestText : entry.text;
  warning_ = entry.grows ? entry.latestWarning : entry.warning;
  const std::string text = line();
  LOG_INFO("Notification: {}", text);
  if (out_ != nullptr) {
    // Texts carry names from the recorder, which must not drive the terminal.
    std::fprintf(out_, "%s\n", forTerminal(text).c_str());
    std::fflush(out_);
  }
  if (shown_ != nullptr) shown_->show(entry);
}

}  // namespace lunvik
