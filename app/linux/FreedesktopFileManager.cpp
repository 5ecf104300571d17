/*
 * Asks the desktop's file manager over D-Bus to show a file, and falls back to opening a folder
 * with an external program. showFile picks the file itself or the nearest folder left, sends the
 * call without blocking, and takes the answer in a watcher on the event loop. An error there, or a
 * bus that is not connected, leads to openFolder. The outcome reaches the caller through done, so
 * a running event loop is needed.
 */
#include "app/linux/FreedesktopFileManager.h"

#include <utility>

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "common/Log.h"
#include "filemanager1interface.h"

namespace lunvik {

namespace {

constexpr const char* kService = "org.freedesktop.FileManager1";
constexpr const char* kObject = "/org/freedesktop/FileManager1";

// The nearest folder of the path that is still there; empty when not even the root is.
QString nearestFolder(const QString& path) {
  QString folder = QFileInfo(path).absolutePath();
  // With only /a left of /a/b/c.wav, the walk goes from /a/b to /a and stops. The root is its own
  // parent, which ends the loop.
  while (!QFileInfo(folder).isDir()) {
    const QString parent = QFileInfo(folder).absolutePath();
    if (parent == folder) return {};
    folder = parent;
  }
  return folder;
}

}  // namespace

FreedesktopFileManager::FreedesktopFileManager(QDBusConnection bus, std::chrono::milliseconds answerTimeout,
                                               QString folderOpener)
    : bus_(std::move(bus)),
      proxy_(
          std::make_unique<OrgFreedesktopFileManager1Interface>(QLatin1String(kService), QLatin1String(kObject), bus_)),
      folderOpener_(std::move(folderOpener)) {
  // In milliseconds; a call unanswered by then finishes with an error, which is what starts the
  // fallback.
  proxy_->setTimeout(static_cast<int>(answerTimeout.count()));
}

// Defined here because the header only forward-declares the proxy's type, which unique_ptr must
// see whole to delete.
FreedesktopFileManager::~FreedesktopFileManager() = default;

void FreedesktopFileManager::showFile(const std::string& path, Done done) {
  const QString file = QFileInfo(QString::fromStdString(path)).absoluteFilePath();
  // A link is shown as itself, as the file manager lists it.
  const bool there = QFileInfo(file).exists() || QFileInfo(file).isSymLink();
  const QString folder = there ? QFileInfo(file).absolutePath() : nearestFolder(file);
  if (!there) LOG_INFO("The copy {} is no longer there: its folder {} is shown", path, folder.toStdString());
  if (!bus_.isConnected()) {
    // Queued, so that done runs after showFile has returned, as it does with an answer from the
    // bus.
    QMetaObject::invokeMethod(
        &context_, [this, folder, done = std::move(done)] { openFolder(folder, done); }, Qt::QueuedConnection);
    return;
  }
  const QStringList uris{QUrl::fromLocalFile(there ? file : folder).toString(QUrl::FullyEncoded)};
  const QDBusPendingReply<> reply = there ? proxy_->ShowItems(uris, QString()) : proxy_->ShowFolders(uris, QString());
  auto* watcher = new QDBusPendingCallWatcher(reply, &context_);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &context_,
                   [this, watcher, folder, path, done = std::move(done)] {
                     watcher->deleteLater();
                     if (!watcher->isError()) {
                       LOG_INFO("Shown in the file manager: {}", path);
                       if (done) done(Shown::kSelected);
                       return;
                     }
                     LOG_INFO("No file manager answered ({}): the folder {} goes to {}",
                              watcher->error().name().toStdString(), folder.toStdString(), folderOpener_.toStdString());
                     openFolder(folder, done);
                   });
}

void FreedesktopFileManager::openFolder(const QString& folder, const Done& done) {
  // Detached: a file manager that the opener runs in the foreground must outlive the agent.
  if (folder.isEmpty() || !QProcess::startDetached(folderOpener_, {folder})) {
    LOG_WARN("{} could not be started for the folder {}", folderOpener_.toStdString(), folder.toStdString());
    if (done) done(Shown::kNotShown);
    return;
  }
  if (done) done(Shown::kFolderOpened);
}

std::unique_ptr<FileManager> FileManager::forSession() {
  return std::make_unique<FreedesktopFileManager>(QDBusConnection::sessionBus());
}

}  // namespace lunvik
