// The agent: a tray program without a main window that downloads a recorder's dictations whenever it connects.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMenu>
#include <QUrl>

#include "app/Agent.h"
#include "app/AgentArguments.h"
#include "app/ConsolePanel.h"
#include "app/DesktopScale.h"
#include "app/FileManager.h"
#include "app/HistoryWindow.h"
#include "app/LoginItem.h"
#include "app/RecentDownloadsMenu.h"
#include "app/SingleInstance.h"
#include "app/TerminationSignals.h"
#include "app/TrayMenu.h"
#include "app/TrayStatusItem.h"
#include "automount/UDisks2Ejector.h"
#include "automount/UDisks2RecorderMounter.h"
#include "common/DescriptorLimit.h"
#include "common/Log.h"
#include "common/OutsideText.h"
#include "common/SettingsKeys.h"
#include "device/DeviceBackend.h"
#include "device/DockedRecorderScanner.h"
#include "device/MountHold.h"
#include "device/RecorderDescription.h"
#include "history/HistoryLocation.h"
#include "history/HistoryStore.h"
#include "notify/DesktopNotificationHandler.h"
#include "notify/NotificationWindowController.h"
#include "notify/PanelDisplay.h"
#include "notify/freedesktop/FreedesktopNotifications.h"
#include "qtcore/QtLocalizer.h"
#include "qtcore/QtMainThread.h"
#include "qtcore/QtSettings.h"

namespace {

using namespace lunvik;

// Whether Qt can show anything on a Wayland display: its plugin comes in a package of its own (qt6-wayland).
bool hasWaylandPlugin() {
  const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
  return !platforms.entryList({QStringLiteral("libqwayland*.so")}, QDir::Files).isEmpty();
}

// A platform asked for explicitly (offscreen included) counts as a display. A Wayland display alone that Qt cannot
// use would abort the program: it runs headless instead and says what is missing.
bool hasDisplay() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")) return true;
  if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return false;
  if (hasWaylandPlugin()) return true;
  LOG_WARN("No Wayland platform plugin: running headless");
  const QtLocalizer localizer;
  std::fprintf(stderr, "lunvik: %s\n", localizer.text("AGENT_NO_WAYLAND_PLUGIN").c_str());
  return false;
}

// Everything of the agent ends inside, so that main closes the log after it and static destruction finds nothing
// running. argc is main's own: Qt keeps a reference to it.
int runAgent(int& argc, char** argv) {
  const bool display = hasDisplay();
  std::unique_ptr<QCoreApplication> app;
  if (display) {
    preparePanelDisplay();
    followDesktopScale();
    auto gui = std::make_unique<QApplication>(argc, argv);
    // Status hosts show the application name as the item's title. Settings, log and socket have paths of their own,
    // so nothing moves with it. No display name: Qt would append it to every window's title.
    QGuiApplication::setApplicationName(QStringLiteral("Lunvik"));
    // The agent has no main window: closing the preferences must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    app = std::move(gui);
  } else {
    app = std::make_unique<QCoreApplication>(argc, argv);
  }

  SingleInstance instance;
  if (instance.askRunningInstance()) return 0;
  std::unique_ptr<Agent> agent;
  // Listening before anything starts, so that an agent started at the same moment finds this one, or this one it.
  // Requests are read from the main loop, which runs only once the agent is made.
  if (!instance.listen(
          [&agent] {
            if (agent) agent->showPreferencesWindow();
          },
          [] {
            LOG_INFO("Asked to quit");
            QCoreApplication::quit();
          }) &&
      instance.askRunningInstance()) {
    return 0;
  }

  QtMainThread mainThread;
  QtSettings settings;
  QtLocalizer localizer;
  DeviceBackend backend = createDeviceBackend(mainThread);
  // What the agent mounts only to look at a disk reaches no one until it is known to stay.
  auto held = std::make_unique<MountHold>(std::move(backend.mountMonitor));
  MountHold& mountHold = *held;
  backend.mountMonitor = std::move(held);
  // What the panel shows also goes to the log; without a display, to standard output instead of a window.
  std::unique_ptr<NotificationWindowController> window;
  if (display) window = std::make_unique<NotificationWindowController>(&localizer);
  const auto panel = std::make_unique<ConsolePanel>(display ? nullptr : stdout, window.get());

  UDisks2Ejector ejector(QDBusConnection::systemBus());
  AgentComponents components;
  components.eject = [&ejector](const std::string& mountRoot, UDisks2Ejector::Done done) {
    ejector.eject(mountRoot, std::move(done));
  };
  std::string logFolder;
  components.fileLogger = [&logFolder] {
    logFolder = log::installRollingFileLogger(log::RollingOptions{}).folder;
    return spdlog::default_logger();
  };
  components.logFolder = [&logFolder] { return logFolder; };
  components.openFolder = [](const std::string& folder) {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder)))) {
      LOG_WARN("Could not open the folder {}", folder);
    }
  };
  if (window) {
    window->setOnOpenFolder(components.openFolder);
    window->setOnStop([&agent] {
      if (agent) agent->stopDownload();
    });
  }
  // Opens the download history's window; set once the history is.
  std::function<void()> showHistory;
  if (display) {
    components.preferencesWindowController = [&] {
      auto controller = std::make_unique<PreferencesWindowController>(settings);
      controller->setShowHistory([&showHistory] { showHistory(); });
      return controller;
    };
    components.statusItem = [] { return std::make_unique<TrayStatusItem>(); };
  }
  // The desktop's notifications where the panel cannot place itself, else as the setting says, from the next job.
  const bool panelPlaced = display && panelCanBePlaced();
  components.notificationHandler = [&]() -> std::unique_ptr<NotificationHandler> {
    // Standard output needs no reading time: every entry is printed as it comes.
    if (!display)
      return std::make_unique<NotificationHandler>(mainThread, *panel, &localizer, std::chrono::milliseconds(0));
    return std::make_unique<DesktopNotificationHandler>(
        mainThread, *panel, localizer, std::make_unique<FreedesktopNotifications>(),
        [](const std::string& folder) {
          QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder)));
        },
        [&settings, panelPlaced] { return !panelPlaced || settings.boolValue(settings::kUseDesktopNotifications); });
  };
  // The history's problems are told as notifications, on the main thread whichever thread met them.
  registerSettingsDefaults(settings);
  HistoryOptions historyOptions;
  historyOptions.path = history_files::defaultHistoryPath();
  historyOptions.retentionDays = settings.intValue(settings::kHistoryRetentionDays);
  historyOptions.onProblem = [&mainThread, &localizer, &agent](const HistoryProblem& problem) {
    const std::string text = historyProblemText(problem, localizer);
    mainThread.post([&agent, text] {
      if (agent) agent->showWarning(text);
    });
  };
  // Opened as the manager is made, once the log is installed: what it finds at start is logged in its file.
  std::optional<HistoryStore> history;
  // The History window and the tray's recent downloads read the agent's own store; both go before it.
  std::unique_ptr<FileManager> fileManager;
  const auto sessionFileManager = [&fileManager]() -> FileManager& {
    if (!fileManager) fileManager = FileManager::forSession();
    return *fileManager;
  };
  std::unique_ptr<HistoryWindow> historyWindow;
  showHistory = [&] {
    if (!history) return;
    if (!historyWindow) historyWindow = std::make_unique<HistoryWindow>(*history, localizer, sessionFileManager());
    historyWindow->showWindow();
  };
  components.downloadManager = [&](IDownloadListener& listener, IDownloadProgress& progress) {
    auto manager = std::make_unique<DownloadManager>(listener, mainThread, localizer, &progress);
    history.emplace(historyOptions);
    manager->setHistory(&*history);
    return manager;
  };
  components.recordersForHistory = [&](const std::vector<std::string>& roots, const std::string& kind) {
    if (history) history->reopen();
    const MountTableRead table = backend.mountTable->read();
    std::vector<RecorderIdentity> recorders;
    for (const auto& root : roots) recorders.push_back(describeRecorder(root, kind, table.entries, *backend.registry));
    return recorders;
  };
  components.connectionHandler = [&](IDeviceConnected& listener) {
    return std::make_unique<ConnectionHandler>(listener, backend);
  };
  components.dockedRecorderScanner = [&](IDockedRecorderListener& listener) {
    return DockedRecorderScanner::start(listener, backend);
  };
  components.loginItem = [&settings] {
    if (!settings.boolValue(settings::kStartAtLogin)) return;
    const std::string program = QCoreApplication::applicationFilePath().toStdString();
    if (LoginItem::isInstalled(program)) {
      LoginItem::registerAtLaunch(program);
    } else {
      LOG_WARN(
          "Not installed, so not started at login: {}; install it (cmake --install, or the Debian package) for "
          "an autostart entry",
          program);
    }
  };

  agent = std::make_unique<Agent>(mainThread, settings, localizer, std::move(components));
  if (!localizer.loaded()) LOG_WARN("No translations found: texts show their keys");
  if (!backend.mountMonitor->isWatching()) LOG_ERROR("Mount events unavailable: recorders are not seen");
  if (!display) {
    LOG_WARN("No display: running headless, notifications go to standard output");
    // Said on standard error, so that standard output holds the notifications alone.
    std::fprintf(stderr, "lunvik: %s\n", localizer.text("AGENT_HEADLESS").c_str());
  }
  if (display) {
    TrayMenuActions actions;
    actions.openDownloadFolder = [&agent] { agent->openDownloadFolder(); };
    actions.fillRecentDownloads = [&](QMenu& submenu) {
      if (history) {
        fillRecentDownloads(submenu, *history, localizer,
                            [&](const std::string& copy) { sessionFileManager().showFile(copy); });
      }
    };
    actions.showHistory = showHistory;
    actions.downloadNow = [&agent] { agent->downloadNow(); };
    actions.stopDownload = [&agent] { agent->stopDownload(); };
    actions.openLogFolder = [&agent] { agent->openLogFolder(); };
    actions.showPreferences = [&agent] { agent->showPreferencesWindow(); };
    actions.quit = [] { QCoreApplication::quit(); };
    agent->setTrayMenu(makeTrayMenu(localizer, std::move(actions)));
  }
  agent->createTray();
  agent->start();
  const auto terminationSignals = quitOnTerminationSignals([] { QCoreApplication::quit(); });
  // Where nothing automounts; a recorder it keeps mounted reaches the agent through the mount watcher.
  UDisks2RecorderMounter recorderMounter(QDBusConnection::systemBus(), settings, &mountHold);
  recorderMounter.start();
  LOG_INFO("Lunvik started");

  const int status = app->exec();
  settings.sync();
  spdlog::default_logger()->flush();
  // A job still running ends after the file it is at: the manager waits for it, so nothing is torn down under it.
  agent.reset();
  return status;
}

// Asks the running agent to quit; needs no display and starts nothing.
int quitRunningAgent(int& argc, char** argv, const ILocalizer& localizer) {
  const QCoreApplication app(argc, argv);
  SingleInstance instance;
  if (instance.askRunningInstance(SingleInstance::Request::Quit)) return 0;
  std::fprintf(stderr, "lunvik: %s\n", localizer.text("AGENT_NOT_RUNNING").c_str());
  return 1;
}

// What the command line asks for other than running the agent, in the desktop's language; none when it asks for
// the agent. The agent makes its own localizer once its application exists, so that windows are translated too.
std::optional<int> actOnArguments(int& argc, char** argv) {
  const QtLocalizer localizer;
  const AgentArguments parsed = parseAgentArguments(std::vector<std::string>(argv + 1, argv + argc), localizer);
  switch (parsed.action) {
    case AgentArguments::Action::Help:
      std::fputs(agentUsageText(localizer).c_str(), stdout);
      return 0;
    case AgentArguments::Action::Version:
      std::printf("lunvik %s\n", LUNVIK_VERSION);
      return 0;
    case AgentArguments::Action::UsageError:
      std::fprintf(stderr, "lunvik: %s\n%s\n", forTerminal(parsed.error).c_str(),
                   fillPlaceholders(localizer.text("USAGE_TRY_HELP_@"), {"lunvik"}).c_str());
      return 2;
    case AgentArguments::Action::Quit:
      return quitRunningAgent(argc, argv, localizer);
    case AgentArguments::Action::Run:
      break;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  lunvik::raiseDescriptorLimit();
  if (const std::optional<int> status = actOnArguments(argc, argv)) return *status;
  const int status = runAgent(argc, argv);
  lunvik::log::shutdown();
  return status;
}
