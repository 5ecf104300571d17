#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <QIcon>
#include <QImage>
#include <QString>

#include "app/IStatusItem.h"
#include "common/ILocalizer.h"
#include "device/DockedRecorder.h"
#include "download/DownloadManager.h"
#include "notify/INotificationPanel.h"
#include "notify/NotificationHandler.h"

namespace lunvik::testing {

// Texts whose placeholders show where each value went.
class TableLocalizer final : public ILocalizer {
 public:
  // Public and not const, so a test may change an entry or drop one. The transparent std::less<>
  // lets find() take the string_view key without building a std::string first.
  std::map<std::string, std::string, std::less<>> texts{
      {"DOWNLOAD_STARTED_TITLE", "Started"},
      {"DOWNLOAD_STARTED_WITH_DEVICE_@", "From <%1>"},
      {"WARNING_WRITE_PROTECTION_ON", "Protected"},
      {"DOWNLOAD_FINISHED_TITLE", "Finished"},
      {"DOWNLOAD_FINISHED_@d_@d_@d_@d_@d", "%1|%2|%3|%4|%5"},
      {"DOWNLOAD_FINISHED_NEW_@d", "%1"},
      {"DOWNLOAD_FINISHED_DUPLICATES_@d", "%1"},
      {"DOWNLOAD_FINISHED_FAILED_@d", "%1"},
      {"DOWNLOAD_FINISHED_RENAMED_@d", "%1"},
      {"DOWNLOAD_FINISHED_SKIPPED_@d", "%1"},
      {"DOWNLOAD_ERROR_TITLE", "Error"},
      {"MENU_OPEN_DOWNLOAD_FOLDER", "<downloads>"},
      {"MENU_DOWNLOAD_NOW", "<now>"},
      {"MENU_STOP_DOWNLOAD", "<stop>"},
      {"PROGRESS_LEFT_@_SPEED_@", "%1 at %2 MB/s"},
      {"TIME_LEFT_SECONDS_@d", "%1 s left"},
      {"MENU_OPEN_LOG_FOLDER", "<log>"},
      {"MENU_PREFERENCES", "<preferences>"},
      {"MENU_QUIT", "<quit>"},
      {"TOOLTIP_IDLE", "Idle"},
      {"TOOLTIP_LAST_DOWNLOAD_@_@d_@d", "Last %1|%2|%3"},
      {"TOOLTIP_DOWNLOADING_@d_@d", "Busy %1/%2"},
  };
  // A key without an entry comes back as itself, so a text the table lacks shows up by name in the
  // failed comparison rather than as an empty string.
  std::string text(std::string_view key) const override {
    auto it = texts.find(key);
    return it != texts.end() ? it->second : std::string(key);
  }
};

class NullPanel final : public INotificationPanel {
 public:
  void show(const NotificationEntry&) override {}
  void hide() override {}
};

// Records what the shell queues; "hide" entries mark hideWindow calls in the same sequence.
class FakeNotificationHandler final : public NotificationHandler {
 public:
  // The defaults of kind and folder stand for the overloads that are not given them: a call
  // through title and text alone reads as a Message with no folder.
  struct Call {
    std::string title;
    std::string text;
    bool showProgress = false;
    std::string warning;
    bool hide = false;
    NotificationKind kind = NotificationKind::Message;
    std::string folder{};
  };

  FakeNotificationHandler(IMainThread& mainThread) : NotificationHandler(mainThread, panel_) {}
  void addNotification(const std::string& title, const std::string& text) override {
    calls.push_back({title, text, false, "", false});
  }
  void addNotification(const std::string& title, const std::string& text, bool showProgress) override {
    calls.push_back({title, text, showProgress, "", false});
  }
  void addNotification(const std::string& title, const std::string& text, bool showProgress,
                       const std::string& warning) override {
    calls.push_back({title, text, showProgress, warning, false});
  }
  // The only overload that keeps the entry's kind and folder; a test that checks either needs the
  // code under test to queue a whole entry.
  void addNotification(const NotificationEntry& entry) override {
    calls.push_back({entry.title, entry.text, entry.showProgress, entry.warning, false, entry.kind, entry.folder});
  }
  void setProgress(const NotificationProgress& progress) override {
    // The lock covers progresses alone. Whoever reads that list while another thread may still
    // report progress has to hold progressLock too.
    std::lock_guard lock(progressLock);
    progresses.push_back(progress);
  }
  // Goes into the same list as the notifications, so a test can tell a hide before a message from
  // one after it.
  void hideWindow() override { calls.push_back({"", "", false, "", true}); }

  // Copies the calls without the hide marks, in the order queued: message, hide, message gives two
  // entries, and hides() gives 1.
  std::vector<Call> notifications() const {
    std::vector<Call> out;
    for (const auto& c : calls) {
      if (!c.hide) out.push_back(c);
    }
    return out;
  }
  int hides() const {
    int n = 0;
    for (const auto& c : calls) n += c.hide ? 1 : 0;
    return n;
  }

  std::vector<Call> calls;
  std::mutex progressLock;
  std::vector<NotificationProgress> progresses;

 private:
  NullPanel panel_;
};

class FakeDownloadManager final : public DownloadManager {
 public:
  // The start field tells which of the three start methods was called: "all", "eol" or "keyword".
  // keyword1 stays empty for the first two.
  struct Job {
    std::string start;
    std::vector<std::string> rootFolders;
    std::string destinationFolder;
    std::int32_t subfolderCreationMode;
    bool deleteAfterDownload;
    std::string keyword1;
  };

  FakeDownloadManager(IDownloadListener& listener, IMainThread& mainThread, const ISettings& settings,
                      const ILocalizer& localizer)
      : DownloadManager(listener, mainThread, settings, localizer) {}

  void startDownloadAllFiles(const std::vector<std::string>& roots, const std::string& destination,
                             std::int32_t subfolderMode, bool deleteAfter) override {
    jobs.push_back({"all", roots, destination, subfolderMode, deleteAfter, ""});
  }
  void startDownloadEOLOnly(const std::vector<std::string>& roots, const std::string& destination,
                            std::int32_t subfolderMode, bool deleteAfter) override {
    jobs.push_back({"eol", roots, destination, subfolderMode, deleteAfter, ""});
  }
  void startDownloadMatchingKeyword1Only(const std::vector<std::string>& roots, const std::string& destination,
                                         std::int32_t subfolderMode, bool deleteAfter,
                                         const std::string& keyword1) override {
    jobs.push_back({"keyword", roots, destination, subfolderMode, deleteAfter, keyword1});
  }
  // Only counts. The recorded jobs stay in the list, so a test can still look at what was started
  // before the stop.
  void stopJobs() override { ++stops; }

  std::vector<Job> jobs;
  int stops = 0;
};

// The docked recorders connected now, as the test sets them.
class FakeDockedRecorders final : public IDockedRecorders {
 public:
  std::vector<DockedRecorder> connectedRecorders() const override { return connected; }

  std::vector<DockedRecorder> connected;
};

// Keeps the images shown, as pictures, so that tests can tell which icon is up.
class FakeStatusItem final : public IStatusItem {
 public:
  void setMenu(QMenu* m) override { menu = m; }
  void setImage(const QIcon& image) override {
    // Drawn at one fixed size and kept as a QImage, because images compare by their pixels while
    // QIcon has no such comparison. images[i] and imageNames[i] belong to the same call.
    images.push_back(image.pixmap(22, 22).toImage());
    imageNames.push_back(image.name().toStdString());
  }
  void setToolTip(const QString& text) override { toolTip = text.toStdString(); }
  // Kept so that a test can call openPreferences itself, in place of the user's click.
  void setOpenPreferences(std::function<void()> open) override { openPreferences = std::move(open); }
  bool isVisibleInTray() const override { return inTray; }

  QMenu* menu = nullptr;
  std::vector<QImage> images;
  std::vector<std::string> imageNames;
  std::string toolTip;
  std::function<void()> openPreferences;
  bool inTray = true;
};

}  // namespace lunvik::testing
