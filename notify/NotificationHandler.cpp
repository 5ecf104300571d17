/*
 * Queues notification entries and drives one panel with them, one entry at a time. Adding an entry
 * only changes state under lock_ and posts a request; the panel is drawn from the main thread with
 * the lock released. A new entry moves from waiting_ to onScreen_ once the one before has had its
 * shortest show time, while failures rewrite a single entry in place. Two counters tell timers
 * whether what they were started for is still current. Unless the user dismisses it, the panel
 * hides once the last slot has run out and hideWindow was called, in either order.
 */
#include "notify/NotificationHandler.h"

#include <utility>

namespace lunvik {

namespace {
// Serves handlers made without a localizer. They keep a reference, so it has to be an object that
// outlives them, not a temporary.
const KeyLocalizer kKeysOnly;

std::string failureText(const NotificationEntry& entry) {
  return entry.warning.empty() ? entry.text : entry.text + "\n" + entry.warning;
}
}  // namespace

// Keeps the newest failures and counts the older ones: with 5 failures and listed at 3, first is
// 2, so elements 2, 3 and 4 are written out and countText gets 2. With 3 or fewer, first is 0 and
// no count line follows.
std::string failureListText(const ILocalizer& localizer, const std::vector<std::string>& failures, std::size_t listed) {
  const std::size_t total = failures.size();
  const std::size_t first = total > listed ? total - listed : 0;
  std::string text;
  // Appended piece by piece: GCC 12 at -O3 warns falsely on a string prepended to a temporary.
  for (std::size_t i = first; i < total; ++i) {
    if (i != first) text += '\n';
    text += failures[i];
  }
  if (first > 0) {
    text += '\n';
    text += countText(localizer, "DOWNLOAD_ERRORS_MORE_@d", static_cast<std::int64_t>(first));
  }
  return text;
}

NotificationHandler::NotificationHandler(IMainThread& mainThread, INotificationPanel& panel,
                                         const ILocalizer* localizer, std::chrono::milliseconds shortestShow)
    : mainThread_(mainThread),
      panel_(panel),
      localizer_(localizer ? *localizer : kKeysOnly),
      shortestShow_(shortestShow),
      alive_(std::make_shared<NotificationHandler*>(this)) {}

// The panel outlives the handler, so the callback it holds is taken back. Posted calls and timers
// need no cancelling: their weak pointers expire with alive_.
NotificationHandler::~NotificationHandler() {
  if (dismissHooked_) panel_.setOnDismiss({});
}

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

// Builds the group's entry anew each time. failures_ must not be empty, since the title and the
// latest texts come from its last element.
NotificationEntry NotificationHandler::failureEntry() const {
  std::vector<std::string> texts;
  texts.reserve(failures_.size());
  for (const auto& failure : failures_) texts.push_back(failureText(failure));
  NotificationEntry grown;
  grown.title = failures_.back().title;
  grown.text = failureListText(localizer_, texts, kFailuresListed);
  grown.kind = NotificationKind::DownloadFailed;
  grown.grows = true;
  grown.latestText = failures_.back().text;
  grown.latestWarning = failures_.back().warning;
  // While a job runs, its news is also where its progress is.
  if (runningJobs_ > 0 && progressTarget_ != 0) {
    grown.showProgress = true;
    grown.progress = latestProgress_;
  }
  return grown;
}

void NotificationHandler::addNotification(const NotificationEntry& entry) {
  {
    std::lock_guard lock(lock_);
    showWindow_ = true;
    if (entry.kind == NotificationKind::DownloadStarted) ++runningJobs_;
    if (entry.kind == NotificationKind::DownloadFailed) {
      failures_.push_back(entry);
      NotificationEntry grown = failureEntry();
      bool placed = false;
      for (auto& queued : waiting_) {
        if (queued.id != failureId_) continue;
        queued.entry = grown;
        placed = true;
      }
      if (!placed && onScreen_ && onScreen_->id == failureId_) {
        onScreen_->entry = grown;
        // Only marked here, as this may be any thread; showDue draws it.
        onScreenChanged_ = true;
        placed = true;
      }
      // The group has no entry yet, or its entry has left the screen. The new one gets a fresh id
      // and still lists the earlier failures.
      if (!placed) {
        failureId_ = ++lastId_;
        waiting_.push_back({failureId_, grown});
      }
      // Later progress follows the failure entry, which may take the progress entry's place on the
      // panel.
      if (grown.showProgress) progressTarget_ = failureId_;
    } else {
      const std::uint64_t id = ++lastId_;
      if (entry.showProgress) {
        progressTarget_ = id;
        // May be empty, which clears an earlier job's progress so that a failure entry does not
        // pick it up.
        latestProgress_ = entry.progress;
      }
      waiting_.push_back({id, entry});
    }
  }
  postShowDue();
}

// Several entries added before the main thread gets round to them cause a single showDue, which
// works through all that is due.
void NotificationHandler::postShowDue() {
  {
    std::lock_guard lock(lock_);
    if (showDuePosted_) return;
    showDuePosted_ = true;
  }
  mainThread_.post([alive = std::weak_ptr<NotificationHandler*>(alive_)] {
    if (auto self = alive.lock()) (*self)->showDue();
  });
}

void NotificationHandler::showDue() {
  std::unique_lock lock(lock_);
  // Cleared first, so that an entry added while the lock is released below posts a call of its
  // own.
  showDuePosted_ = false;
  for (;;) {
    // While the shortest show time runs, the rest wait for onShortestShowOver to come back here.
    // With a shortest show of 0 the loop passes the whole queue to the panel in one go.
    if (!waiting_.empty() && (!onScreen_ || shortestShowOver_)) {
      const Queued front = std::move(waiting_.front());
      waiting_.pop_front();
      onScreenChanged_ = false;
      lock.unlock();
      putOnScreen(front, true);
      lock.lock();
      continue;
    }
    if (onScreenChanged_ && onScreen_) {
      onScreenChanged_ = false;
      // Copied, since another thread may change onScreen_ once the lock is released.
      const Queued changed = *onScreen_;
      lock.unlock();
      putOnScreen(changed, false);
      lock.lock();
      continue;
    }
    return;
  }
}

// A grown entry (newEntry false) restarts the display slot but not the shortest show time, so that
// a run of failures cannot hold back a waiting entry.
void NotificationHandler::putOnScreen(const Queued& queued, bool newEntry) {
  std::uint64_t shown = 0;
  std::uint64_t changed = 0;
  {
    std::lock_guard lock(lock_);
    onScreen_ = queued;
    // Progress not yet drawn is dropped: show() below hands over the whole entry, its own progress
    // included.
    pendingProgress_.reset();
    if (newEntry) {
      shown = ++shownCount_;
      shortestShowOver_ = shortestShow_.count() == 0;
    }
    changed = ++changeCount_;
    slotOver_ = false;
  }
  std::weak_ptr<NotificationHandler*> alive = alive_;
  // Hooked on first use rather than when made: a panel may be made after its handler.
  if (!dismissHooked_) {
    dismissHooked_ = true;
    panel_.setOnDismiss([alive] {
      if (auto self = alive.lock()) (*self)->dismiss();
    });
  }
  panel_.show(queued.entry);
  if (newEntry && shortestShow_.count() > 0) {
    mainThread_.startTimer(shortestShow_, [alive, shown] {
      if (auto self = alive.lock()) (*self)->onShortestShowOver(shown);
    });
  }
  mainThread_.startTimer(kDisplaySlot, [alive, changed] {
    if (auto self = alive.lock()) (*self)->onSlotOver(changed);
  });
}

void NotificationHandler::onShortestShowOver(std::uint64_t shown) {
  {
    std::lock_guard lock(lock_);
    if (shown != shownCount_) return;
    shortestShowOver_ = true;
  }
  showDue();
}

void NotificationHandler::onSlotOver(std::uint64_t changed) {
  std::unique_lock lock(lock_);
  if (changed != changeCount_) return;
  slotOver_ = true;
  // While showWindow_ is set the panel stays up; slotOver_ then lets a later hideWindow hide it at
  // once.
  if (!waiting_.empty() || showWindow_) return;
  onScreen_.reset();
  lock.unlock();
  panel_.hide();
}

void NotificationHandler::setProgress(const NotificationProgress& progress) {
  std::lock_guard lock(lock_);
  if (progressTarget_ == 0) return;
  // Kept apart from the entries as well, for a failure entry built later to start with.
  latestProgress_ = progress;
  for (auto& queued : waiting_) {
    if (queued.id == progressTarget_) queued.entry.progress = progress;
  }
  if (!onScreen_ || onScreen_->id != progressTarget_) return;
  onScreen_->entry.progress = progress;
  pendingProgress_ = progress;
  if (progressPosted_) return;
  progressPosted_ = true;
  std::weak_ptr<NotificationHandler*> alive = alive_;
  mainThread_.post([alive] {
    if (auto self = alive.lock()) (*self)->onProgressPosted();
  });
}

void NotificationHandler::onProgressPosted() {
  std::unique_lock lock(lock_);
  progressPosted_ = false;
  const std::optional<NotificationProgress> progress = std::exchange(pendingProgress_, std::nullopt);
  // The entry may have left the screen since; the next one must not show its predecessor's progress.
  if (!progress || !onScreen_ || onScreen_->id != progressTarget_) return;
  lock.unlock();
  panel_.showProgress(*progress);
}

void NotificationHandler::hideWindow() {
  // The lock only orders the flag with addNotification on other threads; the panel is touched here, on the
  // main thread, as everywhere else.
  std::unique_lock lock(lock_);
  showWindow_ = false;
  // A call with no job started must not take the count below zero.
  if (runningJobs_ > 0) --runningJobs_;
  if (runningJobs_ == 0) {
    // The next job's failures start a group of their own.
    failures_.clear();
    failureId_ = 0;
    progressTarget_ = 0;
    latestProgress_.reset();
  }
  // Otherwise onSlotOver hides the panel after the last entry, now that showWindow_ is false.
  if (!waiting_.empty() || !slotOver_) return;
  onScreen_.reset();
  lock.unlock();
  panel_.hide();
}

void NotificationHandler::dismiss() {
  std::unique_lock lock(lock_);
  if (!onScreen_) return;
  if (!waiting_.empty()) {
    // Cuts the shortest show time short, so that showDue replaces the entry now.
    shortestShowOver_ = true;
    lock.unlock();
    showDue();
    return;
  }
  onScreen_.reset();
  onScreenChanged_ = false;
  // Its timers find it gone.
  ++shownCount_;
  ++changeCount_;
  // Both times count as over: the next entry shows without delay, and hideWindow has no slot to
  // wait for.
  shortestShowOver_ = true;
  slotOver_ = true;
  lock.unlock();
  panel_.hide();
}

}  // namespace lunvik
