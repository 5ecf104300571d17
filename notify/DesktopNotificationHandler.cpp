/*
 * Shows notifications through the desktop's service and hands them to the base handler's panel
 * when the desktop is not to be used or the service is absent or refuses. An entry is brought to
 * the main thread, given a slot and a text, held in waiting_ until the service's capabilities are
 * known, then sent as a request. A slot stands for one notification on the desktop: entries that
 * share it replace each other, using the id that arrives with the service's answer. Callbacks hold
 * the handler weakly, so an answer after its end does nothing.
 */
#include "notify/DesktopNotificationHandler.h"

#include <utility>

#include "common/Log.h"

namespace lunvik {

DesktopNotificationHandler::DesktopNotificationHandler(IMainThread& mainThread, INotificationPanel& panel,
                                                       const ILocalizer& localizer,
                                                       std::unique_ptr<IDesktopNotifications> service,
                                                       FolderOpener openFolder, std::function<bool()> useDesktop)
    : NotificationHandler(mainThread, panel, &localizer),
      mainThread_(mainThread),
      localizer_(localizer),
      service_(std::move(service)),
      openFolder_(std::move(openFolder)),
      useDesktop_(std::move(useDesktop)),
      alive_(std::make_shared<DesktopNotificationHandler*>(this)) {
  service_->setListener(this);
}

DesktopNotificationHandler::~DesktopNotificationHandler() { service_->setListener(nullptr); }

void DesktopNotificationHandler::addNotification(const NotificationEntry& entry) {
  if (mainThread_.isMainThread()) {
    handle(entry);
    return;
  }
  std::weak_ptr<DesktopNotificationHandler*> alive = alive_;
  mainThread_.post([alive, entry] {
    if (auto self = alive.lock()) (*self)->handle(entry);
  });
}

void DesktopNotificationHandler::hideWindow() {
  NotificationHandler::hideWindow();
  if (jobs_.empty()) return;
  // A job that ends without a summary leaves no "started" notification behind that nothing will replace.
  const Job& ended = jobs_.front();
  if (!ended.summarized && ended.slot->id != 0 && !ended.slot->inFlight) service_->close(ended.slot->id);
  jobs_.pop_front();
  // Failures of overlapping jobs share one notification. Once the last job ends the list starts
  // afresh, so a later failure does not replace the old one.
  if (jobs_.empty()) {
    failures_.reset();
    failureTexts_.clear();
  }
}

void DesktopNotificationHandler::handle(const NotificationEntry& entry) {
  const bool started = entry.kind == NotificationKind::DownloadStarted;
  // Chosen when the first of overlapping jobs starts and kept until none is left, so that a job's
  // entries do not split between desktop and panel if the setting changes midway. This must come
  // before the new job is added, as it tests for an empty list.
  if (jobs_.empty() && started) jobsUseDesktop_ = useDesktop_();
  const bool desktop = jobs_.empty() && !started ? useDesktop_() : jobsUseDesktop_;
  if (started) jobs_.emplace_back();
  if (!desktop) {
    NotificationHandler::addNotification(entry);
    return;
  }
  // Which notification an entry replaces is decided now, even if the service has yet to answer: by then the job
  // may have ended.
  Pending pending{entry, nullptr, entry.text};
  // Only the pending text is extended; the entry stays as it came, for the panel to show if the
  // service fails.
  if (!entry.warning.empty()) pending.text += "\n" + entry.warning;
  switch (entry.kind) {
    case NotificationKind::DownloadStarted:
      pending.slot = jobs_.back().slot;
      break;
    case NotificationKind::DownloadFailed: {
      if (!failures_) failures_ = std::make_shared<Slot>();
      pending.slot = failures_;
      // Each failure replaces the notification with one built from all texts so far, while
      // pending.entry keeps just its own failure for the panel.
      failureTexts_.push_back(pending.text);
      pending.text = failureListText(localizer_, failureTexts_, kFailuresListed);
      break;
    }
    case NotificationKind::DownloadFinished:
      // A summary goes to the oldest job without one: with two jobs started, the first summary
      // replaces the first job's notification and the second the other's. With no such job left it
      // gets a slot of its own below.
      for (Job& job : jobs_) {
        if (job.summarized) continue;
        job.summarized = true;
        pending.slot = job.slot;
        break;
      }
      break;
    case NotificationKind::Message:
      break;
  }
  if (!pending.slot) pending.slot = std::make_shared<Slot>();

  switch (state_) {
    case Service::Ready:
      send(pending.slot, requestFor(pending));
      return;
    case Service::Unknown:
      waiting_.push_back(std::move(pending));
      askService();
      return;
    case Service::Asking:
      waiting_.push_back(std::move(pending));
      return;
  }
}

void DesktopNotificationHandler::askService() {
  state_ = Service::Asking;
  std::weak_ptr<DesktopNotificationHandler*> alive = alive_;
  service_->capabilities([alive](std::optional<DesktopCapabilities> capabilities) {
    auto self = alive.lock();
    if (!self) return;
    DesktopNotificationHandler& handler = **self;
    // Taken out before use, so that an entry added to waiting_ during the calls below cannot upset
    // the loop.
    std::vector<Pending> waiting = std::move(handler.waiting_);
    handler.waiting_.clear();
    if (!capabilities) {
      LOG_WARN("No desktop notification service: notifications go to the panel");
      // Back to unknown rather than off, so the next entry asks the service again.
      handler.state_ = Service::Unknown;
      for (const auto& pending : waiting) handler.NotificationHandler::addNotification(pending.entry);
      return;
    }
    handler.state_ = Service::Ready;
    handler.capabilities_ = *capabilities;
    for (const auto& pending : waiting) handler.send(pending.slot, handler.requestFor(pending));
  });
}

// Reads capabilities_, so it may be called only once the service has answered.
DesktopNotificationHandler::Request DesktopNotificationHandler::requestFor(const Pending& pending) const {
  Request request;
  request.fallback.push_back(pending.entry);
  request.notification = notificationFor(pending.entry.title, pending.text);
  request.notification.critical = pending.entry.kind == NotificationKind::DownloadFailed;
  if (pending.entry.kind == NotificationKind::DownloadFinished && capabilities_.actions &&
      !pending.entry.folder.empty()) {
    request.notification.actions.emplace_back(kOpenFolderAction, localizer_.text("ACTION_OPEN_FOLDER"));
    request.folder = pending.entry.folder;
  }
  return request;
}

// At most one request per slot is under way, and one more waits. If B and then C arrive while A is
// being sent, C takes B's place, but its fallback becomes B, C: on the desktop only the latest
// matters, while the panel must still get every entry, in order.
void DesktopNotificationHandler::send(const std::shared_ptr<Slot>& slot, Request request) {
  // Replacing needs the id of the notification before, which comes with its answer.
  if (slot->inFlight) {
    if (slot->next)
      request.fallback.insert(request.fallback.begin(), slot->next->fallback.begin(), slot->next->fallback.end());
    slot->next = std::move(request);
    return;
  }
  slot->inFlight = true;
  request.notification.replacesId = slot->id;
  // Copied, because the same call moves request into the callback and a reference into it could
  // then name an emptied object.
  const DesktopNotification notification = request.notification;
  std::weak_ptr<DesktopNotificationHandler*> alive = alive_;
  service_->notify(notification, [alive, slot, request = std::move(request)](std::optional<std::uint32_t> id) mutable {
    if (auto self = alive.lock()) (*self)->onSent(slot, id, std::move(request));
  });
}

void DesktopNotificationHandler::onSent(const std::shared_ptr<Slot>& slot, std::optional<std::uint32_t> id,
                                        Request request) {
  slot->inFlight = false;
  std::optional<Request> next = std::move(slot->next);
  // A moved-from optional still holds a value; without the reset the next answer would send an
  // empty request.
  slot->next.reset();
  if (!id) {
    LOG_WARN("The desktop notification service did not take a notification: it goes to the panel");
    // Asked again before the next notification, in case the service comes back.
    if (state_ == Service::Ready) state_ = Service::Unknown;
    toPanel(request.fallback);
    if (next) toPanel(next->fallback);
    return;
  }
  // The service may answer with another id than the one to be replaced; the old id's folder is
  // then of no more use.
  if (slot->id != *id) folders_.erase(slot->id);
  slot->id = *id;
  if (!request.folder.empty()) {
    folders_[*id] = request.folder;
  } else {
    // A reused id must not keep the folder of the content it showed before.
    folders_.erase(*id);
  }
  if (next) send(slot, std::move(*next));
}

void DesktopNotificationHandler::toPanel(const std::vector<NotificationEntry>& entries) {
  // Named with its class, since this class's own addNotification would route the entry to the
  // desktop again.
  for (const auto& entry : entries) NotificationHandler::addNotification(entry);
}

// Escapes only for a service that reads markup; another would show the escapes literally. Going
// byte by byte is fine for UTF-8, whose multi-byte characters contain none of these three.
std::string DesktopNotificationHandler::bodyText(const std::string& text) const {
  if (!capabilities_.bodyMarkup) return text;
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '&':
        escaped += "&amp;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

DesktopNotification DesktopNotificationHandler::notificationFor(const std::string& title,
                                                                const std::string& text) const {
  DesktopNotification notification;
  if (capabilities_.body) {
    notification.summary = title;
    notification.body = bodyText(text);
  } else {
    // A service without bodies shows the summary alone, which then has to carry the text.
    std::string line = text;
    for (char& c : line) {
      if (c == '\n') c = ' ';
    }
    // Title "Done" with the text "3 files" and a second line "Disk low" gives "Done: 3 files Disk
    // low".
    notification.summary = line.empty() ? title : title + ": " + line;
  }
  return notification;
}

void DesktopNotificationHandler::onActionInvoked(std::uint32_t id, const std::string& key) {
  if (key != kOpenFolderAction) return;
  const auto folder = folders_.find(id);
  // An id without a remembered folder is ignored, such as one already closed or replaced by an
  // entry without a folder.
  if (folder == folders_.end()) return;
  LOG_INFO("Opening download folder {}", folder->second);
  openFolder_(folder->second);
}

void DesktopNotificationHandler::onNotificationClosed(std::uint32_t id) { folders_.erase(id); }

}  // namespace lunvik
