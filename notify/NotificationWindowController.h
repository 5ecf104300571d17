#pragma once

#include <memory>

#include "notify/INotificationPanel.h"

class QLabel;

namespace Ui {
class NotificationWindowController;
}

namespace lunvik {

class BusyIndicator;
class NotificationWindow;

// Loads the panel from its interface file, NotificationWindowController.ui, on first use and gives access to
// its controls. Main thread only.
class NotificationWindowController final : public INotificationPanel {
 public:
  NotificationWindowController();
  ~NotificationWindowController() override;
  NotificationWindowController(const NotificationWindowController&) = delete;
  NotificationWindowController& operator=(const NotificationWindowController&) = delete;

  NotificationWindow* window();
  QLabel* titleLabel();
  QLabel* messageLabel();
  QLabel* warningLabel();
  BusyIndicator* progressIndicator();

  void show(const NotificationEntry& entry) override;
  void hide() override;

 private:
  Ui::NotificationWindowController& ui();
  void fitHeightToText();

  std::unique_ptr<NotificationWindow> window_;
  std::unique_ptr<Ui::NotificationWindowController> ui_;
  int designedHeight_ = 0;
};

}  // namespace lunvik
