#pragma once

#include <spdlog/logger.h>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <QDateTime>
#include <QIcon>
#include <QString>

#include "app/IStatusItem.h"
#include "app/PreferencesWindowController.h"
#include "common/ILocalizer.h"
#include "common/IMainThread.h"
#include "common/ISettings.h"
#include "device/ConnectionHandler.h"
#include "device/DockedRecorder.h"
#include "device/IDeviceConnected.h"
#include "device/RecorderEject.h"
#include "download/DownloadManager.h"
#include "download/IDownloadListener.h"
#include "download/IDownloadProgress.h"
#include "notify/NotificationHandler.h"
#include "notify/ProgressText.h"

class QAction;
class QMenu;

namespace lunvik {

// What the delegate makes while it starts; the program passes the real modules, tests pass fakes. A factory may
// return nothing where the machine lacks the thing (no display: no preferences window, no status item).
struct AppComponents {
  std::function<std::shared_ptr<spdlog::logger>()> fileLogger;
  std::function<std::unique_ptr<PreferencesWindowController>()> preferencesWindowController;
  std::function<std::unique_ptr<NotificationHandler>()> notificationHandler;
  std::function<std::unique_ptr<DownloadManager>(IDownloadListener&, IDownloadProgress&)> downloadManager;
  std::function<std::unique_ptr<ConnectionHandler>(IDeviceConnected&)> connectionHandler;
  std::function<std::unique_ptr<IDockedRecorders>(IDockedRecorderListener&)> dockedRecorderScanner;
  // The system status bar's new item.
  std::function<std::unique_ptr<IStatusItem>()> statusItem;
  // Registers the program to start with the user's session.
  std::function<void()> loginItem;
  // Shows a folder in the desktop's file manager.
  std::function<void(const std::string& folder)> openFolder;
  // The folder the log is written to.
  std::function<std::string()> logFolder;
  // Ejects the recorder mounted at mountRoot and calls done with the outcome on the main thread; empty: recorders
  // are not ejected.
  std::function<void(const std::string& mountRoot, std::function<void(EjectOutcome, const std::string&)> done)> eject;
  // The time a job's result is stamped with; empty: now.
  std::function<QDateTime()> now;
  // What the download history is to know of the recorder whose folders a new job is given (of the kind "docked"
  // or "smart"); a history not available is tried again here. Empty: no history.
  std::function<std::vector<RecorderIdentity>(const std::vector<std::string>& roots, const std::string& kind)>
      recordersForHistory;
  // The clock a job's speed is measured by; empty: the steady clock.
  std::function<std::chrono::milliseconds()> monotonicNow;
};

// The root of the agent: owns every long-lived object, receives recorder events and starts one download job per
// event, and turns the jobs' outcomes and progress into status icon, tooltip, menu items and notifications. Main
// thread only; events that arrive on another thread are handed to it.
class Lunvik4MacAppDelegate final : public IDownloadListener,
                                    public IDeviceConnected,
                                    public IDockedRecorderListener,
                                    public IDownloadProgress {
 public:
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
  void openDownloadFolder();
  void openLogFolder();
  // Downloads every recorder connected now: the docked ones still mounted and a smart recorder. Nothing while a
  // job runs.
  void downloadNow();
  // Ends the running jobs after the file each is at; their copies are kept and their finishes told as usual.
  void stopDownload();
  // Greys "Download Now" while a job runs or no recorder is connected, and lists "Eject NAME" for each connected
  // recorder downloaded from, greyed while a job runs; called as the menu opens.
  void updateMenuItems();
  // Ejects the recorder mounted at mountRoot when it is one downloaded from and no job runs, and tells the outcome.
  void ejectRecorder(const std::string& mountRoot);

  // A warning of the agent's own, not of a job (the download history cannot be used), as a notification.
  void showWarning(const std::string& text);

  void onVeyraConnected(const std::string& volumePath, const std::string& deviceType) override;
  void onDockedRecorder(const DockedRecorder& recorder) override;
  enum class RecorderKind { Docked, Smart };
  // Starts the download of one recorder's folders, both kinds of recorder alike.
  void onVolumeNameEvent(const std::vector<std::string>& volumes, const std::string& recorderName, bool writeProtection,
                         RecorderKind kind = RecorderKind::Docked);
  void setQuitEnablet(bool enabled);
  void onJobFinished(const JobResult* result) override;
  void onMessage(const std::string& message) override;
  void onFileFailed(const std::string& message, const FileFailure& failure) override;
  // On the copy threads.
  void onTotals(std::int64_t filesTotal, std::int64_t bytesTotal) override;
  void onProgress(std::int64_t filesDone, std::int64_t filesFound, std::int64_t bytesCopied,
                  const std::string& currentFile) override;

  QMenu* menuletMenu() const { return MenuletMenu_.get(); }
  // Jobs started and not yet finished; the program must not tear down what their threads still use.
  int runningJobs() const { return runningJobs_; }

 private:
  IMainThread& mainThread_;
  ISettings& settings_;
  const ILocalizer& localizer_;
  AppComponents components_;
  // The copy threads' latest report, and whether a tooltip update for it is queued; they outlive the manager.
  std::mutex ProgressLock_;
  NotificationProgress Progress_;
  ProgressRate Rate_;
  bool ToolTipUpdateQueued_ = false;
  std::shared_ptr<Lunvik4MacAppDelegate*> alive_;

  std::shared_ptr<spdlog::logger> FileLogger_;
  std::unique_ptr<QMenu> MenuletMenu_;
  std::unique_ptr<IStatusItem> StatusItem_;
  std::unique_ptr<PreferencesWindowController> PreferencesWindowController_;
  QIcon MenuletIconDefault_;
  QIcon MenuletIconDownloadError_;
  std::unique_ptr<ConnectionHandler> ConnectionHandler_;
  std::unique_ptr<NotificationHandler> NotificationHandler_;
  std::unique_ptr<DownloadManager> downloadManager_;
  std::unique_ptr<IDockedRecorders> DockedRecorders_;
  bool FirstRun_ = false;
  std::string VeyraMountPath_;
  EjectPlanner Eject_;
  bool QuitEnabled_ = true;
  std::string LastDownloadFolder_;
  QString IdleToolTip_;

  QAction* menuItem(const char* name) const;
  bool anyRecorderConnected() const;
  void showProgressInToolTip();
  void showIdleToolTip();
  void updateEjectItems();
  // The recorder's name for the user: the one it was downloaded under, else its folder's.
  std::string shownRecorderName(const std::string& mountRoot) const;
  void tellEjectOutcome(const std::string& name, EjectOutcome outcome, const std::string& message);

  int runningJobs_ = 0;
};

}  // namespace lunvik
