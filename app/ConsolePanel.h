#pragma once

#include <cstdio>
#include <string>

#include "notify/INotificationPanel.h"

namespace lunvik {

// The notification panel of an agent without a display: what the panel would show is written to standard output
// and to the log, one line per notification.
class ConsolePanel final : public INotificationPanel {
 public:
  explicit ConsolePanel(std::FILE* out = stdout) : out_(out) {}

  void setTitle(const std::string& title) override { title_ = title; }
  void setMessage(const std::string& message) override { message_ = message; }
  void setWarning(const std::string& warning) override { warning_ = warning; }
  void setProgressShown(bool) override {}
  void startProgressAnimation() override {}
  void showFront() override;
  void hide() override {}

  // The line showFront writes.
  std::string line() const;

 private:
  std::FILE* out_;
  std::string title_;
  std::string message_;
  std::string warning_;
};

}  // namespace lunvik
