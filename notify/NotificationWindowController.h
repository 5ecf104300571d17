#pragma once

#include <memory>
#include <optional>

#include "notify/INotificationPanel.h"

class QLabel;
class QProgressBar;

namespace Ui {
class NotificationWindowController;
}

namespace lunvik {

class BusyIndicator;
class ILocalizer;
class NotificationWindow;

// Loads the panel from its interface file, NotificationWindowController.ui, on first use and gives access to
// its controls. Main thread only.
class NotificationWindowController final : public INotificationPanel {
 public:
  // The localizer gives the progress line and must outlive the controller; without one the line shows its key.
  explicit NotificationWindowController(const ILocalizer* localizer = nullptr);
  ~NotificationWindowController() override;
  NotificationWindowController(const NotificationWindowController&) = delete;
  NotificationWindowController& operator=(const NotificationWindowController&) = delete;

  NotificationWindow* window();
  QLabel* titleLabel();
  QLabel* messageLabel();
  QLabel* warningLabel();
  BusyIndicator* progressIndicator();
  QProgressBar* progressBar();
  QLabel* progressLabel();

  void show(const NotificationEntry& entry) override;
  void hide() override;
  void showProgress(const NotificationProgress& progress) override;

 private:
  Ui::NotificationWindowController& ui();
  void fitHeightToText();
  int textWidth();
  void putProgress(const std::optional<NotificationProgress>& progress);

  std::unique_ptr<NotificationWindow> window_;
  std::unique_ptr<Ui::NotificationWindowController> ui_;
  const ILocalizer& localizer_;
  int designedHeight_ = 0;
  bool showsProgress_ = false;
};

}  // namespace lunvik
