#include "app/ConsolePanel.h"

#include "common/Log.h"

namespace lunvik {

std::string ConsolePanel::line() const {
  std::string text = title_ + ": " + message_;
  if (!warning_.empty()) text += " (" + warning_ + ")";
  return text;
}

void ConsolePanel::showFront() {
  const std::string text = line();
  LOG_INFO("Notification: {}", text);
  std::fprintf(out_, "%s\n", text.c_str());
  std::fflush(out_);
}

}  // namespace lunvik
