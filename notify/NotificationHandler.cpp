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

void NotificationHandler::addNotification(const NotificationEntry& entry) {
  bool firstInQueue = false;
  {
    std::lock_guard lock(Lock_);
    ShowWindow_ = true;
    const std::uint64_t id = ++lastId_;
    if (entry.showProgress) progressTarget_ = id;
    Notifications_.push_back({id, entry});
    firstInQueue = Notifications_.size() == 1;
  }
  // Later entries wait for the slot timer of the one before them.
  if (!firstInQueue) return;
  std::weak_ptr<NotificationHandler*> alive = alive_;
  mainThread_.post([alive] {
    if (auto self = alive.lock()) (*self)->showFront();
  });
}

void NotificationHandler::setProgress(const NotificationProgress& progress) {
  std::lock_guard lock(Lock_);
  if (progressTarget_ == 0) return;
  for (auto& queued : Notifications_) {
    if (queued.id == progressTarget_) queued.entry.progress = progress;
  }
  if (onScreen_ != progressTarget_) return;
  pendingProgress_ = progress;
  if (progressPosted_) return;
  progressPosted_ = true;
  std::weak_ptr<NotificationHandler*> alive = alive_;
  mainThread_.post([alive] {
    if (auto self = alive.lock()) (*self)->onProgressPosted();
  });
}

void NotificationHandler::onProgressPosted() {
  std::unique_lock lock(Lock_);
  progressPosted_ = false;
  const std::optional<NotificationProgress> progress = std::exchange(pendingProgress_, std::nullopt);
  // The entry may have left the screen since; the next one must not show its predecessor's progress.
  if (!progress || onScreen_ == 0 || onScreen_ != progressTarget_) return;
  lock.unlock();
  NotificationWindowController_.showProgress(*progress);
}

void NotificationHandler::hideWindow() {
  // The lock only orders the flag with addNotification on other threads; the panel is touched here, on the
  // main thread, as everywhere else.
  std::lock_guard lock(Lock_);
  ShowWindow_ = false;
  if (!PendingMessage_) {
    onScreen_ = 0;
    NotificationWindowController_.hide();
  }
}

void NotificationHandler::showFront() {
  std::unique_lock lock(Lock_);
  if (Notifications_.empty()) return;
  // Read now rather than when it was queued, so that it comes with the progress reported meanwhile.
  const Queued front = Notifications_.front();
  lock.unlock();
  showNotification(front);
}

void NotificationHandler::showNotification(const Queued& queued) {
  {
    std::lock_guard lock(Lock_);
    onScreen_ = queued.id;
    pendingProgress_.reset();
  }
  PendingMessage_ = true;
  NotificationWindowController_.show(queued.entry);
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
    showFront();
    return;
  }
  PendingMessage_ = false;
  if (!ShowWindow_) {
    onScreen_ = 0;
    NotificationWindowController_.hide();
  }
}

}  // namespace lunvik
