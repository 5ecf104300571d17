#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace lunvik {

// What an entry reports, for backends that group or replace entries (a desktop's notification service).
enum class NotificationKind { Message, DownloadStarted, DownloadFailed, DownloadFinished };

// A running job's progress so far; totals are what the job has found so far.
struct NotificationProgress {
  std::int64_t filesDone = 0;
  std::int64_t filesTotal = 0;
  std::int64_t bytesDone = 0;
  std::int64_t bytesTotal = 0;
  // Once known, from the job's speed so far.
  std::optional<std::int64_t> secondsLeft{};
  std::optional<std::int64_t> bytesPerSecond{};
};

struct NotificationEntry {
  std::string title;
  std::string text;
  std::string warning;  // empty for none
  bool showProgress = false;
  NotificationKind kind = NotificationKind::Message;
  // The download folder a finished job wrote to, for an "Open folder" action; empty for none.
  std::string folder{};
  // Set once the job behind a progress entry has reported; until then the progress shows as busy.
  std::optional<NotificationProgress> progress{};
  // For an entry that grows (the failures of the running jobs), the text and warning of the addition that made it
  // grow, which a transcript tells alone; grows is false for an entry that is new as a whole.
  bool grows = false;
  std::string latestText{};
  std::string latestWarning{};
};

// What the notification queue asks of the panel it drives. Every call comes on the main thread.
class INotificationPanel {
 public:
  virtual ~INotificationPanel() = default;

  // Puts the entry on screen in place of the one before and brings the panel to the front, without taking the
  // keyboard focus from the application in use. An empty warning shows an empty warning line.
  virtual void show(const NotificationEntry& entry) = 0;
  virtual void hide() = 0;
  // Updates the progress of the entry on screen, which shows progress.
  virtual void showProgress(const NotificationProgress& /*progress*/) {}
  // What a click on the panel calls: the user dismisses it. None clears it.
  virtual void setOnDismiss(std::function<void()> /*dismiss*/) {}
};

}  // namespace lunvik
