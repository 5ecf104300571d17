#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/ILocalizer.h"
#include "common/IMainThread.h"
#include "notify/INotificationPanel.h"

namespace lunvik {

// The queue in front of the notification panel. An entry replaces the one on screen as soon as that one has been up
// for a moment, so that news is never held back by older news; the failures of the running jobs grow one entry (the
// latest few, then how many more), which also carries the jobs' progress; the last entry stays its display slot.
// addNotification and setProgress may be called from any thread, the rest on the main thread. Virtual so that the
// shell's tests can put a fake in its place.
class NotificationHandler {
 public:
  // How long the last entry stays once nothing newer comes.
  static constexpr std::chrono::milliseconds kDisplaySlot{5000};
  // How long an entry stays at least before a newer one takes its place, so that a change of entry is seen as one.
  static constexpr std::chrono::milliseconds kShortestShow{300};
  // How many failures the failure entry lists before it only counts the rest.
  static constexpr std::size_t kFailuresListed = 3;

  // The panel and the main thread must outlive the handler. The localizer, when given, must too; it words the
  // count of failures no longer listed. A transcript that needs no time to be read passes a shortestShow of 0.
  NotificationHandler(IMainThread& mainThread, INotificationPanel& panel, const ILocalizer* localizer = nullptr,
                      std::chrono::milliseconds shortestShow = kShortestShow);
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
  // Ends the oldest running job for the panel: stops keeping the panel up once its queue has drained, and hides it
  // at once if no entry is in its slot.
  virtual void hideWindow();
  // The user dismissed the panel: the entry on screen goes, and the panel with it unless newer news waits.
  void dismiss();

 private:
  struct Queued {
    std::uint64_t id;
    NotificationEntry entry;
  };

  void showDue();
  void putOnScreen(const Queued& queued, bool newEntry);
  void onShortestShowOver(std::uint64_t shown);
  void onSlotOver(std::uint64_t changed);
  void onProgressPosted();
  void postShowDue();
  // lock_ held: the failure entry with the failures so far.
  NotificationEntry failureEntry() const;

  IMainThread& mainThread_;
  INotificationPanel& panel_;
  const ILocalizer& localizer_;
  const std::chrono::milliseconds shortestShow_;
  std::recursive_mutex lock_;
  std::deque<Queued> waiting_;
  std::optional<Queued> onScreen_;
  bool showWindow_ = false;
  // Whether the entry on screen has been up long enough to give way, and stayed its slot since its last change.
  bool shortestShowOver_ = true;
  bool slotOver_ = true;
  std::uint64_t lastId_ = 0;
  // Count the panel's changes, so that a timer started for an earlier one does nothing.
  std::uint64_t shownCount_ = 0;
  std::uint64_t changeCount_ = 0;
  bool showDuePosted_ = false;
  bool dismissHooked_ = false;
  // The entry on screen changed in place (a failure more) and waits to be shown so.
  bool onScreenChanged_ = false;
  // Jobs started and not yet ended; the failure entry groups the failures while any runs.
  int runningJobs_ = 0;
  std::vector<NotificationEntry> failures_;
  // The id of the entry that lists the failures, while it waits or is on screen; 0 for none.
  std::uint64_t failureId_ = 0;
  // The latest progress entry added, which the running job's progress belongs to; 0 for none.
  std::uint64_t progressTarget_ = 0;
  std::optional<NotificationProgress> latestProgress_;
  std::optional<NotificationProgress> pendingProgress_;
  // A copy thread reports per file: one update at a time waits on the main thread, carrying the latest.
  bool progressPosted_ = false;
  // Requests and timers still queued on the main thread when the handler goes away find this expired.
  std::shared_ptr<NotificationHandler*> alive_;
};

// The text of a group of failures: the last few listed, then how many more there were.
std::string failureListText(const ILocalizer& localizer, const std::vector<std::string>& failures, std::size_t listed);

}  // namespace lunvik
