/*
 * Drives the app delegate through recorder, job, menu and eject events with fakes in place of the
 * download manager, notifications, tray and docked scanner. A fixture hands the delegate factories
 * that note the order they are called in and keep raw pointers to the fakes. Tests then feed
 * recorder events to the delegate, read the jobs and notifications that come out, and report job
 * results themselves. Time and the main thread are virtual, so posted work runs when a test pumps
 * it. Switches of the fixture that the factories or component set read must be set before the
 * delegate is built.
 */
#include "app/Lunvik4MacAppDelegate.h"

#include <algorithm>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLocale>
#include <QMenu>

#include "AppFakes.h"
#include "app/MenuletMenu.h"
#include "app/TrayStatusItem.h"
#include "common/MemorySettings.h"
#include "common/SettingsKeys.h"
#include "device/FakeDevices.h"
#include "device/MountEventDispatcher.h"
#include "download/SpeechFileDownloader.h"
#include "qtcore/QtLocalizer.h"
#include "qtcore/QtSettings.h"
#include "support/FakeMainThread.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

using namespace lunvik::testing;
using lunvik::testing::FakeMountTable;
using lunvik::testing::FakeRegistry;

// Renders an icon from the Qt resources to pixels, so that icons can be compared by content. A
// name that is not in the resources gives a null image, and two null images compare equal.
QImage iconImage(const char* name) {
  return QIcon(QStringLiteral(":/icons/%1.png").arg(QLatin1String(name))).pixmap(22, 22).toImage();
}

// Fixture whose factories give ownership of each fake to the delegate and keep a plain pointer to
// it. Those pointers hold as long as that delegate lives, and a further launch overwrites them
// with the new delegate's fakes.
class DelegateTest : public ::testing::Test {
 protected:
  // Marks the first run as done, so that an ordinary launch does not count as one. The tests of
  // the first run bring settings of their own instead.
  DelegateTest() { settings_.setBool(settings::kFirstTimeStart, false); }

  // Builds the component set anew for each delegate. Most switches are read when a factory runs,
  // but withEject_ and recordersForHistory_ are read right here, so changing them after launch has
  // no effect on the running delegate.
  AppComponents components() {
    AppComponents c;
    c.fileLogger = [this] {
      order_.push_back("logger");
      return std::shared_ptr<spdlog::logger>();
    };
    // A null window controller stands for a start without a display.
    c.preferencesWindowController = [this] {
      order_.push_back("preferences");
      return withPreferences_ ? std::make_unique<PreferencesWindowController>(settings_) : nullptr;
    };
    c.notificationHandler = [this] {
      order_.push_back("notifications");
      auto handler = std::make_unique<FakeNotificationHandler>(main_);
      notifications_ = handler.get();
      return handler;
    };
    // The fake gets the listener, yet the tests end jobs by calling onJobFinished on the delegate
    // themselves, which lets them choose the moment and the counts.
    c.downloadManager = [this](IDownloadListener& listener, IDownloadProgress&) {
      order_.push_back("manager");
      auto manager = std::make_unique<FakeDownloadManager>(listener, main_, settings_, localizer_);
      manager_ = manager.get();
      return manager;
    };
    c.connectionHandler = [this](IDeviceConnected& listener) {
      // The noted word depends on whether the download folder already has a registered default,
      // which proves that defaults are in place before a recorder can be reported.
      order_.push_back(settings_.registeredDefault(settings::kDownloadFolder) ? "watcher after defaults" : "watcher");
      // Reports a recorder from inside the factory, while the delegate is still being constructed
      // and holds no connection handler yet.
      if (alreadyMounted_) listener.onVeyraConnected("/media/u/VEYRA", "Veyra VRX4300");
      if (!withWatcher_) return std::unique_ptr<ConnectionHandler>();
      return std::make_unique<ConnectionHandler>(listener, mountTable_, registry_, mounts_);
    };
    c.dockedRecorderScanner = [this](IDockedRecorderListener& listener) {
      order_.push_back("docked scanner");
      // Kept so that a test can report recorders through the scanner's own interface, from another
      // thread if it likes.
      dockedListener_ = &listener;
      auto docked = std::make_unique<FakeDockedRecorders>();
      docked_ = docked.get();
      // As the scanner does for the recorders mounted before it started: before it has been handed over.
      for (const auto& recorder : mountedAtStart_) listener.onDockedRecorder(recorder);
      return std::unique_ptr<IDockedRecorders>(std::move(docked));
    };
    c.statusItem = [this] {
      order_.push_back("status item");
      if (!withStatusItem_) return std::unique_ptr<IStatusItem>();
      auto item = std::make_unique<FakeStatusItem>();
      status_ = item.get();
      return std::unique_ptr<IStatusItem>(std::move(item));
    };
    c.loginItem = [this] { order_.push_back("login item"); };
    c.openFolder = [this](const std::string& folder) { opened_.push_back(folder); };
    c.logFolder = [] { return std::string("/home/u/.local/state/lunvik/logs"); };
    // A fixed wall clock, so that the time in the tooltip of the last download is known: 10:42.
    c.now = [] { return QDateTime(QDate(2026, 3, 4), QTime(10, 42)); };
    c.recordersForHistory = recordersForHistory_;
    // Speed and time left are worked out from the virtual clock, which moves when a test advances
    // it.
    c.monotonicNow = [this] { return main_.now(); };
    if (withEject_) {
      c.eject = [this](const std::string& root, std::function<void(EjectOutcome, const std::string&)> done) {
        // Counts the notifications at the moment of the call, to show later that the summaries
        // came before the eject. The callback is stored unanswered, so the test decides when and
        // how each eject ends.
        ejects_.push_back({root, notifications_->notifications().size(), std::move(done)});
      };
    }
    return c;
  }

  // Goes through the start in the order the delegate needs: construct, set the menu, awakeFromNib,
  // then finish launching. The actions capture the fixture and not a delegate, so they reach
  // whichever delegate is current. On a repeated call the new delegate is built before the old one
  // is destroyed; settings and log carry over.
  void launch() {
    delegate_ = std::make_unique<Lunvik4MacAppDelegate>(main_, settings_, localizer_, components());
    MenuletActions actions;
    actions.openDownloadFolder = [this] { delegate_->openDownloadFolder(); };
    actions.downloadNow = [this] { delegate_->downloadNow(); };
    actions.stopDownload = [this] { delegate_->stopDownload(); };
    actions.openLogFolder = [this] { delegate_->openLogFolder(); };
    actions.showPreferences = [this] { delegate_->showPreferencesWindow(); };
    delegate_->setMenuletMenu(makeMenuletMenu(localizer_, std::move(actions)));
    delegate_->awakeFromNib();
    delegate_->applicationDidFinishLaunching();
  }

  // Searches by object name because the visible text depends on the localizer.
  QAction* menuItem(const char* name) {
    for (QAction* a : delegate_->menuletMenu()->actions()) {
      if (a->objectName() == QLatin1String(name)) return a;
    }
    ADD_FAILURE() << "no menu item " << name;
    return nullptr;
  }
  // Reads the item as it stands, without opening the menu, so a test using it also checks that job
  // starts and outcomes update Quit by themselves.
  bool quitEnabled() { return menuItem(menulet::kQuit)->isEnabled(); }
  // As the menu does each time it opens.
  bool downloadNowEnabled() {
    // Tests change the list of connected recorders without any event, so the item's state is
    // worked out afresh when the menu is about to open.
    emit delegate_->menuletMenu()->aboutToShow();
    return menuItem(menulet::kDownloadNow)->isEnabled();
  }
  // Looks through the top-level windows of the whole application, so a window left open by an
  // earlier delegate would count too. Loops that use it therefore destroy their delegate at the
  // end of each pass.
  static bool preferencesVisible() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == QLatin1String("PreferencesWindowController") && w->isVisible()) return true;
    }
    return false;
  }
  // Uses EXPECT because ASSERT needs a function returning void, and gives back an empty job so
  // that a failed count does not read past an empty list. The job is a copy, which a reference in
  // the caller keeps alive.
  FakeDownloadManager::Job onlyJob() {
    EXPECT_EQ(manager_->jobs.size(), 1u);
    return manager_->jobs.empty() ? FakeDownloadManager::Job{} : manager_->jobs.back();
  }

  FakeMainThread main_;
  MemorySettings settings_;
  TableLocalizer localizer_;
  LogCapture log_;
  bool withPreferences_ = false;
  bool alreadyMounted_ = false;
  bool withStatusItem_ = true;
  // Off by default: tests then report smart recorders to the delegate directly, with no connection
  // handler in between.
  bool withWatcher_ = false;
  FakeMountTable mountTable_;
  FakeRegistry registry_;
  MountEventDispatcher mounts_;
  // Recorders the scanner factory reports before it returns.
  std::vector<DockedRecorder> mountedAtStart_;
  // Copied into the components at launch, so it must be set before; left empty, the delegate gets
  // an empty function.
  std::function<std::vector<RecorderIdentity>(const std::vector<std::string>&, const std::string&)>
      recordersForHistory_;
  std::vector<std::string> opened_;
  std::vector<std::string> order_;
  FakeNotificationHandler* notifications_ = nullptr;
  FakeDownloadManager* manager_ = nullptr;
  FakeDockedRecorders* docked_ = nullptr;
  FakeStatusItem* status_ = nullptr;
  IDockedRecorderListener* dockedListener_ = nullptr;
  // Declared after the settings, localizer, log and mount tables it is built from. Members are
  // destroyed in reverse order, so the delegate goes first and its references stay valid.
  std::unique_ptr<Lunvik4MacAppDelegate> delegate_;
  // Each eject asked for: its root, how many notifications were queued before it, and how to answer it.
  struct EjectCall {
    std::string root;
    std::size_t notificationsBefore = 0;
    std::function<void(EjectOutcome, const std::string&)> answer;
  };
  bool withEject_ = false;
  std::vector<EjectCall> ejects_;
};

// Apart from the first-run flag nothing is set here, so destination, subfolder mode and deletion
// show the registered defaults. The recorder's mount point is extended to its dictations folder
// before it becomes the job's root.
TEST_F(DelegateTest, SmartRecorderDownloadsItsDictationsFolder) {
  launch();
  delegate_->onVeyraConnected("/Volumes/X", "Veyra VRX5300");
  const auto& job = onlyJob();
  EXPECT_EQ(job.start, "eol");  // the registered mode 1
  EXPECT_EQ(job.rootFolders, std::vector<std::string>{"/Volumes/X/Android/data/com.speech/files/dictations"});
  EXPECT_EQ(job.destinationFolder, documentsFolder());
  EXPECT_EQ(job.subfolderCreationMode, SpeechFileDownloader::kNoSubfolder);
  EXPECT_TRUE(job.deleteAfterDownload);
  const auto shown = notifications_->notifications();
  ASSERT_EQ(shown.size(), 1u);
  const auto& started = shown[0];
  EXPECT_EQ(started.title, "Started");
  // The angle brackets come from the test's text table and show where the recorder's name was put
  // in.
  EXPECT_EQ(started.text, "From <Veyra VRX5300>");
  EXPECT_TRUE(started.showProgress);
  EXPECT_EQ(started.warning, "");
  EXPECT_EQ(started.kind, NotificationKind::DownloadStarted);
  // The whole list is compared, so the order of the lines matters and an additional info message
  // fails the test.
  EXPECT_EQ(log_.messages(spdlog::level::info),
            (std::vector<std::string>{"onVolumeNameEvent[Veyra VRX5300]",
                                      "onVolumeNameEvent[Veyra VRX5300]: "
                                      "/Volumes/X/Android/data/com.speech/files/dictations",
                                      "Write protection for device is OFF", "Delete Files is ON"}));
  EXPECT_FALSE(quitEnabled());
}

TEST_F(DelegateTest, EachJobTellsTheHistoryTheRecorderOfItsFolders) {
  std::vector<std::string> asked;
  // Notes each question as kind and folder. The expected list at the end thus proves one question
  // per job, and that a smart recorder is asked about by its dictations folder and not by its
  // mount point.
  recordersForHistory_ = [&asked](const std::vector<std::string>& roots, const std::string& kind) {
    std::vector<RecorderIdentity> recorders;
    for (const auto& root : roots) {
      asked.push_back(kind + " " + root);
      // A disk on no USB device has no name in the registry; one on USB has its product name.
      recorders.push_back(RecorderIdentity{root, kind, root == "/media/u/USB" ? "DS-9500" : "", "", root});
    }
    return recorders;
  };
  launch();
  delegate_->onDockedRecorder({"Tavo 3", "/media/u/TAVO", false});
  ASSERT_EQ(manager_->recorders().size(), 1u);
  EXPECT_EQ(manager_->recorders()[0].name, "Tavo 3") << "the scanner's name where the registry has none";
  delegate_->onDockedRecorder({"Tavo 3", "/media/u/USB", false});
  // Index 0 again, because recorders() now holds those of the job just started. The registry's
  // product name wins over the scanner's "Tavo 3".
  EXPECT_EQ(manager_->recorders().at(0).name, "DS-9500");
  delegate_->onVeyraConnected("/media/u/VEYRA", "Veyra VRX5300");
  EXPECT_EQ(asked, (std::vector<std::string>{"docked /media/u/TAVO", "docked /media/u/USB",
                                             "smart /media/u/VEYRA/Android/data/com.speech/files/dictations"}));
  EXPECT_EQ(manager_->jobs.size(), 3u);
}

// With no job running, the warning must release the panel itself, as nothing later would. With a
// job running, releasing it would take away that job's panel too early, so the count of hides
// stays at 1.
TEST_F(DelegateTest, AWarningOfItsOwnIsANotificationThatReleasesThePanelWhenNoJobRuns) {
  localizer_.texts["HISTORY_WARNING_TITLE"] = "History";
  launch();
  delegate_->showWarning("The history is locked.");
  ASSERT_EQ(notifications_->notifications().size(), 1u);
  EXPECT_EQ(notifications_->notifications()[0].title, "History");
  EXPECT_EQ(notifications_->notifications()[0].text, "The history is locked.");
  EXPECT_EQ(notifications_->hides(), 1);
  delegate_->onDockedRecorder({"Tavo 3", "/media/u/TAVO", false});
  delegate_->showWarning("The history is full.");
  EXPECT_EQ(notifications_->hides(), 1) << "the running job's finish releases it";
}

TEST_F(DelegateTest, WriteProtectedRecorderKeepsItsFilesAndWarnsOnlyWhereDeletionWasAsked) {
  for (const bool deleteFiles : {true, false}) {
    SCOPED_TRACE(deleteFiles ? "deletion on" : "deletion off");
    // The log belongs to the fixture and outlives each delegate, so lines of the first pass would
    // otherwise satisfy the second.
    log_.clear();
    settings_.setBool(settings::kDeleteFilesAfterDownload, deleteFiles);
    launch();
    delegate_->onDockedRecorder({"Tavo 3", "/media/u/TAVO", true});
    EXPECT_EQ(onlyJob().rootFolders, std::vector<std::string>{"/media/u/TAVO"});
    EXPECT_FALSE(onlyJob().deleteAfterDownload);
    EXPECT_TRUE(log_.contains(spdlog::level::info, "Write protection for device is ON"));
    // The log gives what the job will do and not the setting: with deletion switched on, write
    // protection still makes it OFF.
    EXPECT_TRUE(log_.contains(spdlog::level::info, "Delete Files is OFF"));
    ASSERT_EQ(notifications_->notifications().size(), 1u);
    EXPECT_EQ(notifications_->notifications()[0].text, "From <Tavo 3>");
    EXPECT_EQ(notifications_->notifications()[0].warning, deleteFiles ? "Protected" : "");
    EXPECT_EQ(notifications_->notifications()[0].kind, NotificationKind::DownloadStarted);
  }
}

TEST_F(DelegateTest, StartNotificationFollowsItsSetting) {
  launch();
  // Changed after launch on purpose: the setting is read at each event. It silences the
  // notification, while the job starts all the same.
  settings_.setBool(settings::kShowDownloadStart, false);
  delegate_->onVolumeNameEvent({"/media/u/TAVO"}, "Tavo 3", false);
  EXPECT_TRUE(notifications_->calls.empty());
  EXPECT_EQ(onlyJob().start, "eol");
}

TEST_F(DelegateTest, DownloadModeChoosesTheStartOperation) {
  struct Case {
    const char* mode;
    const char* start;  // empty: no job
  };
  // The stored text is read as a number from its leading digits: "2abc" counts as 2 and "abc" as
  // 0. Modes 0, 1 and 2 have a start operation; 3 and -1 lie outside them and start nothing.
  const Case cases[] = {{"0", "all"}, {"1", "eol"}, {"2", "keyword"}, {"2abc", "keyword"},
                        {"3", ""},    {"-1", ""},   {"abc", "all"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // A new delegate for each mode brings a new manager with no jobs, which the count in onlyJob
    // relies on.
    launch();
    settings_.setValue(settings::kAutomaticDownloadMode, c.mode);
    settings_.setValue(settings::kKeyword1Match, "smith");
    settings_.setValue(settings::kDownloadFolder, "/home/u/Dictations");
    delegate_->onVolumeNameEvent({"/media/u/A", "/media/u/B"}, "Tavo 3", false);
    if (*c.start == '\0') {
      EXPECT_TRUE(manager_->jobs.empty());
      EXPECT_TRUE(quitEnabled());
      // Nothing will report back for this event, so the start notification must not hold the panel.
      EXPECT_EQ(notifications_->hides(), 1);
      continue;
    }
    const auto& job = onlyJob();
    EXPECT_EQ(job.start, c.start);
    EXPECT_EQ(job.rootFolders, (std::vector<std::string>{"/media/u/A", "/media/u/B"}));
    EXPECT_EQ(job.destinationFolder, "/home/u/Dictations");
    // The keyword is set in every case but reaches the job in keyword mode alone.
    EXPECT_EQ(job.keyword1, job.start == "keyword" ? "smith" : "");
    EXPECT_FALSE(quitEnabled());
  }
}

TEST_F(DelegateTest, EmptyVolumeListStillStartsAJob) {
  launch();
  delegate_->onVolumeNameEvent({}, "Tavo 3", false);
  // Compared with an event that has a folder, the line naming the folder is missing; the others
  // stay.
  EXPECT_EQ(log_.messages(spdlog::level::info),
            (std::vector<std::string>{"onVolumeNameEvent[Tavo 3]", "Write protection for device is OFF",
                                      "Delete Files is ON"}));
  EXPECT_TRUE(onlyJob().rootFolders.empty());
}

// Quit and the count of running jobs are kept apart: the first outcome enables Quit although one
// of the two jobs is still counted.
TEST_F(DelegateTest, FirstOutcomeOfTwoRunningJobsEnablesQuitting) {
  launch();
  EXPECT_TRUE(quitEnabled());
  delegate_->onVolumeNameEvent({"/media/u/A"}, "Tavo 3", false);
  delegate_->onVeyraConnected("/media/u/B", "Veyra VRX4300");
  EXPECT_EQ(manager_->jobs.size(), 2u);
  EXPECT_EQ(delegate_->runningJobs(), 2);
  EXPECT_FALSE(quitEnabled());
  delegate_->onJobFinished(nullptr);
  EXPECT_TRUE(quitEnabled());
  EXPECT_EQ(delegate_->runningJobs(), 1);
}

TEST_F(DelegateTest, SummaryCarriesTheFiveCountsInRecordOrderThenReleasesThePanel) {
  launch();
  JobResult result;
  result.copiedCount = 3;
  result.duplicateCount = 1;
  result.errorCount = 0;
  result.renamedCount = 2;
  result.skippedCount = 0;
  settings_.setValue(settings::kDownloadFolder, "/home/u/Dictations");
  // The event fixes the job's destination. The summary must offer this folder even though the
  // setting changes before the job ends.
  delegate_->onVolumeNameEvent({"/media/u/A"}, "Tavo 3", false);
  // The folder the job was started with is the one it wrote to.
  settings_.setValue(settings::kDownloadFolder, "/home/u/Elsewhere");
  // Drops the start notification, so that the two calls counted next are the summary and the
  // release of the panel, in that order.
  notifications_->calls.clear();
  delegate_->onJobFinished(&result);
  ASSERT_EQ(notifications_->calls.size(), 2u);
  EXPECT_EQ(notifications_->calls[0].title, "Finished");
  // What lets a desktop notification replace the start one and open the folder.
  EXPECT_EQ(notifications_->calls[0].kind, NotificationKind::DownloadFinished);
  EXPECT_EQ(notifications_->calls[0].folder, "/home/u/Dictations");
  // Order is copied, duplicate, error, renamed, skipped: 3, 1, 0, 2, 0.
  EXPECT_EQ(notifications_->calls[0].text, "3|1|0|2|0");
  EXPECT_FALSE(notifications_->calls[0].showProgress);
  EXPECT_EQ(notifications_->calls[0].warning, "");
  EXPECT_TRUE(notifications_->calls[1].hide);
  EXPECT_TRUE(quitEnabled());

  // Without a record every count is zero; 64-bit counts come through whole.
  notifications_->calls.clear();
  // An outcome that arrives when no job is counted still gives a summary, here and in the next
  // call.
  delegate_->onJobFinished(nullptr);
  EXPECT_EQ(notifications_->calls[0].text, "0|0|0|0|0");
  // The largest signed 64-bit number. A detour through int or double on the way to the text would
  // change it.
  result.skippedCount = 9223372036854775807;
  delegate_->onJobFinished(&result);
  EXPECT_EQ(notifications_->notifications().back().text, "3|1|0|2|9223372036854775807");
}

TEST_F(DelegateTest, SummaryOffStillEnablesQuitAndReleasesThePanel) {
  launch();
  settings_.setBool(settings::kShowDownloadFinished, false);
  delegate_->onVolumeNameEvent({"/media/u/A"}, "Tavo 3", false);
  // With the start notification cleared, an empty list afterwards proves that the summary was left
  // out. The panel must still be released, since the start notification holds it.
  notifications_->calls.clear();
  delegate_->onJobFinished(nullptr);
  EXPECT_TRUE(notifications_->notifications().empty());
  EXPECT_EQ(notifications_->hides(), 1);
  EXPECT_TRUE(quitEnabled());
}

TEST_F(DelegateTest, ErrorsShowTheErrorIconUntilTheNextRecorderEvent) {
  launch();
  const QImage normal = iconImage("Lunvik4MAC_menulet_icon_default");
  const QImage error = iconImage("Lunvik4MAC_menulet_icon_error");
  // Guards the comparisons below: if the resources were not linked in, both images would be null
  // and equal, and each later check would pass without meaning.
  ASSERT_NE(normal, error);
  ASSERT_EQ(status_->images.size(), 1u);
  EXPECT_EQ(status_->images.back(), normal);
  // Named, so that status hosts are given a theme name and themes can replace the icons.
  EXPECT_EQ(status_->imageNames.back(), "lunvik-tray");
  // With start and summary switched off, the notifications left to count are the two errors, which
  // appear regardless of these settings.
  settings_.setBool(settings::kShowDownloadStart, false);
  settings_.setBool(settings::kShowDownloadFinished, false);
  delegate_->onVolumeNameEvent({"/media/u/A"}, "Tavo 3", false);
  delegate_->onMessage("Could not download A.dss");
  EXPECT_EQ(status_->images.back(), error);
  EXPECT_EQ(status_->imageNames.back(), "lunvik-tray-error");
  FileFailure failure;
  failure.cause = "The recorder was removed.";
  delegate_->onFileFailed("Could not download B.dss", failure);
  // The end of the job does not clear the error icon; the next recorder event does, so the user
  // can still notice a failure afterwards.
  delegate_->onJobFinished(nullptr);
  EXPECT_EQ(status_->images.back(), error);
  const auto shown = notifications_->notifications();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].title, "Error");
  EXPECT_EQ(shown[0].text, "Could not download A.dss");
  EXPECT_EQ(shown[0].warning, "");
  EXPECT_EQ(shown[1].title, "Error");
  EXPECT_EQ(shown[1].text, "Could not download B.dss");
  // The cause goes in the warning line, and the entry is a failure to a backend that groups them.
  EXPECT_EQ(shown[1].warning, "The recorder was removed.");
  EXPECT_EQ(shown[1].kind, NotificationKind::DownloadFailed);
  delegate_->onVolumeNameEvent({"/media/u/A"}, "Tavo 3", false);
  EXPECT_EQ(status_->images.back(), normal);
}

// On the main thread the delegate handles an event at once, as the other tests rely on. From
// another thread it posts the event, so no job exists until the main thread runs its queue.
TEST_F(DelegateTest, EventsFromOtherThreadsAreHandledOnTheMainThread) {
  launch();
  std::thread scanner([this] {
    dockedListener_->onDockedRecorder({"Tavo 3", "/media/u/A", false});
    delegate_->onVeyraConnected("/media/u/V", "Veyra VRX5300");
  });
  scanner.join();
  EXPECT_TRUE(manager_->jobs.empty());
  main_.runPending();
  ASSERT_EQ(manager_->jobs.size(), 2u);
  // Posted events keep their order, so the docked recorder's job comes first.
  EXPECT_EQ(manager_->jobs[0].rootFolders, std::vector<std::string>{"/media/u/A"});
  // A copy thread's error waits until the main thread has taken it.
  std::thread copy([this] { delegate_->onMessage("Could not download A.dss"); });
  // The main thread must be pumped before the join, because onMessage blocks its thread until the
  // message is taken; joining first would wait forever. Three notifications are the two starts and
  // this error.
  ASSERT_TRUE(main_.runUntil([this] { return notifications_->notifications().size() == 3; }));
  copy.join();
}

// Builds the delegate by hand in place of launch(), so that the state right after construction can
// be checked before the menu and the status item exist.
TEST_F(DelegateTest, StartsInOrderAndDownloadsARecorderAlreadyMountedDuringInit) {
  alreadyMounted_ = true;
  delegate_ = std::make_unique<Lunvik4MacAppDelegate>(main_, settings_, localizer_, components());
  EXPECT_EQ(order_,
            (std::vector<std::string>{"logger", "preferences", "notifications", "manager", "watcher after defaults"}));
  // No status item or menu yet: the job starts and the start notification is queued all the same.
  ASSERT_EQ(manager_->jobs.size(), 1u);
  EXPECT_EQ(manager_->jobs[0].rootFolders,
            std::vector<std::string>{"/media/u/VEYRA/Android/data/com.speech/files/dictations"});
  EXPECT_EQ(notifications_->notifications().at(0).text, "From <Veyra VRX4300>");
  delegate_->setMenuletMenu(makeMenuletMenu(localizer_, {}));
  delegate_->awakeFromNib();
  delegate_->applicationDidFinishLaunching();
  // The docked scanner comes last because it may report recorders at once, when everything that
  // handles them has to be ready.
  EXPECT_EQ(order_.back(), "docked scanner");
  EXPECT_EQ(order_[order_.size() - 2], "login item");
  EXPECT_EQ(status_->menu, delegate_->menuletMenu());
}

TEST_F(DelegateTest, FirstLaunchOpensThePreferencesOnce) {
  // Settings without the first-run flag, kept over both passes so that the second sees what the
  // first stored.
  MemorySettings fresh;
  withPreferences_ = true;
  for (bool first : {true, false}) {
    SCOPED_TRACE(first);
    order_.clear();
    delegate_ = std::make_unique<Lunvik4MacAppDelegate>(main_, fresh, localizer_, components());
    delegate_->awakeFromNib();
    delegate_->applicationDidFinishLaunching();
    EXPECT_EQ(preferencesVisible(), first);
    EXPECT_TRUE(fresh.contains(settings::kFirstTimeStart));
    EXPECT_FALSE(fresh.boolValue(settings::kFirstTimeStart));
    // The login item is registered at every launch.
    EXPECT_NE(std::find(order_.begin(), order_.end(), "login item"), order_.end());
    // Closes the window before the next pass looks for one, and ends the delegate before the local
    // settings it refers to go out of scope.
    delegate_.reset();
  }
}

// A start without a display has no Preferences to show: the first run waits for the first start with one.
TEST_F(DelegateTest, AHeadlessStartLeavesTheFirstRunForAStartWithADisplay) {
  MemorySettings fresh;
  // Two starts without a display in a row must leave the flag true, so that the third, with a
  // display, still counts as the first run and shows the window.
  for (bool display : {false, false, true}) {
    SCOPED_TRACE(display);
    withPreferences_ = display;
    delegate_ = std::make_unique<Lunvik4MacAppDelegate>(main_, fresh, localizer_, components());
    delegate_->awakeFromNib();
    delegate_->applicationDidFinishLaunching();
    EXPECT_EQ(preferencesVisible(), display);
    // Read as a value: true after a start without a display, false once the Preferences have been
    // shown.
    EXPECT_EQ(fresh.boolValue(settings::kFirstTimeStart), !display);
    delegate_.reset();
  }
}

TEST_F(DelegateTest, MenuItemsInOrderInTheLocalizersTextsOpenTheirFoldersAndThePreferences) {
  withPreferences_ = true;
  settings_.setValue(settings::kDownloadFolder, "/home/u/Dictations");
  launch();
  std::vector<std::string> items;
  for (QAction* a : delegate_->menuletMenu()->actions()) {
    // Object name and text together pin both the order of the items and which localized text each
    // one gets.
    items.push_back(a->isSeparator() ? "-" : a->objectName().toStdString() + " " + a->text().toStdString());
  }
  EXPECT_EQ(items,
            (std::vector<std::string>{"openDownloadFolder <downloads>", "downloadNow <now>", "stopDownload <stop>",
                                      "openLogFolder <log>", "-", "preferences <preferences>", "quit <quit>"}));
  menuItem(menulet::kOpenDownloadFolder)->trigger();
  menuItem(menulet::kOpenLogFolder)->trigger();
  EXPECT_EQ(opened_, (std::vector<std::string>{"/home/u/Dictations", "/home/u/.local/state/lunvik/logs"}));
  EXPECT_FALSE(preferencesVisible());
  menuItem(menulet::kPreferences)->trigger();
  EXPECT_TRUE(preferencesVisible());
  // Sets the item directly, with no job involved.
  delegate_->setQuitEnablet(false);
  EXPECT_FALSE(quitEnabled());
  delegate_->setQuitEnablet(true);
  EXPECT_TRUE(quitEnabled());
}

TEST_F(DelegateTest, EnglishMenuTextsAreTheProgramsOwn) {
  QtLocalizer english;
  // The real translations are a build product, so their absence skips the test and does not fail
  // it.
  if (!english.loaded()) GTEST_SKIP() << "no translations built";
  const auto menu = makeMenuletMenu(english, {});
  QStringList texts;
  for (QAction* a : menu->actions()) texts << a->text();
  // The empty string is the separator, which has no text.
  EXPECT_EQ(texts, (QStringList{QStringLiteral("Open Download Folder"), QStringLiteral("Download Now"),
                                QStringLiteral("Stop Download"), QStringLiteral("Open Log Folder"), QString(),
                                QStringLiteral("Preferences\u2026"), QStringLiteral("Quit Lunvik")}));
}

TEST_F(DelegateTest, RecordersReportedWhileTheScannerStartsAreDownloaded) {
  // The byte 0xFF cannot occur in UTF-8, as can happen with a label read from a disk. The
  // notification shows U+FFFD in its place, the bytes EF BF BD. The second recorder is also
  // write-protected.
  mountedAtStart_ = {{"Tavo 3", "/media/u/TAVO", false}, {"Tavo 7\xff", "/media/u/DOCK", true}};
  launch();
  EXPECT_TRUE(log_.messages(spdlog::level::err).empty());
  // No pumping is needed: the scanner factory runs on the main thread, so both events are handled
  // before launch returns.
  ASSERT_EQ(manager_->jobs.size(), 2u);
  EXPECT_EQ(manager_->jobs[0].rootFolders, std::vector<std::string>{"/media/u/TAVO"});
  EXPECT_EQ(manager_->jobs[1].rootFolders, std::vector<std::string>{"/media/u/DOCK"});
  EXPECT_EQ(notifications_->notifications().at(0).text, "From <Tavo 3>");
  EXPECT_EQ(notifications_->notifications().at(1).text, "From <Tavo 7\xef\xbf\xbd>") << "shown as text";
  EXPECT_FALSE(manager_->jobs[1].deleteAfterDownload) << "write-protected";
  EXPECT_FALSE(quitEnabled());
}

TEST_F(DelegateTest, DownloadNowStartsAJobPerMountedRecorderAndIsGreyedWhenNoneOrWhileAJobRuns) {
  launch();
  EXPECT_FALSE(downloadNowEnabled());
  docked_->connected = {{"Tavo 3", "/media/u/A", false}, {"Tavo 7", "/media/u/C", false}};
  EXPECT_TRUE(downloadNowEnabled());
  menuItem(menulet::kDownloadNow)->trigger();
  ASSERT_EQ(manager_->jobs.size(), 2u);
  EXPECT_EQ(manager_->jobs[0].rootFolders, std::vector<std::string>{"/media/u/A"});
  EXPECT_EQ(manager_->jobs[1].rootFolders, std::vector<std::string>{"/media/u/C"});
  EXPECT_EQ(notifications_->notifications().at(1).text, "From <Tavo 7>");
  // Two jobs now run; starting again would copy from the same recorders twice.
  EXPECT_FALSE(downloadNowEnabled());
  delegate_->downloadNow();  // greyed items can still be reached by keyboard shortcuts of some hosts
  EXPECT_EQ(manager_->jobs.size(), 2u);
  // One outcome of the two is enough to offer the item again, as with Quit.
  delegate_->onJobFinished(nullptr);
  EXPECT_TRUE(downloadNowEnabled());
  docked_->connected.clear();
  EXPECT_FALSE(downloadNowEnabled());
}

// Uses the real connection handler over a fake mount table and registry, in place of the docked
// scanner's list.
TEST_F(DelegateTest, DownloadNowTakesTheSmartRecorderConnectedNow) {
  withWatcher_ = true;
  mountTable_.add("/dev/vda1", "/");
  launch();
  EXPECT_FALSE(downloadNowEnabled());
  // The recorder turns up after launch without a mount event, so Download Now has to look at the
  // mount table when asked. Its mount and its registry entry meet in the device /dev/sdb1.
  mountTable_.add("/dev/sdb1", "/media/u/VRX");
  registry_.addRecorder("/dev/sdb1", "sdb", "VRX5300");
  EXPECT_TRUE(downloadNowEnabled());
  menuItem(menulet::kDownloadNow)->trigger();
  EXPECT_EQ(onlyJob().rootFolders, std::vector<std::string>{"/media/u/VRX/Android/data/com.speech/files/dictations"});
  EXPECT_EQ(notifications_->notifications().at(0).text, "From <Veyra VRX5300>");
}

TEST_F(DelegateTest, ToolTipShowsTheRunningJobsProgressThenItsResult) {
  launch();
  EXPECT_EQ(status_->toolTip, "Idle");
  delegate_->onVolumeNameEvent({"/media/u/A"}, "Tavo 3", false);
  // Empties the queue first, so that the count of tasks below covers the copy thread's reports
  // alone.
  main_.runPending();
  std::thread copy([this] {
    // Reports 10, 11 and 12 of 40 files at 10, 11 and 12 MB of 120 MB, all at the same virtual
    // time, so no speed can be worked out yet.
    delegate_->onTotals(40, 120'000'000);
    for (std::int64_t done = 10; done <= 12; ++done) delegate_->onProgress(done, 40, done * 1'000'000, "F.DSS");
  });
  copy.join();
  EXPECT_EQ(status_->toolTip, "Idle") << "the tooltip is set on the main thread only";
  // Three reports, one update: the copy thread does not flood the main thread.
  EXPECT_EQ(main_.runPending(), 1);
  EXPECT_EQ(status_->toolTip, "Busy 12/40") << "no time left before the speed is known";

  // 6 MB in 2 s on the virtual clock: the 104 MB to go take 35 s.
  main_.advance(std::chrono::milliseconds(2000));
  // The speed counts from the first report, at 10 MB: 16 - 10 = 6 MB in 2 s is 3 MB/s, and 104 / 3
  // = 34.7 rounds to 35 s. Counted from the latest report, at 12 MB, it would be 2 MB/s.
  delegate_->onProgress(13, 40, 16'000'000, "G.DSS");
  main_.runPending();
  EXPECT_EQ(status_->toolTip, "Busy 13/40\n35 s left at 3.0 MB/s");
  {
    // The list is also filled from the copy thread, hence the lock. The block ends it before the
    // next report is made.
    std::lock_guard lock(notifications_->progressLock);
    // The notification handler got each of the four reports, while the tooltip merged the first
    // three into one update.
    ASSERT_EQ(notifications_->progresses.size(), 4u);
    const NotificationProgress& last = notifications_->progresses.back();
    EXPECT_EQ(std::vector<std::int64_t>({last.filesDone, last.filesTotal, last.bytesDone, last.bytesTotal}),
              (std::vector<std::int64_t>{13, 40, 16'000'000, 120'000'000}));
    EXPECT_EQ(last.secondsLeft, 35);
    EXPECT_EQ(last.bytesPerSecond, 3'000'000);
  }

  // The last report comes just before the finish; the result stays up.
  delegate_->onProgress(40, 40, 120'000'000, "Z.DSS");
  JobResult result;
  result.copiedCount = 10;
  result.renamedCount = 2;
  result.duplicateCount = 27;
  result.errorCount = 1;
  delegate_->onJobFinished(&result);
  // An update still queued for that last report runs now, after the finish, and must not put the
  // progress text back over the result.
  main_.runPending();
  // Formatted with the machine's locale, as the expected time would otherwise differ between
  // 12-hour and 24-hour settings.
  const std::string at = QLocale().toString(QTime(10, 42), QLocale::ShortFormat).toStdString();
  // 12 is the 10 copied and 2 renamed files, 1 the error. The 27 duplicates are not mentioned.
  EXPECT_EQ(status_->toolTip, "Last " + at + "|12|1");
}

TEST_F(DelegateTest, StopDownloadIsOfferedWhileAJobRunsAndStopsTheManagersJobs) {
  launch();
  EXPECT_FALSE(menuItem(menulet::kStopDownload)->isEnabled());
  // Triggering a disabled action does nothing in Qt, so the direct call that follows is what tests
  // the delegate's own check.
  menuItem(menulet::kStopDownload)->trigger();
  delegate_->stopDownload();
  EXPECT_EQ(manager_->stops, 0) << "nothing to stop";

  delegate_->onVolumeNameEvent({"/media/u/A"}, "Tavo 3", false);
  EXPECT_TRUE(menuItem(menulet::kStopDownload)->isEnabled());
  delegate_->stopDownload();
  EXPECT_EQ(manager_->stops, 1);
  EXPECT_TRUE(log_.contains(spdlog::level::info, "Stop asked for 1 running downloads"));

  JobResult result;
  delegate_->onJobFinished(&result);
  EXPECT_FALSE(menuItem(menulet::kStopDownload)->isEnabled());
}

// Needs no delegate: the tray item is tested alone, by passing it the activation reasons a host
// would send.
TEST_F(DelegateTest, TrayClickOpensTheMenuAndDoubleOrMiddleClickThePreferences) {
  int preferences = 0;
  QMenu menu;
  menu.addAction(QStringLiteral("item"));
  TrayStatusItem item;
  item.setMenu(&menu);
  item.setOpenPreferences([&preferences] { ++preferences; });
  item.onActivated(QSystemTrayIcon::Trigger);
  EXPECT_TRUE(menu.isVisible());
  EXPECT_EQ(preferences, 0);
  // A double click follows a first click that has already opened the menu, so the menu has to
  // close as the Preferences open.
  item.onActivated(QSystemTrayIcon::DoubleClick);
  EXPECT_FALSE(menu.isVisible());
  item.onActivated(QSystemTrayIcon::MiddleClick);
  item.onActivated(QSystemTrayIcon::Context);  // the host's own menu
  // One for the double click and one for the middle click; the context click adds none.
  EXPECT_EQ(preferences, 2);
  item.setToolTip(QStringLiteral("Last download"));
  EXPECT_EQ(item.icon().toolTip(), QStringLiteral("Last download"));
}

TEST_F(DelegateTest, WorksWithoutStatusItemOrMenu) {
  withStatusItem_ = false;
  delegate_ = std::make_unique<Lunvik4MacAppDelegate>(main_, settings_, localizer_, components());
  delegate_->awakeFromNib();
  delegate_->applicationDidFinishLaunching();
  EXPECT_FALSE(log_.messages(spdlog::level::warn).empty());
  delegate_->onVolumeNameEvent({"/media/u/A"}, "Tavo 3", false);
  delegate_->onMessage("Could not download A.dss");
  delegate_->onJobFinished(nullptr);
  EXPECT_EQ(manager_->jobs.size(), 1u);
  // The start, the error and the summary: notifications do not depend on the tray.
  EXPECT_EQ(notifications_->notifications().size(), 3u);
  // Without a display there is no preferences window to show.
  delegate_->showPreferencesWindow();
}

// Adds ejecting, with real folders on disk, because the delegate looks at the folder again before
// it ejects. The flag is set in the constructor and so is in place before any launch.
class DelegateEjectTest : public DelegateTest {
 protected:
  DelegateEjectTest() {
    withEject_ = true;
    // This folder is what marks the docked disk as a recorder; once a test removes it, the eject
    // is refused.
    std::filesystem::create_directories(dock_ + "/DSS_FLDA");
    std::filesystem::create_directories(smart_ + "/Android/data/com.speech/files/dictations");
    localizer_.texts["MENU_EJECT_@"] = "Eject <%1>";
    localizer_.texts["EJECT_DONE_TITLE"] = "Unplug";
    localizer_.texts["EJECT_DONE_@"] = "<%1> ejected";
    localizer_.texts["EJECT_FAILED_TITLE"] = "Stays";
    localizer_.texts["EJECT_BUSY_@"] = "<%1> busy";
    localizer_.texts["EJECT_NOT_A_RECORDER_@"] = "<%1> no recorder";
  }

  // Opens the menu first, since the eject items follow the recorders downloaded from so far.
  std::vector<std::string> ejectItems() {
    emit delegate_->menuletMenu()->aboutToShow();
    std::vector<std::string> items;
    for (QAction* a : delegate_->menuletMenu()->actions()) {
      if (a->objectName() == QLatin1String(menulet::kEject)) {
        items.push_back(a->text().toStdString() + (a->isEnabled() ? "" : " (greyed)"));
      }
    }
    return items;
  }
  void clickEject(std::size_t index) {
    emit delegate_->menuletMenu()->aboutToShow();
    std::size_t seen = 0;
    for (QAction* a : delegate_->menuletMenu()->actions()) {
      // The index counts eject items alone: the counter moves on just when the name matches,
      // because && stops before it otherwise.
      if (a->objectName() == QLatin1String(menulet::kEject) && seen++ == index) a->trigger();
    }
  }
  std::vector<std::string> ejectedRoots() const {
    std::vector<std::string> roots;
    for (const auto& call : ejects_) roots.push_back(call.root);
    return roots;
  }

  // Must stay before the two paths, which are initialized from it in order of declaration.
  TempDir dir_;
  std::string dock_ = dir_ / "TAVO";
  std::string smart_ = dir_ / "VEYRA";
};

TEST_F(DelegateEjectTest, WithTheSettingOnEachRecorderIsEjectedAfterTheLastJobsSummaryAndTheUserTold) {
  settings_.setBool(settings::kEjectRecorderWhenDone, true);
  launch();
  delegate_->onDockedRecorder({"Tavo 3", dock_, false});
  delegate_->onVeyraConnected(smart_, "Veyra VRX4300");
  // The outcome does not say which recorder it belongs to, so ejecting has to wait until no job is
  // left.
  delegate_->onJobFinished(nullptr);
  // The smart recorder's job may be the one still running.
  EXPECT_TRUE(ejects_.empty());
  delegate_->onJobFinished(nullptr);
  ASSERT_EQ(ejectedRoots(), (std::vector<std::string>{dock_, smart_}));
  // Two starts and two summaries came first.
  EXPECT_EQ(ejects_[0].notificationsBefore, 4u);
  EXPECT_EQ(notifications_->notifications()[3].title, "Finished");

  // The outcome selects the text, and the name is that of the recorder ejected. The detail "target
  // is busy" does not reach the notification.
  ejects_[0].answer(EjectOutcome::kEjected, "");
  ejects_[1].answer(EjectOutcome::kBusy, "target is busy");
  const auto shown = notifications_->notifications();
  ASSERT_EQ(shown.size(), 6u);
  EXPECT_EQ(shown[4].title, "Unplug");
  EXPECT_EQ(shown[4].text, "<Tavo 3> ejected");
  EXPECT_EQ(shown[5].title, "Stays");
  EXPECT_EQ(shown[5].text, "<Veyra VRX4300> busy");
  // No job is left to release the panel, so the eject message does it.
  EXPECT_TRUE(notifications_->calls.back().hide);
}

TEST_F(DelegateEjectTest, WithTheSettingOffNothingIsEjectedAndTheMenuEjectsOnlyOnceNoJobRuns) {
  // The eject setting is left alone here, so this also shows that its default is off.
  launch();
  docked_->connected = {{"Tavo 3", dock_, false}};
  EXPECT_TRUE(ejectItems().empty());  // connected, but not downloaded from
  delegate_->onDockedRecorder({"Tavo 3", dock_, false});
  // The same recorder twice gives two running jobs but one menu item.
  delegate_->onDockedRecorder({"Tavo 3", dock_, false});
  EXPECT_EQ(ejectItems(), std::vector<std::string>{"Eject <Tavo 3> (greyed)"});
  // Skips the greyed item and asks the delegate directly; while a job runs, it must refuse as
  // well.
  delegate_->ejectRecorder(dock_);
  delegate_->onJobFinished(nullptr);
  // Unlike Quit, the item stays greyed after the first of two outcomes, for the other job may
  // still be reading the disk.
  EXPECT_EQ(ejectItems(), std::vector<std::string>{"Eject <Tavo 3> (greyed)"});
  EXPECT_TRUE(ejects_.empty());
  delegate_->onJobFinished(nullptr);
  EXPECT_TRUE(ejects_.empty());
  EXPECT_EQ(ejectItems(), std::vector<std::string>{"Eject <Tavo 3>"});
  clickEject(0);
  EXPECT_EQ(ejectedRoots(), std::vector<std::string>{dock_});
}

TEST_F(DelegateEjectTest, ADiskThatIsNotARecorderDownloadedFromIsNeverTouched) {
  launch();
  // A path no job was started for is refused however it is asked for.
  delegate_->ejectRecorder(dir_ / "STICK");
  // A recorder downloaded from, then pulled, with a stick mounted in its place.
  delegate_->onDockedRecorder({"Tavo 3", dock_, false});
  delegate_->onJobFinished(nullptr);
  // The path is still that of a recorder downloaded from, but the disk there no longer looks like
  // one. Remembering the path alone would eject the user's stick.
  std::filesystem::remove_all(dock_ + "/DSS_FLDA");
  std::filesystem::create_directory(dock_ + "/Photos");
  delegate_->ejectRecorder(dock_);
  EXPECT_TRUE(ejects_.empty());
  const auto shown = notifications_->notifications();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown.back().title, "Stays");
  EXPECT_EQ(shown.back().text, "<Tavo 3> no recorder");
  EXPECT_TRUE(log_.contains(spdlog::level::info, "Not ejecting " + dock_ + ": not a recorder downloaded from"));

  // Pulled before its eject: nothing to do, nothing to tell.
  settings_.setBool(settings::kEjectRecorderWhenDone, true);
  const std::size_t told = notifications_->notifications().size();
  // Borrows the second folder as another docked recorder, so that its disappearance is separate
  // from the refusal above.
  delegate_->onDockedRecorder({"Tavo 3", smart_, false});
  std::filesystem::remove_all(smart_);
  delegate_->onJobFinished(nullptr);
  EXPECT_TRUE(ejects_.empty());
  // A recorder that is gone differs from a wrong disk: it is logged, but the user gets no message
  // about it.
  EXPECT_EQ(notifications_->notifications().size(), told + 2);  // its start and its summary
  EXPECT_TRUE(log_.contains(spdlog::level::info, "Not ejecting " + smart_ + ": the recorder is gone"));
}

}  // namespace
}  // namespace lunvik
