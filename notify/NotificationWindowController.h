#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "notify/INotificationPanel.h"

class QLabel;
class QPushButton;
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
  QLabel* folderLink();
  QPushButton* stopButton();

  // What the summary's "Open folder" link does with its download folder; without it the link is not shown.
  void setOnOpenFolder(std::function<void(const std::string& folder)> open) { openFolder_ = std::move(open); }
  // What the "Stop" of a running job's entry does; without it the button is not shown.
  void setOnStop(std::function<void()> stop) { stop_ = std::move(stop); }
  void setOnDismiss(std::function<void()> dismiss) override { dismiss_ = std::move(dismiss); }

  void show(const NotificationEntry& entry) override;
  void hide() override;
  void showProgress(const NotificationProgress& progress) override;

 private:
  Ui::NotificationWindowController& ui();
  void fitHeightToText();
  int textWidth();
  void putProgress(const std::optional<NotificationProgress>& progress);
  void announce(const NotificationEntry& entry);

  std::unique_ptr<NotificationWindow> window_;
  std::unique_ptr<Ui::NotificationWindowController> ui_;
  const ILocalizer& localizer_;
  int designedHeight_ = 0;
  bool showsProgress_ = false;
  std::string folder_;
  std::function<void(const std::string&)> openFolder_;
  std::function<void()> stop_;
  std::function<void()> dismiss_;
};

}  // namespace lunvik
