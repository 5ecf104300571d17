#include "app/linux/XdgAutostart.h"

#include <cstdlib>

#include <QDir>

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

std::string XdgAutostart::autostartFile() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string base =
      config != nullptr && config[0] == '/' ? std::string(config) : QDir::homePath().toStdString() + "/.config";
  return base + "/autostart/lunvik.desktop";
}

std::string XdgAutostart::desktopEntry(const std::string& executable) {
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

}  // namespace lunvik
