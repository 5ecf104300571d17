/*
 * Connects recorders, download jobs and the desktop. A recorder reported by a handler or asked for
 * in the menu ends up in onVolumeNameEvent, which starts a job; the job's reports of progress,
 * failures and its end feed the notifications, the tray item and the menu, and its end may lead to
 * ejecting. The menu and the job count belong to the main thread, while Progress_, Rate_ and
 * ToolTipUpdateQueued_ are shared with the copy threads under ProgressLock_. setMenuletMenu has to
 * come before awakeFromNib, which hands the menu to the status item.
 */
#include "app/Lunvik4MacAppDelegate.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include <QAction>
#include <QGuiApplication>
#include <QIconEngine>
#include <QLocale>
#include <QMenu>
#include <QString>

#include "app/MenuletMenu.h"
#include "common/Log.h"
#include "common/PathText.h"
#include "common/RecorderLayout.h"
#include "common/SettingsKeys.h"
#include "device/RecorderMountPolicy.h"
#include "download/JobSummary.h"
#include "qtcore/QtSettings.h"

namespace lunvik {

namespace {

constexpr const char* kIconDefault = ":/icons/Lunvik4MAC_menulet_icon_default.png";
constexpr const char* kIconError = ":/icons/Lunvik4MAC_menulet_icon_error.png";

// A USB product or folder name may hold any bytes; what is shown is text, invalid sequences replaced.
std::string shownName(const std::string& name) { return QString::fromStdString(name).toStdString(); }

const char* onOff(bool on) { return on ? "ON" : "OFF"; }

QString qText(const std::string& text) { return QString::fromStdString(text); }

// An icon the desktop's theme may replace: it always carries its theme name, which status hosts are given, and
// draws the theme's icon of that name where there is one, else the program's own.
class ThemedIconEngine final : public QIconEngine {
 public:
  ThemedIconEngine(QString name, QIcon own) : name_(std::move(name)), own_(std::move(own)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    shown().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return shown().pixmap(size, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return shown().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return shown().availableSizes(mode, state);
  }
  QIconEngine* clone() const override { return new ThemedIconEngine(name_, own_); }
  QString iconName() override { return name_; }
  bool isNull() override { return shown().isNull(); }

 private:
  // Looked up anew on each call, so a change of the desktop's theme takes effect without setting
  // the icon again. A theme icon that offers no sizes counts as missing and gives way to the
  // program's own.
  QIcon shown() const {
    QIcon themed = QIcon::fromTheme(name_);
    return themed.isNull() || themed.availableSizes().isEmpty() ? own_ : themed;
  }

  QString name_;
  QIcon own_;
};

QIcon themedIcon(const char* name, const char* ownFile) {
  return QIcon(new ThemedIconEngine(QLatin1String(name), QIcon(QString::fromLatin1(ownFile))));
}

}  // namespace

// Each factory in the components may be empty, which leaves its part out. alive_ is what queued
// tooltip updates and eject answers hold weakly: once it is reset, they do nothing.
Lunvik4MacAppDelegate::Lunvik4MacAppDelegate(IMainThread& mainThread, ISettings& settings, const ILocalizer& localizer,
                                             AppComponents components)
    : mainThread_(mainThread),
      settings_(settings),
      localizer_(localizer),
      components_(std::move(components)),
      alive_(std::make_shared<Lunvik4MacAppDelegate*>(this)) {
  IdleToolTip_ = qText(localizer_.text("TOOLTIP_IDLE"));
  if (components_.fileLogger) FileLogger_ = components_.fileLogger();
  if (components_.preferencesWindowController) {
    PreferencesWindowController_ = components_.preferencesWindowController();
  }
  if (components_.notificationHandler) NotificationHandler_ = components_.notificationHandler();
  if (components_.downloadManager) downloadManager_ = components_.downloadManager(*this, *this);
  registerSettingsDefaults(settings_);
  FirstRun_ = settings_.boolValue(settings::kFirstTimeStart);
  // Last: the watcher may report a recorder that is already mounted before it returns.
  if (components_.connectionHandler) ConnectionHandler_ = components_.connectionHandler(*this);
}

// The order matters: onProgress reads alive_ on a copy thread, so it may be reset only when those
// threads have ended.
Lunvik4MacAppDelegate::~Lunvik4MacAppDelegate() {
  // Its copy threads report progress here until they have ended.
  downloadManager_.reset();
  // Tooltip updates still queued on the main thread find the delegate gone.
  alive_.reset();
}

void Lunvik4MacAppDelegate::setMenuletMenu(std::unique_ptr<QMenu> menu) {
  MenuletMenu_ = std::move(menu);
  // Nothing here is told when a recorder is unplugged, so the items are brought up to date each
  // time the menu opens. The delegate owns the menu, so the connection ends with it.
  if (MenuletMenu_) QObject::connect(MenuletMenu_.get(), &QMenu::aboutToShow, [this] { updateMenuItems(); });
}

void Lunvik4MacAppDelegate::awakeFromNib() {
  if (components_.statusItem) StatusItem_ = components_.statusItem();
  if (!StatusItem_) {
    LOG_WARN("No status bar: running without a status item");
    return;
  }
  StatusItem_->setMenu(MenuletMenu_.get());
  StatusItem_->setOpenPreferences([this] { showPreferencesWindow(); });
  StatusItem_->setToolTip(IdleToolTip_);
  // Icons need a QGuiApplication; under a plain QCoreApplication both stay empty.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    MenuletIconDefault_ = themedIcon("lunvik-tray", kIconDefault);
    MenuletIconDownloadError_ = themedIcon("lunvik-tray-error", kIconError);
  }
  StatusItem_->setImage(MenuletIconDefault_);
  if (!StatusItem_->isVisibleInTray()) {
    LOG_WARN("No system tray: the status item shows once a tray appears; start lunvik again for the preferences");
  }
}

void Lunvik4MacAppDelegate::applicationDidFinishLaunching() {
  // Without a display the first run is left for the first start with one, which shows the Preferences.
  if (FirstRun_ && PreferencesWindowController_) {
    // Written to the store before the window opens, so that the first run is over even if the
    // program ends abruptly while the window is shown.
    settings_.setBool(settings::kFirstTimeStart, false);
    settings_.sync();
    showPreferencesWindow();
  }
  if (components_.loginItem) components_.loginItem();
  if (components_.dockedRecorderScanner) DockedRecorders_ = components_.dockedRecorderScanner(*this);
  // Comes after the scanner is stored, as anyRecorderConnected asks it whether Download Now can be
  // enabled.
  updateMenuItems();
}

void Lunvik4MacAppDelegate::showPreferencesWindow() {
  if (!PreferencesWindowController_) {
    LOG_WARN("No display: the preferences window cannot be shown; the settings are read from the settings store");
    return;
  }
  PreferencesWindowController_->showWindow();
}

void Lunvik4MacAppDelegate::onVeyraConnected(const std::string& volumePath, const std::string& deviceType) {
  if (!mainThread_.isMainThread()) {
    mainThread_.post([this, volumePath, deviceType] { onVeyraConnected(volumePath, deviceType); });
    return;
  }
  // Kept because the job is given only the dictations folder below it, while ejecting needs the
  // mount path itself; onVolumeNameEvent reads it for a smart recorder.
  VeyraMountPath_ = volumePath;
  // A smart recorder's storage is never write-protected for the download.
  onVolumeNameEvent({joinPath(volumePath, kSmartRecorderDictationsFolder)}, deviceType, false, RecorderKind::Smart);
}

void Lunvik4MacAppDelegate::onDockedRecorder(const DockedRecorder& recorder) {
  onVolumeNameEvent({recorder.mountPath}, shownName(recorder.name), recorder.writeProtected);
}

// Starts the job for one recorder. It announces the start, then checks the mode, and only after
// that counts the job and hands it to the manager, so a start that is turned down leaves nothing
// behind in runningJobs_ or Eject_.
void Lunvik4MacAppDelegate::onVolumeNameEvent(const std::vector<std::string>& volumes, const std::string& recorderName,
                                              bool writeProtection, RecorderKind kind) {
  if (!mainThread_.isMainThread()) {
    // Everything is captured by value, since the caller's arguments may be gone when the main
    // thread gets to it.
    mainThread_.post([this, volumes, recorderName, writeProtection, kind] {
      onVolumeNameEvent(volumes, recorderName, writeProtection, kind);
    });
    return;
  }
  LOG_INFO("onVolumeNameEvent[{}]", recorderName);
  for (const auto& volume : volumes) LOG_INFO("onVolumeNameEvent[{}]: {}", recorderName, volume);

  // Takes back the error icon that a failed file of an earlier job may have left.
  if (StatusItem_) StatusItem_->setImage(MenuletIconDefault_);
  // Off until onJobFinished, or the unknown mode below, switches it on again; downloadNow reads
  // the same flag and starts nothing meanwhile.
  setQuitEnablet(false);

  LOG_INFO("Write protection for device is {}", onOff(writeProtection));

  const bool deleteFiles = settings_.boolValue(settings::kDeleteFilesAfterDownload);
  if (settings_.boolValue(settings::kShowDownloadStart) && NotificationHandler_) {
    NotificationEntry entry;
    entry.title = localizer_.text("DOWNLOAD_STARTED_TITLE");
    entry.text = fillPlaceholders(localizer_.text("DOWNLOAD_STARTED_WITH_DEVICE_@"), {recorderName});
    entry.showProgress = true;
    // The protection only matters where it keeps the originals that would have been deleted.
    entry.warning = writeProtection && deleteFiles ? localizer_.text("WARNING_WRITE_PROTECTION_ON") : std::string();
    entry.kind = NotificationKind::DownloadStarted;
    NotificationHandler_->addNotification(entry);
  }

  const std::string downloadFolder = settings_.stringValue(settings::kDownloadFolder).value_or("");
  const std::int32_t mode = settings_.intValue(settings::kAutomaticDownloadMode);
  // Originals on a protected recorder cannot be removed, so the job is not asked to: with both the
  // setting and the protection on, this is false and the notification carries the warning.
  const bool deleteAfterDownload = writeProtection ? false : deleteFiles;
  LOG_INFO("Delete Files is {}", onOff(deleteAfterDownload));

  if (!downloadManager_ || !isKnownDownloadMode(mode)) {
    // No job will report back, so nothing else would enable quitting or release the panel.
    LOG_ERROR("No download started: download mode {} is unknown", mode);
    setQuitEnablet(true);
    if (NotificationHandler_) NotificationHandler_->hideWindow();
    return;
  }
  if (components_.recordersForHistory) {
    std::vector<RecorderIdentity> recorders =
        components_.recordersForHistory(volumes, kind == RecorderKind::Smart ? "smart" : "docked");
    // The library's name where the registry knows none (a disk on no USB device).
    for (auto& recorder : recorders) {
      if (recorder.name.empty()) recorder.name = recorderName;
    }
    downloadManager_->setRecorders(std::move(recorders));
  }
  ++runningJobs_;
  // A smart recorder mounted at /media/A is downloaded from a folder below it but noted here as
  // /media/A, the path that ejectRecorder works with.
  Eject_.jobStarted(kind == RecorderKind::Smart ? std::vector<std::string>{VeyraMountPath_} : volumes, recorderName);
  // setQuitEnablet above has already run this, but before the job was counted: only now can Stop
  // Download be enabled and the eject items be held back.
  updateMenuItems();
  LastDownloadFolder_ = downloadFolder;
  {
    // Reset before the job starts, as a copy thread may report at once. onTotals and onProgress
    // take the same lock, so it is let go before the start.
    std::lock_guard lock(ProgressLock_);
    Progress_ = NotificationProgress{};
    Rate_.restart();
  }
  startDownloadForMode(*downloadManager_, mode, volumes, downloadFolder, deleteAfterDownload,
                       settings_.stringValue(settings::kKeyword1Match).value_or(""));
}

void Lunvik4MacAppDelegate::showWarning(const std::string& text) {
  if (!NotificationHandler_) return;
  NotificationEntry entry;
  entry.title = localizer_.text("HISTORY_WARNING_TITLE");
  entry.text = text;
  NotificationHandler_->addNotification(entry);
  // A job's panel is released by its finish; this one has no job to wait for.
  if (runningJobs_ == 0) NotificationHandler_->hideWindow();
}

// The flag is kept apart from the menu item, so downloadNow is held back even without a menu. It
// is set before updateMenuItems, which reads it for Download Now.
void Lunvik4MacAppDelegate::setQuitEnablet(bool enabled) {
  QuitEnabled_ = enabled;
  if (QAction* quit = menuItem(menulet::kQuit)) quit->setEnabled(enabled);
  updateMenuItems();
}

QAction* Lunvik4MacAppDelegate::menuItem(const char* name) const {
  if (!MenuletMenu_) return nullptr;
  for (QAction* item : MenuletMenu_->actions()) {
    if (item->objectName() == QLatin1String(name)) return item;
  }
  return nullptr;
}

bool Lunvik4MacAppDelegate::anyRecorderConnected() const {
  if (DockedRecorders_ && !DockedRecorders_->connectedRecorders().empty()) return true;
  return ConnectionHandler_ && ConnectionHandler_->getVeyraDeviceInfo().has_value();
}

void Lunvik4MacAppDelegate::updateMenuItems() {
  if (QAction* item = menuItem(menulet::kDownloadNow)) item->setEnabled(QuitEnabled_ && anyRecorderConnected());
  if (QAction* item = menuItem(menulet::kStopDownload)) item->setEnabled(runningJobs_ > 0);
  updateEjectItems();
}

void Lunvik4MacAppDelegate::stopDownload() {
  if (!downloadManager_ || runningJobs_ == 0) return;
  LOG_INFO("Stop asked for {} running downloads", runningJobs_);
  downloadManager_->stopJobs();
}

// Builds the eject items anew from the recorders connected now, so none is left for one that was
// unplugged. A recorder gets an item only once it has been downloaded from, and the item is
// disabled while a job is active.
void Lunvik4MacAppDelegate::updateEjectItems() {
  if (!MenuletMenu_ || !components_.eject) return;
  for (QAction* item : MenuletMenu_->actions()) {
    if (item->objectName() == QLatin1String(menulet::kEject)) {
      // The loop runs over a copy of the list, so removing from the menu does not disturb it. The
      // item leaves the menu at once, and the list taken again below no longer holds it, though it
      // is deleted later.
      MenuletMenu_->removeAction(item);
      item->deleteLater();
    }
  }
  std::vector<std::string> roots;
  if (DockedRecorders_) {
    for (const auto& recorder : DockedRecorders_->connectedRecorders()) roots.push_back(recorder.mountPath);
  }
  if (const auto smart = ConnectionHandler_ ? ConnectionHandler_->getVeyraDeviceInfo() : std::nullopt) {
    roots.push_back(smart->mountPath);
  }
  // Each after the one before, from "Download Now" on.
  QAction* before = nullptr;
  const QList<QAction*> items = MenuletMenu_->actions();
  // If Download Now is followed by Stop Download, this finds Stop Download; recorders A and B,
  // each inserted before it, then stand as Download Now, A, B, Stop Download. Without Download
  // Now, or with it last, before stays null and insertAction appends.
  for (qsizetype i = 0; i + 1 < items.size(); ++i) {
    if (items[i]->objectName() == QLatin1String(menulet::kDownloadNow)) before = items[i + 1];
  }
  for (const std::string& root : roots) {
    if (!Eject_.downloadedFrom(root)) continue;
    auto* item = new QAction(qText(fillPlaceholders(localizer_.text("MENU_EJECT_@"), {shownRecorderName(root)})),
                             MenuletMenu_.get());
    item->setObjectName(QLatin1String(menulet::kEject));
    item->setEnabled(!Eject_.jobsActive());
    QObject::connect(item, &QAction::triggered, MenuletMenu_.get(), [this, root] { ejectRecorder(root); });
    MenuletMenu_->insertAction(before, item);
  }
}

// Ejects only what still looks like the recorder downloaded from. A refusal by Eject_ comes first,
// then a look at the disk: a recorder that is gone ends quietly, and another disk in its place
// becomes a refusal, told like the others.
void Lunvik4MacAppDelegate::ejectRecorder(const std::string& mountRoot) {
  if (!components_.eject) return;
  const std::string name = shownRecorderName(mountRoot);
  std::optional<EjectOutcome> refusal = Eject_.refusal(mountRoot);
  if (!refusal && !holdsRecorderFolders(mountRoot)) {
    std::error_code error;
    // Pulled already, its mount folder gone or left empty: there is nothing to eject, and nothing to tell.
    if (!std::filesystem::exists(mountRoot, error) || std::filesystem::is_empty(mountRoot, error)) {
      LOG_INFO("Not ejecting {}: the recorder is gone", mountRoot);
      Eject_.forget(mountRoot);
      return;
    }
    // Another disk was mounted in the recorder's place since it was downloaded from.
    refusal = EjectOutcome::kNotARecorder;
  }
  if (refusal) {
    LOG_INFO("Not ejecting {}: {}", mountRoot, describe(*refusal));
    if (*refusal == EjectOutcome::kNotARecorder) Eject_.forget(mountRoot);
    tellEjectOutcome(name, *refusal, {});
    return;
  }
  LOG_INFO("Ejecting the recorder at {}", mountRoot);
  // The answer may come after the delegate is gone and is then dropped. Only an outcome that lets
  // the user unplug forgets the recorder; after a failure it stays known, so ejecting can be tried
  // again.
  components_.eject(mountRoot, [this, alive = std::weak_ptr<Lunvik4MacAppDelegate*>(alive_), mountRoot, name](
                                   EjectOutcome outcome, const std::string& message) {
    if (!alive.lock()) return;
    if (safeToUnplug(outcome)) Eject_.forget(mountRoot);
    tellEjectOutcome(name, outcome, message);
  });
}

std::string Lunvik4MacAppDelegate::shownRecorderName(const std::string& mountRoot) const {
  // A recorder without a name at /media/u/REC1 is shown as REC1.
  const std::string name = Eject_.nameOf(mountRoot);
  return name.empty() ? std::string(lastPathComponent(mountRoot)) : name;
}

void Lunvik4MacAppDelegate::tellEjectOutcome(const std::string& name, EjectOutcome outcome,
                                             const std::string& message) {
  if (!NotificationHandler_) return;
  NotificationEntry entry;
  entry.title = localizer_.text(safeToUnplug(outcome) ? "EJECT_DONE_TITLE" : "EJECT_FAILED_TITLE");
  entry.text = fillPlaceholders(localizer_.text(ejectTextKey(outcome)), {name, message});
  entry.kind = NotificationKind::Message;
  NotificationHandler_->addNotification(entry);
  NotificationHandler_->hideWindow();
}

void Lunvik4MacAppDelegate::downloadNow() {
  // Tested once, up front: the first recorder's job switches QuitEnabled_ off, and the remaining
  // ones must still be started.
  if (!QuitEnabled_) return;
  const std::vector<DockedRecorder> docked =
      DockedRecorders_ ? DockedRecorders_->connectedRecorders() : std::vector<DockedRecorder>{};
  const std::optional<VeyraDeviceInfo> smart =
      ConnectionHandler_ ? ConnectionHandler_->getVeyraDeviceInfo() : std::nullopt;
  LOG_INFO("Download now: {} docked recorders, {} smart recorder", docked.size(), smart ? 1 : 0);
  for (const auto& recorder : docked) onDockedRecorder(recorder);
  if (smart) onVeyraConnected(smart->mountPath, smart->deviceType);
}

void Lunvik4MacAppDelegate::openDownloadFolder() {
  const std::string folder = settings_.stringValue(settings::kDownloadFolder).value_or("");
  if (components_.openFolder && !folder.empty()) components_.openFolder(folder);
}

void Lunvik4MacAppDelegate::openLogFolder() {
  const std::string folder = components_.logFolder ? components_.logFolder() : std::string();
  if (components_.openFolder && !folder.empty()) components_.openFolder(folder);
}

// Only stores the totals; they reach the user with the next onProgress, where Rate_ needs them for
// the time left.
void Lunvik4MacAppDelegate::onTotals(std::int64_t filesTotal, std::int64_t bytesTotal) {
  std::lock_guard lock(ProgressLock_);
  Progress_.filesTotal = filesTotal;
  Progress_.bytesTotal = bytesTotal;
}

// Runs on the thread that reports, without waiting for the main thread, so copying is not held up
// by it. The figures are gathered under the lock, and the notification handler is called after it
// is let go.
void Lunvik4MacAppDelegate::onProgress(std::int64_t filesDone, std::int64_t filesFound, std::int64_t bytesCopied,
                                       const std::string& /*currentFile*/) {
  NotificationProgress progress;
  bool queue = false;
  {
    std::lock_guard lock(ProgressLock_);
    Progress_.filesDone = filesDone;
    Progress_.filesTotal = filesFound;
    Progress_.bytesDone = bytesCopied;
    const std::chrono::milliseconds now = components_.monotonicNow
                                              ? components_.monotonicNow()
                                              : std::chrono::duration_cast<std::chrono::milliseconds>(
                                                    std::chrono::steady_clock::now().time_since_epoch());
    // Sampled before timeLeft is asked, so this report counts. The speed is set only along with a
    // time left, and its fraction is cut: 1536.7 becomes 1536.
    Rate_.sample(now, bytesCopied);
    // Only against the totals: before them the bytes to come are not known.
    const std::optional<std::chrono::seconds> left = Rate_.timeLeft(Progress_);
    Progress_.secondsLeft = left ? std::optional<std::int64_t>(left->count()) : std::nullopt;
    const std::optional<double> speed = left ? Rate_.bytesPerSecond() : std::nullopt;
    Progress_.bytesPerSecond = speed ? std::optional<std::int64_t>(static_cast<std::int64_t>(*speed)) : std::nullopt;
    progress = Progress_;
    // The copy thread reports per file and per block: one tooltip update at a time is queued.
    queue = !ToolTipUpdateQueued_;
    // If three reports come before the main thread gets round to them, the first queues the update
    // and the other two find this flag set; the update then shows the third's figures from
    // Progress_.
    ToolTipUpdateQueued_ = true;
  }
  if (NotificationHandler_) NotificationHandler_->setProgress(progress);
  if (queue) {
    mainThread_.post([alive = std::weak_ptr<Lunvik4MacAppDelegate*>(alive_)] {
      if (const auto self = alive.lock()) (*self)->showProgressInToolTip();
    });
  }
}

void Lunvik4MacAppDelegate::showProgressInToolTip() {
  NotificationProgress progress;
  {
    std::lock_guard lock(ProgressLock_);
    // Cleared under the same lock that copies Progress_: a later report queues a new update, so
    // its figures are not lost.
    ToolTipUpdateQueued_ = false;
    progress = Progress_;
  }
  // A report queued just before its job finished must not cover the result.
  if (runningJobs_ == 0 || !StatusItem_) return;
  std::string text = fillPlaceholders(localizer_.countedText("TOOLTIP_DOWNLOADING_@d_@d", progress.filesTotal),
                                      {std::to_string(progress.filesDone), std::to_string(progress.filesTotal)});
  const std::string timeLeft = timeLeftAndSpeedText(localizer_, progress);
  if (!timeLeft.empty()) text += "\n" + timeLeft;
  StatusItem_->setToolTip(qText(text));
}

void Lunvik4MacAppDelegate::showIdleToolTip() {
  if (StatusItem_) StatusItem_->setToolTip(IdleToolTip_);
}

// Waits for the main thread instead of posting, since result is only a pointer to what the caller
// holds. A null result is treated as one with default counts.
void Lunvik4MacAppDelegate::onJobFinished(const JobResult* result) {
  if (!mainThread_.isMainThread()) {
    mainThread_.runAndWait([this, result] { onJobFinished(result); });
    return;
  }
  // Lowered before setQuitEnablet renews the menu, so that Stop Download goes off with the last
  // job. The count does not fall below 0.
  if (runningJobs_ > 0) --runningJobs_;
  const JobResult counts = result != nullptr ? *result : JobResult{};
  const QDateTime at = components_.now ? components_.now() : QDateTime::currentDateTime();
  // Kept as the idle text, so it can be shown again later. With 3 copied, 2 renamed and 1 failed,
  // it tells of 5 new and 1 failed.
  IdleToolTip_ =
      qText(fillPlaceholders(localizer_.text("TOOLTIP_LAST_DOWNLOAD_@_@d_@d"),
                             {QLocale().toString(at.time(), QLocale::ShortFormat).toStdString(),
                              countText(localizer_, job_summary::kNewKey, counts.copiedCount + counts.renamedCount),
                              countText(localizer_, job_summary::kFailedKey, counts.errorCount)}));
  showIdleToolTip();
  setQuitEnablet(true);
  if (counts.recorderFlushError != 0 && NotificationHandler_) {
    // The user must not take the recorder's deletions for done: told whatever the summary setting says.
    if (StatusItem_) StatusItem_->setImage(MenuletIconDownloadError_);
    NotificationEntry entry;
    entry.title = localizer_.text("DOWNLOAD_ERROR_TITLE");
    entry.text = localizer_.text(job_summary::kRecorderNotFlushedKey);
    entry.kind = NotificationKind::DownloadFinished;
    entry.folder = LastDownloadFolder_;
    NotificationHandler_->addNotification(entry);
  } else if (settings_.boolValue(settings::kShowDownloadFinished) && NotificationHandler_) {
    NotificationEntry entry;
    entry.title = localizer_.text("DOWNLOAD_FINISHED_TITLE");
    entry.text = job_summary::counts(localizer_, counts);
    entry.kind = NotificationKind::DownloadFinished;
    entry.folder = LastDownloadFolder_;
    NotificationHandler_->addNotification(entry);
  }
  if (NotificationHandler_) NotificationHandler_->hideWindow();
  // The job has written out its recorders' changes before it ended: ejecting comes after.
  for (const std::string& root : Eject_.jobEnded(settings_.boolValue(settings::kEjectRecorderWhenDone))) {
    ejectRecorder(root);
  }
}

void Lunvik4MacAppDelegate::onMessage(const std::string& message) { onFileFailed(message, {}); }

void Lunvik4MacAppDelegate::onFileFailed(const std::string& message, const FileFailure& failure) {
  if (!mainThread_.isMainThread()) {
    // Capturing by reference works because the caller waits here until the main thread is done.
    mainThread_.runAndWait([this, &message, &failure] { onFileFailed(message, failure); });
    return;
  }
  // The error icon stays when the job ends; the next start in onVolumeNameEvent takes it back.
  if (StatusItem_) StatusItem_->setImage(MenuletIconDownloadError_);
  if (NotificationHandler_) {
    NotificationEntry entry;
    entry.title = localizer_.text("DOWNLOAD_ERROR_TITLE");
    entry.text = message;
    entry.warning = failure.cause;
    entry.kind = NotificationKind::DownloadFailed;
    NotificationHandler_->addNotification(entry);
  }
}

}  // namespace lunvik
