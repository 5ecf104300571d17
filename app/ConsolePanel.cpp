#include "app/ConsolePanel.h"

#include "common/Log.h"
#include "common/OutsideText.h"

namespace lunvik {

void ConsolePanel::setTitle(const std::string& title) {
  title_ = title;
  if (shown_ != nullptr) shown_->setTitle(title);
}

void ConsolePanel::setMessage(const std::string& message) {
  message_ = message;
  if (shown_ != nullptr) shown_->setMessage(message);
}

void ConsolePanel::setWarning(const std::string& warning) {
  warning_ = warning;
  if (shown_ != nullptr) shown_->setWarning(warning);
}

void ConsolePanel::setProgressShown(bool shown) {
  if (shown_ != nullptr) shown_->setProgressShown(shown);
}

void ConsolePanel::startProgressAnimation() {
  if (shown_ != nullptr) shown_->startProgressAnimation();
}

void ConsolePanel::hide() {
  if (shown_ != nullptr) shown_->hide();
}

std::string ConsolePanel::line() const {
  std::string text = title_ + ": " + message_;
  if (!warning_.empty()) text += " (" + warning_ + ")";
  return text;
}

void ConsolePanel::showFront() {
  const std::string text = line();
  LOG_INFO("Notification: {}", text);
  if (out_ != nullptr) {
    // Texts carry names from the recorder, which must not drive the terminal.
    std::fprintf(out_, "%s\n", forTerminal(text).c_str());
    std::fflush(out_);
  }
  if (shown_ != nullptr) shown_->showFront();
}

}  // namespace lunvik
