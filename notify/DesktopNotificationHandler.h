#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/ILocalizer.h"
#include "common/IMainThread.h"
#include "notify/IDesktopNotifications.h"
#include "notify/NotificationHandler.h"

namespace lunvik {

// Shows entries through the desktop's notification service instead of the panel's queue: a job's summary replaces
// its start notification, the failures of a job grow one notification, and the summary offers to open the
// download folder. Jobs are told apart by order, as the shell reports them: a summary belongs to the oldest job
// still without one, and hideWindow ends the oldest job. Where the service is absent or fails, and while
// useDesktop says no, entries go to the panel's queue as before.
class DesktopNotificationHandler final : public NotificationHandler, private IDesktopNotificationsListener {
 public:
  using FolderOpener = std::function<void(const std::string& folder)>;
  static constexpr const char* kOpenFolderAction = "open-folder";

  // useDesktop is asked whenever no job is running, so that a change of the setting counts from the next job.
  DesktopNotificationHandler(IMainThread& mainThread, INotificationPanel& panel, const ILocalizer& localizer,
                             std::unique_ptr<IDesktopNotifications> service, FolderOpener openFolder,
                             std::function<bool()> useDesktop);
  ~DesktopNotificationHandler() override;

  using NotificationHandler::addNotification;
  void addNotification(const NotificationEntry& entry) override;
  void hideWindow() override;

 private:
  // A pending or shown notification that later ones replace.
  struct Request {
    DesktopNotification notification;
    std::string folder;
    // What the panel shows instead should the service not take it.
    std::vector<NotificationEntry> fallback;
  };
  struct Slot {
    std::uint32_t id = 0;
    bool inFlight = false;
    std::optional<Request> next;
  };
  struct Job {
    std::shared_ptr<Slot> slot = std::make_shared<Slot>();
    bool summarized = false;
  };
  struct Pending {
    NotificationEntry entry;
    std::shared_ptr<Slot> slot;
    std::string text;  // before the service's capabilities shape it
  };
  enum class Service { Unknown, Asking, Ready };

  void handle(const NotificationEntry& entry);
  void askService();
  Request requestFor(const Pending& pending) const;
  void send(const std::shared_ptr<Slot>& slot, Request request);
  void onSent(const std::shared_ptr<Slot>& slot, std::optional<std::uint32_t> id, Request request);
  void toPanel(const std::vector<NotificationEntry>& entries);
  std::string bodyText(const std::string& text) const;
  DesktopNotification notificationFor(const std::string& title, const std::string& text) const;

  void onActionInvoked(std::uint32_t id, const std::string& key) override;
  void onNotificationClosed(std::uint32_t id) override;

  IMainThread& mainThread_;
  const ILocalizer& localizer_;
  std::unique_ptr<IDesktopNotifications> service_;
  FolderOpener openFolder_;
  std::function<bool()> useDesktop_;

  Service state_ = Service::Unknown;
  DesktopCapabilities capabilities_;
  std::vector<Pending> waiting_;
  bool jobsUseDesktop_ = false;
  std::deque<Job> jobs_;
  std::shared_ptr<Slot> failures_;
  std::vector<std::string> failureTexts_;
  std::map<std::uint32_t, std::string> folders_;
  std::shared_ptr<DesktopNotificationHandler*> alive_;
};

}  // namespace lunvik
