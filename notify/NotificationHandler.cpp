#include "notify/NotificationHandler.h"

#include <utility>

namespace lunvik {

NotificationHandler::NotificationHandler(IMainThread& mainThread, INotificationPanel& panel)
    : mainThread_(mainThread),
      NotificationWindowController_(panel),
      alive_(std::make_shared<NotificationHandler*>(this)) {}

NotificationHandler::~NotificationHandler() = default;

void NotificationHandler::addNotification(const std::string& title, const std::string& text) {
  addNotification(title, text, false, "");
}

void NotificationHandler::addNotification(const std::string& title, const std::string& text, bool showProgress) {
  addNotification(title, text, showProgress, "");
}

void NotificationHandler::addNotification(const std::string& title, const std::string& text, bool showProgress,
                                          const std::string& warning) {
  NotificationEntry entry;
  entry.title = title;
  entry.text = text;
  entry.warning = warning;
  entry.showProgress = showProgress;
  addNotification(entry);
}

void NotificationHandler::addNotification(const NotificationEntry& queued) {
  NotificationEntry entry = queued;
  bool firstInQueue = false;
  {
    std::lock_guard lock(Lock_);
    ShowWindow_ = true;
    Notifications_.push_back(entry);
    firstInQueue = Notifications_.size() == 1;
  }
  // Later entries wait for the slot timer of the one before them.
  if (!firstInQueue) return;
  std::weak_ptr<NotificationHandler*> alive = alive_;
  mainThread_.post([alive, entry = std::move(entry)] {
    if (auto self = alive.lock()) (*self)->showNotification(entry);
  });
}

void NotificationHandler::setProgress(const NotificationProgress& /*progress*/) {}

void NotificationHandler::hideWindow() {
  // The lock only orders the flag with addNotification on other threads; the panel is touched here, on the
  // main thread, as everywhere else.
  std::lock_guard lock(Lock_);
  ShowWindow_ = false;
  if (!PendingMessage_) NotificationWindowController_.hide();
}

void NotificationHandler::showNotification(const NotificationEntry& entry) {
  PendingMessage_ = true;
  NotificationWindowController_.show(entry);
  std::weak_ptr<NotificationHandler*> alive = alive_;
  mainThread_.startTimer(kDisplaySlot, [alive] {
    if (auto self = alive.lock()) (*self)->onTimerExpired();
  });
}

void NotificationHandler::onTimerExpired() {
  std::unique_lock lock(Lock_);
  if (!Notifications_.empty()) Notifications_.pop_front();
  if (!Notifications_.empty()) {
    lock.unlock();
    // The old entry stays on screen during the pause, so that a change of entry is seen as one.
    mainThread_.pause(kPauseBetweenEntries);
    lock.lock();
    NotificationEntry next = Notifications_.front();
    lock.unlock();
    showNotification(next);
    return;
  }
  PendingMessage_ = false;
  if (!ShowWindow_) NotificationWindowController_.hide();
}

}  // namespace lunvik
