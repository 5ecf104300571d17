#include "app/Lunvik4MacAppDelegate.h"

#include <cstring>
#include <optional>

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QString>

#include "common/Log.h"
#include "common/SettingsKeys.h"
#include "qtcore/QtSettings.h"

namespace lunvik {

namespace {

constexpr const char* kIconDefault = ":/icons/Lunvik4MAC_menulet_icon_default.png";
constexpr const char* kIconError = ":/icons/Lunvik4MAC_menulet_icon_error.png";

// The library's name is outside input: keep it valid UTF-8 for the log and the panel.
std::string recorderName(const char* name) {
  if (name == nullptr) return {};
  return QString::fromUtf8(name, static_cast<qsizetype>(std::strlen(name))).toStdString();
}

const char* onOff(bool on) { return on ? "ON" : "OFF"; }

}  // namespace

Lunvik4MacAppDelegate::Lunvik4MacAppDelegate(IMainThread& mainThread, ISettings& settings, const ILocalizer& localizer,
                                             AppComponents components)
    : mainThread_(mainThread), settings_(settings), localizer_(localizer), components_(std::move(components)) {
  if (components_.fileLogger) FileLogger_ = components_.fileLogger();
  if (components_.preferencesWindowController) {
    PreferencesWindowController_ = components_.preferencesWindowController();
  }
  if (components_.notificationHandler) NotificationHandler_ = components_.notificationHandler();
  if (components_.tavoFileManager) TavoFileManager_ = components_.tavoFileManager(*this);
  registerSettingsDefaults(settings_);
  FirstRun_ = settings_.boolValue(settings::kFirstTimeStart);
  // Last: the watcher may report a recorder that is already mounted before it returns.
  if (components_.connectionHandler) ConnectionHandler_ = components_.connectionHandler(*this);
}

Lunvik4MacAppDelegate::~Lunvik4MacAppDelegate() = default;

void Lunvik4MacAppDelegate::setMenuletMenu(std::unique_ptr<QMenu> menu) { MenuletMenu_ = std::move(menu); }

void Lunvik4MacAppDelegate::awakeFromNib() {
  if (components_.statusItem) StatusItem_ = components_.statusItem();
  if (!StatusItem_) {
    LOG_WARN("No status bar: running without a status item");
    return;
  }
  StatusItem_->setMenu(MenuletMenu_.get());
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    MenuletIconDefault_ = QIcon(QString::fromLatin1(kIconDefault));
    MenuletIconDownloadError_ = QIcon(QString::fromLatin1(kIconError));
  }
  StatusItem_->setImage(MenuletIconDefault_);
  if (!StatusItem_->isVisibleInTray()) {
    LOG_WARN("No system tray: the status item shows once a tray appears; start lunvik again for the preferences");
  }
}

void Lunvik4MacAppDelegate::applicationDidFinishLaunching() {
  if (FirstRun_) {
    settings_.setBool(settings::kFirstTimeStart, false);
    settings_.sync();
    showPreferencesWindow();
  }
  if (components_.loginItem) components_.loginItem();
  if (components_.pendoCtrl) PendoCtrl_ = components_.pendoCtrl(*this);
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
  VeyraDeviceType_ = deviceType;
  onVolumeNameEvent({volumePath + kVeyraDictationsFolder}, kSmartRecorderInstanceId);
}

void Lunvik4MacAppDelegate::onVolumeNameEvent(const std::vector<std::string>& volumes, std::int64_t fromDevice) {
  if (!mainThread_.isMainThread()) {
    mainThread_.post([this, volumes, fromDevice] { onVolumeNameEvent(volumes, fromDevice); });
    return;
  }
  LOG_INFO("onVolumeNameEvent[{}]", fromDevice);
  for (const auto& volume : volumes) LOG_INFO("onVolumeNameEvent[{}]: {}", fromDevice, volume);

  if (StatusItem_) StatusItem_->setImage(MenuletIconDefault_);
  setQuitEnablet(false);

  std::string name;
  bool writeProtection = false;
  if (fromDevice == kSmartRecorderInstanceId) {
    name = VeyraDeviceType_;
  } else if (!PendoCtrl_) {
    LOG_ERROR("PendoCtrl not initialized. Cannot get device info");
  } else {
    DeviceInfoRecord deviceInfo;
    std::memset(&deviceInfo, 0, sizeof deviceInfo);
    std::optional<PendoError> error;
    if (PendoCtrl_->getDeviceInfoFromInstanceId(fromDevice, &deviceInfo, &error) != 0) {
      name = recorderName(deviceInfo.name);
    } else {
      LOG_ERROR("PendoCtrl getDeviceInfo error");
      LOG_ERROR("{}", error ? error->description : std::string());
      LOG_ERROR("{}", error ? error->userInfo : std::string());
    }
    DeviceSettingsRecord deviceSettings;
    std::memset(&deviceSettings, 0, sizeof deviceSettings);
    std::optional<PendoError> settingsError;
    if (PendoCtrl_->getTavo3Settings(fromDevice, &deviceSettings, &settingsError) != 0) {
      writeProtection = deviceSettings.writeProtection != 0;
    } else {
      LOG_ERROR("PendoCtrl getTavo3Settings error");
      LOG_ERROR("{}", settingsError ? settingsError->description : std::string());
      LOG_ERROR("{}", settingsError ? settingsError->userInfo : std::string());
    }
  }
  LOG_INFO("Write protection for device is {}", onOff(writeProtection));

  if (settings_.boolValue(settings::kShowDownloadStart) && NotificationHandler_) {
    NotificationEntry started;
    started.title = localizer_.text("DOWNLOAD_STARTED_TITLE");
    started.text = fillPlaceholders(localizer_.text("DOWNLOAD_STARTED_WITH_DEVICE_@"), {name});
    started.showProgress = true;
    started.warning = writeProtection ? localizer_.text("WARNING_WRITE_PROTECTION_ON") : std::string();
    started.kind = NotificationKind::DownloadStarted;
    NotificationHandler_->addNotification(started);
  }

  const bool deleteFiles = settings_.boolValue(settings::kDeleteFilesAfterDownload);
  const std::string downloadFolder = settings_.stringValue(settings::kDownloadFolder).value_or("");
  const std::int32_t mode = settings_.intValue(settings::kAutomaticDownloadMode);
  const bool deleteAfterDownload = writeProtection ? false : deleteFiles;
  LOG_INFO("Delete Files is {}", onOff(deleteAfterDownload));

  if (!TavoFileManager_ || !isKnownDownloadMode(mode)) {
    // No job will report back, so nothing else would enable quitting or release the panel.
    LOG_ERROR("No download started: download mode {} is unknown", mode);
    setQuitEnablet(true);
    if (NotificationHandler_) NotificationHandler_->hideWindow();
    return;
  }
  ++runningJobs_;
  startDownloadForMode(*TavoFileManager_, mode, volumes, downloadFolder, deleteAfterDownload,
                       settings_.stringValue(settings::kKeyword1Match).value_or(""));
}

void Lunvik4MacAppDelegate::setQuitEnablet(bool enabled) {
  if (!MenuletMenu_) return;
  for (QAction* item : MenuletMenu_->actions()) {
    if (item->text() == QLatin1String(kQuitItemTitle)) {
      item->setEnabled(enabled);
      return;
    }
  }
}

void Lunvik4MacAppDelegate::onTavoFileCopyFinished(const FileCopyResult* result) {
  if (!mainThread_.isMainThread()) {
    mainThread_.runAndWait([this, result] { onTavoFileCopyFinished(result); });
    return;
  }
  if (runningJobs_ > 0) --runningJobs_;
  setQuitEnablet(true);
  if (settings_.boolValue(settings::kShowDownloadFinished) && NotificationHandler_) {
    const FileCopyResult counts = result != nullptr ? *result : FileCopyResult{};
    const std::string values[] = {std::to_string(counts.copiedCount), std::to_string(counts.duplicateCount),
                                  std::to_string(counts.errorCount), std::to_string(counts.renamedCount),
                                  std::to_string(counts.skippedCount)};
    NotificationEntry finished;
    finished.title = localizer_.text("DOWNLOAD_FINISHED_TITLE");
    finished.text = fillPlaceholders(localizer_.text("DOWNLOAD_FINISHED_@d_@d_@d_@d_@d"),
                                     {values[0], values[1], values[2], values[3], values[4]});
    finished.kind = NotificationKind::DownloadFinished;
    finished.folder = settings_.stringValue(settings::kDownloadFolder).value_or("");
    NotificationHandler_->addNotification(finished);
  }
  if (NotificationHandler_) NotificationHandler_->hideWindow();
}

void Lunvik4MacAppDelegate::onTavoFileCopyError(const std::string& message) { onTavoFileFailed(message, {}); }

void Lunvik4MacAppDelegate::onTavoFileFailed(const std::string& message, const FileFailure& failure) {
  if (!mainThread_.isMainThread()) {
    mainThread_.runAndWait([this, &message, &failure] { onTavoFileFailed(message, failure); });
    return;
  }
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
