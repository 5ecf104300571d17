#pragma once

#include <cstdio>
#include <string>

#include "notify/INotificationPanel.h"

namespace lunvik {

// Keeps a transcript of the notification panel: every notification shown is written to the log, and to a stream
// when one is given. Without a display it stands in for the panel; with one it passes every call on to it.
class ConsolePanel final : public INotificationPanel {
 public:
  explicit ConsolePanel(std::FILE* out = stdout, INotificationPanel* shown = nullptr) : out_(out), shown_(shown) {}

  void show(const NotificationEntry& entry) override;
  void hide() override;
  // Nothing for the transcript: a line per file would drown the notifications.
  void showProgress(const NotificationProgress& progress) override;
  void setOnDismiss(std::function<void()> dismiss) override;

  // The line show writes.
  std::string line() const;

 private:
  std::FILE* out_;
  INotificationPanel* shown_;
  std::string title_;
  std::string message_;
  std::string warning_;
};

}  // namespace lunvik
