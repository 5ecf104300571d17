#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "common/IMainThread.h"
#include "notify/INotificationPanel.h"

namespace lunvik {

// The queue in front of the notification panel: entries are shown one after the other, 5 s each.
// addNotification may be called from any thread; hideWindow on the main thread. Virtual so that the shell's
// tests can put a fake in its place.
class NotificationHandler {
 public:
  static constexpr std::chrono::milliseconds kDisplaySlot{5000};
  static constexpr std::chrono::milliseconds kPauseBetweenEntries{100};

  // The panel and the main thread must outlive the handler.
  NotificationHandler(IMainThread& mainThread, INotificationPanel& panel);
  virtual ~NotificationHandler();
  NotificationHandler(const NotificationHandler&) = delete;
  NotificationHandler& operator=(const NotificationHandler&) = delete;

  virtual void addNotification(const std::string& title, const std::string& text);
  virtual void addNotification(const std::string& title, const std::string& text, bool showProgress);
  virtual void addNotification(const std::string& title, const std::string& text, bool showProgress,
                               const std::string& warning);
  virtual void addNotification(const NotificationEntry& entry);
  // The progress of the running job, for the progress entry queued or on screen; any thread.
  virtual void setProgress(const NotificationProgress& progress);
  // Stops keeping the panel up once its queue has drained; hides it at once if no entry is in its slot.
  virtual void hideWindow();

 private:
  struct Queued {
    std::uint64_t id;
    NotificationEntry entry;
  };

  void showNotification(const Queued& queued);
  void showFront();
  void onTimerExpired();
  void onProgressPosted();

  IMainThread& mainThread_;
  INotificationPanel& NotificationWindowController_;
  std::deque<Queued> Notifications_;
  std::recursive_mutex Lock_;
  bool ShowWindow_ = false;
  bool PendingMessage_ = false;
  std::uint64_t lastId_ = 0;
  // The latest progress entry added, which the running job's progress belongs to; 0 for none.
  std::uint64_t progressTarget_ = 0;
  // The entry on screen, also once its slot is over and the panel is held with it; 0 while hidden.
  std::uint64_t onScreen_ = 0;
  std::optional<NotificationProgress> pendingProgress_;
  // A copy thread reports per file: one update at a time waits on the main thread, carrying the latest.
  bool progressPosted_ = false;
  // Requests and timers still queued on the main thread when the handler goes away find this expired.
  std::shared_ptr<NotificationHandler*> alive_;
};

}  // namespace lunvik
