#include "app/LoginItem.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "app/linux/XdgAutostart.h"
#include "common/Log.h"

namespace lunvik {

bool LoginItem::registerExecutable(const std::string& executable) {
  // A line break would end the Exec line and let the rest of the path become entries of its own.
  if (executable.empty() || executable.find_first_of("\n\r") != std::string::npos) {
    LOG_WARN("Login item not registered: unusable program path {}", executable);
    return false;
  }
  const QString file = QString::fromStdString(XdgAutostart::autostartFile());
  if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
    LOG_WARN("Login item not registered: cannot create the folder of {}", file.toStdString());
    return false;
  }
  QSaveFile out(file);
  const std::string entry = XdgAutostart::desktopEntry(executable);
  if (!out.open(QIODevice::WriteOnly) ||
      out.write(entry.data(), static_cast<qint64>(entry.size())) != static_cast<qint64>(entry.size()) ||
      !out.commit()) {
    LOG_WARN("Login item not registered: cannot write {}: {}", file.toStdString(), out.errorString().toStdString());
    return false;
  }
  return true;
}

}  // namespace lunvik
