#include "app/LoginItem.h"

#include <cstdlib>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "common/Log.h"

namespace lunvik {

namespace {

// A program path as one argument of an Exec line: quoted, with the characters the format reserves escaped.
std::string quoteExecArgument(const std::string& path) {
  std::string quoted = "\"";
  for (char c : path) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
    if (c == '%') quoted += '%';  // a lone % would start a field code
  }
  quoted += '"';
  // The whole value is then a desktop-entry string, in which a backslash is written twice.
  std::string escaped;
  for (char c : quoted) {
    if (c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

}  // namespace

std::string LoginItem::autostartFile() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string base =
      config != nullptr && config[0] == '/' ? std::string(config) : QDir::homePath().toStdString() + "/.config";
  return base + "/autostart/lunvik.desktop";
}

std::string LoginItem::desktopEntry(const std::string& executable) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Lunvik\n"
         "Comment=Downloads dictations from connected recorders\n"
         "Exec=" +
         quoteExecArgument(executable) +
         "\n"
         "Icon=lunvik\n"
         "Terminal=false\n"
         "X-GNOME-Autostart-enabled=true\n";
}

bool LoginItem::registerExecutable(const std::string& executable) {
  // A line break would end the Exec line and let the rest of the path become entries of its own.
  if (executable.empty() || executable.find_first_of("\n\r") != std::string::npos) {
    LOG_WARN("Login item not registered: unusable program path {}", executable);
    return false;
  }
  const QString file = QString::fromStdString(autostartFile());
  if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
    LOG_WARN("Login item not registered: cannot create the folder of {}", file.toStdString());
    return false;
  }
  QSaveFile out(file);
  const std::string entry = desktopEntry(executable);
  if (!out.open(QIODevice::WriteOnly) ||
      out.write(entry.data(), static_cast<qint64>(entry.size())) != static_cast<qint64>(entry.size()) ||
      !out.commit()) {
    LOG_WARN("Login item not registered: cannot write {}: {}", file.toStdString(), out.errorString().toStdString());
    return false;
  }
  return true;
}

}  // namespace lunvik
