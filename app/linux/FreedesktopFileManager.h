#pragma once

#include <chrono>
#include <memory>
#include <string>

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include "app/FileManager.h"

class OrgFreedesktopFileManager1Interface;

namespace lunvik {

// org.freedesktop.FileManager1 on the session bus (Nautilus, Dolphin, Thunar, Nemo, Caja, PCManFM): ShowItems for
// a file, ShowFolders for the folder of one that is gone. Where no file manager answers in time, or the session has
// no bus, the folder goes to xdg-open instead.
class FreedesktopFileManager final : public FileManager {
 public:
  // A file manager the bus starts on demand takes a few seconds on a cold start.
  static constexpr std::chrono::milliseconds kAnswerTimeout{8000};

  explicit FreedesktopFileManager(QDBusConnection bus, std::chrono::milliseconds answerTimeout = kAnswerTimeout,
                                  QString folderOpener = QStringLiteral("xdg-open"));
  ~FreedesktopFileManager() override;

  void showFile(const std::string& path, Done done = {}) override;

 private:
  void openFolder(const QString& folder, const Done& done);

  QDBusConnection bus_;
  std::unique_ptr<OrgFreedesktopFileManager1Interface> proxy_;
  QString folderOpener_;
  // The answers' watchers live as long as it, so that none calls back into a manager that is gone.
  QObject context_;
};

}  // namespace lunvik
