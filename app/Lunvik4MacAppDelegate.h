#pragma once

#include <spdlog/logger.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QIcon>

#include "app/IStatusItem.h"
#include "app/PreferencesWindowController.h"
#include "common/ILocalizer.h"
#include "common/IMainThread.h"
#include "common/ISettings.h"
#include "device/ConnectionHandler.h"
#include "device/IDeviceConnected.h"
#include "download/ITavoFileCopyFinished.h"
#include "download/TavoFileManager.h"
#include "notify/NotificationHandler.h"
#include "pendoctrl/VRXPendoCtrl.h"

class QMenu;

namespace lunvik {

// What the delegate makes while it starts; the program passes the real modules, tests pass fakes. A factory may
// return nothing where the machine lacks the thing (no display: no preferences window, no status item).
struct AppComponents {
  std::function<std::shared_ptr<spdlog::logger>()> fileLogger;
  std::function<std::unique_ptr<PreferencesWindowController>()> preferencesWindowController;
  std::function<std::unique_ptr<NotificationHandler>()> notificationHandler;
  std::function<std::unique_ptr<TavoFileManager>(ITavoFileCopyFinished&)> tavoFileManager;
  std::function<std::unique_ptr<ConnectionHandler>(IDeviceConnected&)> connectionHandler;
  std::function<std::unique_ptr<VRXPendoCtrl>(IVRXPendoCtrlDelegate&)> pendoCtrl;
  // The system status bar's new item.
  std::function<std::unique_ptr<IStatusItem>()> statusItem;
  // Registers the program to start with the user's session.
  std::function<void()> loginItem;
};

// The root of the agent: owns every long-lived object, receives recorder events and starts one download job per
// event, and turns the jobs' outcomes into status icon, quit item and notifications. Main thread only; events
// that arrive on another thread are handed to it.
class Lunvik4MacAppDelegate final : public ITavoFileCopyFinished,
                                    public IDeviceConnected,
                                    public IVRXPendoCtrlDelegate {
 public:
  static constexpr const char* kQuitItemTitle = "Quit Lunvik";
  static constexpr const char* kVeyraDictationsFolder = "/Android/data/com.speech/files/dictations";
  static constexpr std::int64_t kSmartRecorderInstanceId = -1;

  // init: logger, preferences, notifications, download manager, settings defaults, first-run flag, mount watcher.
  Lunvik4MacAppDelegate(IMainThread& mainThread, ISettings& settings, const ILocalizer& localizer,
                        AppComponents components);
  ~Lunvik4MacAppDelegate() override;
  Lunvik4MacAppDelegate(const Lunvik4MacAppDelegate&) = delete;
  Lunvik4MacAppDelegate& operator=(const Lunvik4MacAppDelegate&) = delete;

  // The status menu of the main interface, connected after init and before awakeFromNib. May be none.
  void setMenuletMenu(std::unique_ptr<QMenu> menu);
  void awakeFromNib();
  void applicationDidFinishLaunching();
  void showPreferencesWindow();

  void onVeyraConnected(const std::string& volumePath, const std::string& deviceType) override;
  void onVolumeNameEvent(const std::vector<std::string>& volumes, std::int64_t fromDevice) override;
  void setQuitEnablet(bool enabled);
  void onTavoFileCopyFinished(const FileCopyResult* result) override;
  void onTavoFileCopyError(const std::string& message) override;
  void onTavoFileFailed(const std::string& message, const FileFailure& failure) override;

  QMenu* menuletMenu() const { return MenuletMenu_.get(); }
  // Jobs started and not yet finished; the program must not tear down what their threads still use.
  int runningJobs() const { return runningJobs_; }

 private:
  IMainThread& mainThread_;
  ISettings& settings_;
  const ILocalizer& localizer_;
  AppComponents components_;

  std::shared_ptr<spdlog::logger> FileLogger_;
  std::unique_ptr<QMenu> MenuletMenu_;
  std::unique_ptr<IStatusItem> StatusItem_;
  std::unique_ptr<PreferencesWindowController> PreferencesWindowController_;
  QIcon MenuletIconDefault_;
  QIcon MenuletIconDownloadError_;
  std::unique_ptr<ConnectionHandler> ConnectionHandler_;
  std::unique_ptr<NotificationHandler> NotificationHandler_;
  std::unique_ptr<TavoFileManager> TavoFileManager_;
  std::unique_ptr<VRXPendoCtrl> PendoCtrl_;
  bool FirstRun_ = false;
  std::string VeyraDeviceType_;

  int runningJobs_ = 0;
};

}  // namespace lunvik
