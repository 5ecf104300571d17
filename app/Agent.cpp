/*
 * Turns the arrival of a recorder into a download job and shows the job's state in the tray icon,
 * its menu and tooltip, and the notification panel. Connections of both kinds of recorder lead to
 * onVolumeNameEvent, which starts the job; progress, failures and the end come back through the
 * on... callbacks. Menu, job count and eject state are handled on the main thread, so callbacks
 * from copy threads move there first, except for the progress figures, which progressLock_ guards.
 * The menu has to be set before createTray, which hands it to the status item.
 */
#include "app/Agent.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include <QAction>
#include <QGuiApplication>
#include <QLocale>
#include <QMenu>
#include <QString>

#include "app/ThemedIcon.h"
#include "app/TrayMenu.h"
#include "common/Log.h"
#include "common/PathText.h"
#include "common/RecorderLayout.h"
#include "common/SettingsKeys.h"
#include "device/RecorderMountPolicy.h"
#include "download/JobSummary.h"
#include "qtcore/QtSettings.h"
#include "qtcore/QtText.h"

namespace lunvik {

namespace {

constexpr const char* kIconDefault = ":/icons/lunvik-tray.png";
constexpr const char* kIconError = ":/icons/lunvik-tray-error.png";

// A USB product or folder name may hold any bytes; what is shown is text, invalid sequences replaced.
std::string shownName(const std::string& name) { return QString::fromStdString(name).toStdString(); }

const char* onOff(bool on) { return on ? "ON" : "OFF"; }

}  // namespace

// Each component comes from an optional factory. One that is not given leaves its pointer null,
// and the methods test for that before use, so the agent also runs without a display, a tray or a
// panel.
Agent::Agent(IMainThread& mainThread, ISettings& settings, const ILocalizer& localizer, AgentComponents components)
    : mainThread_(mainThread),
      settings_(settings),
      localizer_(localizer),
      components_(std::move(components)),
      alive_(std::make_shared<Agent*>(this)) {
  // Shown until the first job ends; onJobFinished then puts that job's result in its place.
  idleToolTip_ = qText(localizer_.text("TOOLTIP_IDLE"));
  if (components_.fileLogger) fileLogger_ = components_.fileLogger();
  if (components_.preferencesWindowController) {
    preferencesWindowController_ = components_.preferencesWindowController();
  }
  if (components_.notificationHandler) notificationHandler_ = components_.notificationHandler();
  if (components_.downloadManager) downloadManager_ = components_.downloadManager(*this, *this);
  registerSettingsDefaults(settings_);
  // Read after the defaults are registered, and kept in a member because start() writes false to
  // the key.
  firstRun_ = settings_.boolValue(settings::kFirstTimeStart);
  // Last: the watcher may report a recorder that is already mounted before it returns.
  if (components_.connectionHandler) connectionHandler_ = components_.connectionHandler(*this);
}

// The order matters: onProgress makes a weak pointer from alive_ on a copy thread, so alive_ may
// only be reset once those threads have ended.
Agent::~Agent() {
  // Its copy threads report progress here until they have ended.
  downloadManager_.reset();
  // Tooltip updates still queued on the main thread find the agent gone.
  alive_.reset();
}

// Takes ownership of the menu. Its items are refreshed whenever it is about to open, which is
// where a recorder unplugged in the meantime drops out. The lambda may hold this because the agent
// owns the menu it is connected to.
void Agent::setTrayMenu(std::unique_ptr<QMenu> menu) {
  trayMenu_ = std::move(menu);
  if (trayMenu_) QObject::connect(trayMenu_.get(), &QMenu::aboutToShow, [this] { updateMenuItems(); });
}

void Agent::createTray() {
  if (components_.statusItem) statusItem_ = components_.statusItem();
  if (!statusItem_) {
    LOG_WARN("No status bar: running without a status item");
    return;
  }
  // Only lent: the agent keeps owning the menu. Without an earlier setTrayMenu this passes null.
  statusItem_->setMenu(trayMenu_.get());
  statusItem_->setOpenPreferences([this] { showPreferencesWindow(); });
  statusItem_->setToolTip(idleToolTip_);
  // Pixmaps need a GUI application. Under a plain QCoreApplication both icons stay empty, and an
  // empty one is set below.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    trayIcon_ = themedIcon("lunvik-tray", kIconDefault);
    trayErrorIcon_ = themedIcon("lunvik-tray-error", kIconError);
  }
  statusItem_->setImage(trayIcon_);
  if (!statusItem_->isVisibleInTray()) {
    LOG_WARN("No system tray: the status item shows once a tray appears; start lunvik again for the preferences");
  }
}

void Agent::start() {
  // Without a display the first run is left for the first start with one, which shows the Preferences.
  if (firstRun_ && preferencesWindowController_) {
    // Written and synced before the window opens, so that the first run is on record even if the
    // agent ends while the window is still showing.
    settings_.setBool(settings::kFirstTimeStart, false);
    settings_.sync();
    showPreferencesWindow();
  }
  if (components_.loginItem) components_.loginItem();
  if (components_.dockedRecorderScanner) dockedRecorders_ = components_.dockedRecorderScanner(*this);
  // Comes after the scanner is made, since the recorders it knows decide whether "Download Now" is
  // enabled.
  updateMenuItems();
}

void Agent::showPreferencesWindow() {
  if (!preferencesWindowController_) {
    LOG_WARN("No display: the preferences window cannot be shown; the settings are read from the settings store");
    return;
  }
  preferencesWindowController_->showWindow();
}

void Agent::onVeyraConnected(const std::string& volumePath, const std::string& deviceType) {
  if (!mainThread_.isMainThread()) {
    // The strings are copied into the call, because the caller's references may be gone by the
    // time it runs.
    mainThread_.post([this, volumePath, deviceType] { onVeyraConnected(volumePath, deviceType); });
    return;
  }
  // Kept because the job is given the dictations folder below the mount, while ejecting goes by
  // the mount root. It is set in the same main thread call that starts the job, so both belong to
  // the same recorder.
  veyraMountPath_ = volumePath;
  // A smart recorder's storage is never write-protected for the download.
  onVolumeNameEvent({joinPath(volumePath, kSmartRecorderDictationsFolder)}, deviceType, false, RecorderKind::Smart);
}

// The mount path becomes the single volume of its own job. The name is made valid text here
// because it goes on into notifications and eject entries.
void Agent::onDockedRecorder(const DockedRecorder& recorder) {
  onVolumeNameEvent({recorder.mountPath}, shownName(recorder.name), recorder.writeProtected);
}

// Starts one job for the given volumes. Quitting is disabled first and stays so until
// onJobFinished enables it, or until this method does so itself because no job could be started.
// Everything onJobFinished relies on, such as the job count, the eject state and the folder, is
// set before the download manager is asked to start.
void Agent::onVolumeNameEvent(const std::vector<std::string>& volumes, const std::string& recorderName,
                              bool writeProtection, RecorderKind kind) {
  if (!mainThread_.isMainThread()) {
    mainThread_.post([this, volumes, recorderName, writeProtection, kind] {
      onVolumeNameEvent(volumes, recorderName, writeProtection, kind);
    });
    return;
  }
  LOG_INFO("onVolumeNameEvent[{}]", recorderName);
  for (const auto& volume : volumes) LOG_INFO("onVolumeNameEvent[{}]: {}", recorderName, volume);

  // Clears the error icon that a failure in an earlier job may have left.
  if (statusItem_) statusItem_->setImage(trayIcon_);
  setQuitEnabled(false);

  LOG_INFO("Write protection for device is {}", onOff(writeProtection));

  const bool deleteFiles = settings_.boolValue(settings::kDeleteFilesAfterDownload);
  if (settings_.boolValue(settings::kShowDownloadStart) && notificationHandler_) {
    NotificationEntry entry;
    entry.title = localizer_.text("DOWNLOAD_STARTED_TITLE");
    entry.text = fillPlaceholders(localizer_.text("DOWNLOAD_STARTED_WITH_DEVICE_@"), {recorderName});
    entry.showProgress = true;
    // The protection only matters where it keeps the originals that would have been deleted.
    entry.warning = writeProtection && deleteFiles ? localizer_.text("WARNING_WRITE_PROTECTION_ON") : std::string();
    entry.kind = NotificationKind::DownloadStarted;
    notificationHandler_->addNotification(entry);
  }

  // Taken once: a setting changed while the job runs never reaches it.
  std::optional<DownloadOptions> options = DownloadOptions::fromSettings(settings_);
  // Write protection wins over the setting. With deletion on and protection on, the originals stay
  // and the notification above carries the warning; with deletion off, protection changes nothing
  // and no warning is given.
  const bool deleteAfterDownload = writeProtection ? false : deleteFiles;
  LOG_INFO("Delete Files is {}", onOff(deleteAfterDownload));

  if (!downloadManager_ || !options) {
    // No job will report back, so nothing else would enable quitting or release the panel.
    LOG_ERROR("No download started: download mode {} is unknown", settings_.intValue(settings::kAutomaticDownloadMode));
    setQuitEnabled(true);
    if (notificationHandler_) notificationHandler_->hideWindow();
    return;
  }
  if (components_.recordersForHistory) {
    std::vector<RecorderIdentity> recorders =
        components_.recordersForHistory(volumes, kind == RecorderKind::Smart ? "smart" : "docked");
    // The library's name where the registry knows none (a disk on no USB device).
    for (auto& recorder : recorders) {
      if (recorder.name.empty()) recorder.name = recorderName;
    }
    // Handed over before start(), so that the identities are in place when the job begins.
    downloadManager_->setRecorders(std::move(recorders));
  }
  // Counted before start() is called. onJobFinished does not count below zero, so a job that ended
  // within that call would otherwise leave the count at 1 with nothing running.
  ++runningJobs_;
  // Registered by mount root, which is what updateEjectItems and ejectRecorder ask for later. For
  // a docked recorder the volumes are the roots already; for a smart one they are a folder inside
  // it.
  eject_.jobStarted(kind == RecorderKind::Smart ? std::vector<std::string>{veyraMountPath_} : volumes, recorderName);
  // setQuitEnabled(false) refreshed the menu while the count did not yet include this job; only
  // now can the stop item be enabled for it.
  updateMenuItems();
  // Overrides what the settings gave, so that the write protection takes effect in the job.
  options->deleteOriginals = deleteAfterDownload;
  // Used for the finish notification. With several jobs running it is the folder of the one
  // started last.
  lastDownloadFolder_ = options->destination;
  {
    // Cleared before the job starts, so that its first report is not measured against the bytes
    // and the speed of the one before. The lock is needed because copy threads write the same
    // fields.
    std::lock_guard lock(progressLock_);
    progress_ = NotificationProgress{};
    rate_.restart();
  }
  downloadManager_->start(volumes, *options);
}

// To be called on the main thread: it reads the job count and does not move itself there.
void Agent::showWarning(const std::string& text) {
  if (!notificationHandler_) return;
  NotificationEntry entry;
  entry.title = localizer_.text("HISTORY_WARNING_TITLE");
  entry.text = text;
  notificationHandler_->addNotification(entry);
  // A job's panel is released by its finish; this one has no job to wait for.
  if (runningJobs_ == 0) notificationHandler_->hideWindow();
}

// The flag also stands for "no download going on": while it is false, downloadNow returns at once
// and its menu item is disabled.
void Agent::setQuitEnabled(bool enabled) {
  quitEnabled_ = enabled;
  if (QAction* quit = menuItem(tray_menu::kQuit)) quit->setEnabled(enabled);
  updateMenuItems();
}

// Looks items up by object name, since the visible text depends on the language. Gives null
// without a menu or a match, which callers have to test.
QAction* Agent::menuItem(const char* name) const {
  if (!trayMenu_) return nullptr;
  for (QAction* item : trayMenu_->actions()) {
    if (item->objectName() == QLatin1String(name)) return item;
  }
  return nullptr;
}

// Asks both sources anew on each call and caches nothing, so the answer is as fresh as theirs.
bool Agent::anyRecorderConnected() const {
  if (dockedRecorders_ && !dockedRecorders_->connectedRecorders().empty()) return true;
  return connectionHandler_ && connectionHandler_->getVeyraDeviceInfo().has_value();
}

// While a job runs, quitEnabled_ is false and the count is at least 1, so the download item is
// disabled and the stop item enabled. With no job it is the other way round, provided a recorder
// is connected.
void Agent::updateMenuItems() {
  if (QAction* item = menuItem(tray_menu::kDownloadNow)) item->setEnabled(quitEnabled_ && anyRecorderConnected());
  if (QAction* item = menuItem(tray_menu::kStopDownload)) item->setEnabled(runningJobs_ > 0);
  updateEjectItems();
}

// Only asks the jobs to stop. The count and the menu stay as they are until the end of each job
// arrives in onJobFinished.
void Agent::stopDownload() {
  if (!downloadManager_ || runningJobs_ == 0) return;
  LOG_INFO("Stop asked for {} running downloads", runningJobs_);
  downloadManager_->stopJobs();
}

// Builds the eject entries from scratch: the old ones are removed, then each connected recorder
// that has been downloaded from gets one.
void Agent::updateEjectItems() {
  if (!trayMenu_ || !components_.eject) return;
  // actions() returns a list of its own, so removing items from the menu does not disturb the
  // loop.
  for (QAction* item : trayMenu_->actions()) {
    if (item->objectName() == QLatin1String(tray_menu::kEject)) {
      trayMenu_->removeAction(item);
      // Deleted later from the event loop, so that an item still delivering its own signal stays
      // valid until then.
      item->deleteLater();
    }
  }
  std::vector<std::string> roots;
  if (dockedRecorders_) {
    for (const auto& recorder : dockedRecorders_->connectedRecorders()) roots.push_back(recorder.mountPath);
  }
  if (const auto smart = connectionHandler_ ? connectionHandler_->getVeyraDeviceInfo() : std::nullopt) {
    roots.push_back(smart->mountPath);
  }
  // Each after the one before, from "Download Now" on.
  QAction* before = nullptr;
  // Read again after the removal, so that the anchor cannot be an old eject item about to be
  // deleted.
  const QList<QAction*> items = trayMenu_->actions();
  // Finds the item that follows "Download Now" and stops one short of the end so that i + 1
  // exists. For the items Download Now, Stop, Quit the anchor is Stop, and entries A and B end up
  // as Download Now, A, B, Stop, Quit. If "Download Now" is last or absent, the anchor stays null
  // and insertAction appends.
  for (qsizetype i = 0; i + 1 < items.size(); ++i) {
    if (items[i]->objectName() == QLatin1String(tray_menu::kDownloadNow)) before = items[i + 1];
  }
  for (const std::string& root : roots) {
    if (!eject_.downloadedFrom(root)) continue;
    auto* item = new QAction(qText(fillPlaceholders(localizer_.text("MENU_EJECT_@"), {shownRecorderName(root)})),
                             trayMenu_.get());
    item->setObjectName(QLatin1String(tray_menu::kEject));
    // Disabled while a job is active, since ejecting could take the volume away from a copy under
    // way.
    item->setEnabled(!eject_.jobsActive());
    QObject::connect(item, &QAction::triggered, trayMenu_.get(), [this, root] { ejectRecorder(root); });
    trayMenu_->insertAction(before, item);
  }
}

// Ejects one recorder or says why not. What eject_ knows is asked first, then the disk itself is
// looked at, because something else may be mounted at the same path by now.
void Agent::ejectRecorder(const std::string& mountRoot) {
  if (!components_.eject) return;
  // Looked up before forget() can be called below, so that the messages still have the name.
  const std::string name = shownRecorderName(mountRoot);
  std::optional<EjectOutcome> refusal = eject_.refusal(mountRoot);
  if (!refusal && !holdsRecorderFolders(mountRoot)) {
    // With the error code, the calls report a file system error through their result and do not
    // throw. A folder that cannot be listed counts as not empty and is then treated as another
    // disk.
    std::error_code error;
    // Pulled already, its mount folder gone or left empty: there is nothing to eject, and nothing to tell.
    if (!std::filesystem::exists(mountRoot, error) || std::filesystem::is_empty(mountRoot, error)) {
      LOG_INFO("Not ejecting {}: the recorder is gone", mountRoot);
      eject_.forget(mountRoot);
      return;
    }
    // Another disk was mounted in the recorder's place since it was downloaded from.
    refusal = EjectOutcome::kNotARecorder;
  }
  if (refusal) {
    LOG_INFO("Not ejecting {}: {}", mountRoot, describe(*refusal));
    // Forgotten only when the disk is not a recorder. After any other refusal the root stays
    // known, so its menu entry remains for another try.
    if (*refusal == EjectOutcome::kNotARecorder) eject_.forget(mountRoot);
    tellEjectOutcome(name, *refusal, {});
    return;
  }
  LOG_INFO("Ejecting the recorder at {}", mountRoot);
  // The outcome may arrive after the agent is gone. The weak pointer has then expired and the
  // callback does nothing; path and name travel with it as copies.
  components_.eject(mountRoot, [this, alive = std::weak_ptr<Agent*>(alive_), mountRoot, name](
                                   EjectOutcome outcome, const std::string& message) {
    if (!alive.lock()) return;
    // After a failed eject the root stays known and can be tried again from the menu.
    if (safeToUnplug(outcome)) eject_.forget(mountRoot);
    tellEjectOutcome(name, outcome, message);
  });
}

// Falls back to the last part of the path where no name is known: /media/REC1 is then shown as
// REC1.
std::string Agent::shownRecorderName(const std::string& mountRoot) const {
  const std::string name = eject_.nameOf(mountRoot);
  return name.empty() ? std::string(lastPathComponent(mountRoot)) : name;
}

// The name fills the first placeholder of the text and the message the second; a refusal passes an
// empty message. The panel is released right away, because no job's end will do it for this
// notification.
void Agent::tellEjectOutcome(const std::string& name, EjectOutcome outcome, const std::string& message) {
  if (!notificationHandler_) return;
  NotificationEntry entry;
  entry.title = localizer_.text(safeToUnplug(outcome) ? "EJECT_DONE_TITLE" : "EJECT_FAILED_TITLE");
  entry.text = fillPlaceholders(localizer_.text(ejectTextKey(outcome)), {name, message});
  entry.kind = NotificationKind::Message;
  notificationHandler_->addNotification(entry);
  notificationHandler_->hideWindow();
}

// Both kinds of recorder are collected before the first job starts. The flag is tested only once,
// up front, because the first job sets it to false and the others must still follow: two docked
// recorders and a smart one lead to three jobs.
void Agent::downloadNow() {
  if (!quitEnabled_) return;
  const std::vector<DockedRecorder> docked =
      dockedRecorders_ ? dockedRecorders_->connectedRecorders() : std::vector<DockedRecorder>{};
  const std::optional<VeyraDeviceInfo> smart =
      connectionHandler_ ? connectionHandler_->getVeyraDeviceInfo() : std::nullopt;
  LOG_INFO("Download now: {} docked recorders, {} smart recorder", docked.size(), smart ? 1 : 0);
  for (const auto& recorder : docked) onDockedRecorder(recorder);
  if (smart) onVeyraConnected(smart->mountPath, smart->deviceType);
}

void Agent::openDownloadFolder() {
  const std::string folder = settings_.stringValue(settings::kDownloadFolder).value_or("");
  if (components_.openFolder && !folder.empty()) components_.openFolder(folder);
}

void Agent::openLogFolder() {
  const std::string folder = components_.logFolder ? components_.logFolder() : std::string();
  if (components_.openFolder && !folder.empty()) components_.openFolder(folder);
}

// Stores the totals under the lock and shows nothing; they become visible with the next
// onProgress.
void Agent::onTotals(std::int64_t filesTotal, std::int64_t bytesTotal) {
  std::lock_guard lock(progressLock_);
  progress_.filesTotal = filesTotal;
  progress_.bytesTotal = bytesTotal;
}

// Stays on the thread that reports and does not wait for the main one. It therefore touches the
// shared figures only under the lock, and passes a copy to the panel after letting go of it.
void Agent::onProgress(std::int64_t filesDone, std::int64_t filesFound, std::int64_t bytesCopied,
                       const std::string& /*currentFile*/) {
  NotificationProgress progress;
  bool queue = false;
  {
    std::lock_guard lock(progressLock_);
    progress_.filesDone = filesDone;
    // Replaces the file total set by onTotals, while the byte total stays as it was set there.
    progress_.filesTotal = filesFound;
    progress_.bytesDone = bytesCopied;
    // A monotonic clock, so that setting the system time during a copy does not distort the rate.
    const std::chrono::milliseconds now = components_.monotonicNow
                                              ? components_.monotonicNow()
                                              : std::chrono::duration_cast<std::chrono::milliseconds>(
                                                    std::chrono::steady_clock::now().time_since_epoch());
    rate_.sample(now, bytesCopied);
    // Only against the totals: before them the bytes to come are not known.
    const std::optional<std::chrono::seconds> left = rate_.timeLeft(progress_);
    progress_.secondsLeft = left ? std::optional<std::int64_t>(left->count()) : std::nullopt;
    // The speed is given only along with a time left, so before the totals are known neither
    // appears.
    const std::optional<double> speed = left ? rate_.bytesPerSecond() : std::nullopt;
    progress_.bytesPerSecond = speed ? std::optional<std::int64_t>(static_cast<std::int64_t>(*speed)) : std::nullopt;
    progress = progress_;
    // The copy thread reports per file and per block: one tooltip update at a time is queued.
    queue = !toolTipUpdateQueued_;
    // If ten reports come in before the main thread gets round to the update, only the first
    // queues one. The figures of the other nine are not lost, as the update reads progress_ when
    // it runs.
    toolTipUpdateQueued_ = true;
  }
  if (notificationHandler_) notificationHandler_->setProgress(progress);
  if (queue) {
    mainThread_.post([alive = std::weak_ptr<Agent*>(alive_)] {
      if (const auto self = alive.lock()) (*self)->showProgressInToolTip();
    });
  }
}

void Agent::showProgressInToolTip() {
  NotificationProgress progress;
  {
    std::lock_guard lock(progressLock_);
    // Cleared under the same lock that guards the copy. A report arriving after this queues a new
    // update, so the latest figures still reach the tooltip.
    toolTipUpdateQueued_ = false;
    progress = progress_;
  }
  // A report queued just before its job finished must not cover the result.
  if (runningJobs_ == 0 || !statusItem_) return;
  std::string text = fillPlaceholders(localizer_.countedText("TOOLTIP_DOWNLOADING_@d_@d", progress.filesTotal),
                                      {std::to_string(progress.filesDone), std::to_string(progress.filesTotal)});
  const std::string timeLeft = timeLeftAndSpeedText(localizer_, progress);
  if (!timeLeft.empty()) text += "\n" + timeLeft;
  statusItem_->setToolTip(qText(text));
}

void Agent::showIdleToolTip() {
  if (statusItem_) statusItem_->setToolTip(idleToolTip_);
}

void Agent::onJobFinished(const JobResult* result) {
  if (!mainThread_.isMainThread()) {
    // Waits rather than posts, because result points to data of the caller that need only live as
    // long as this call.
    mainThread_.runAndWait([this, result] { onJobFinished(result); });
    return;
  }
  if (runningJobs_ > 0) --runningJobs_;
  // A missing result is treated as a default one, so that the tooltip, menu and panel are still
  // brought out of the running state.
  const JobResult counts = result != nullptr ? *result : JobResult{};
  const QDateTime at = components_.now ? components_.now() : QDateTime::currentDateTime();
  // Copied and renamed files both count as new: 3 copied and 2 renamed are told as 5. The text is
  // kept as the idle tooltip until the next job ends.
  idleToolTip_ =
      qText(fillPlaceholders(localizer_.text("TOOLTIP_LAST_DOWNLOAD_@_@d_@d"),
                             {QLocale().toString(at.time(), QLocale::ShortFormat).toStdString(),
                              countText(localizer_, job_summary::kNewKey, counts.copiedCount + counts.renamedCount),
                              countText(localizer_, job_summary::kFailedKey, counts.errorCount)}));
  showIdleToolTip();
  // After the count has gone down, so that the menu refresh in here sees the new number.
  setQuitEnabled(true);
  if (counts.recorderFlushError != 0 && notificationHandler_) {
    // The user must not take the recorder's deletions for done: told whatever the summary setting says.
    if (statusItem_) statusItem_->setImage(trayErrorIcon_);
    NotificationEntry entry;
    entry.title = localizer_.text("DOWNLOAD_ERROR_TITLE");
    entry.text = localizer_.text(job_summary::kRecorderNotFlushedKey);
    entry.kind = NotificationKind::DownloadFinished;
    entry.folder = lastDownloadFolder_;
    notificationHandler_->addNotification(entry);
  } else if (settings_.boolValue(settings::kShowDownloadFinished) && notificationHandler_) {
    NotificationEntry entry;
    entry.title = localizer_.text("DOWNLOAD_FINISHED_TITLE");
    entry.text = job_summary::counts(localizer_, counts);
    entry.kind = NotificationKind::DownloadFinished;
    entry.folder = lastDownloadFolder_;
    notificationHandler_->addNotification(entry);
  }
  if (notificationHandler_) notificationHandler_->hideWindow();
  // The job has written out its recorders' changes before it ended: ejecting comes after.
  for (const std::string& root : eject_.jobEnded(settings_.boolValue(settings::kEjectRecorderWhenDone))) {
    ejectRecorder(root);
  }
}

// A message without failure details takes the same way, with an empty failure and so no cause to
// show.
void Agent::onMessage(const std::string& message) { onFileFailed(message, {}); }

void Agent::onFileFailed(const std::string& message, const FileFailure& failure) {
  if (!mainThread_.isMainThread()) {
    // Capturing by reference is fine only because the caller is blocked until the call has run; a
    // posted call would need copies.
    mainThread_.runAndWait([this, &message, &failure] { onFileFailed(message, failure); });
    return;
  }
  // The error icon outlasts the job's end and is taken back when the next job starts.
  if (statusItem_) statusItem_->setImage(trayErrorIcon_);
  if (notificationHandler_) {
    NotificationEntry entry;
    entry.title = localizer_.text("DOWNLOAD_ERROR_TITLE");
    entry.text = message;
    entry.warning = failure.cause;
    entry.kind = NotificationKind::DownloadFailed;
    notificationHandler_->addNotification(entry);
  }
}

}  // namespace lunvik
