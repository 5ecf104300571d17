#include "app/LoginItem.h"

#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "app/linux/XdgAutostart.h"
#include "common/Log.h"

namespace lunvik {

namespace {

QString autostartFile() { return QString::fromStdString(XdgAutostart::autostartFile()); }

// nullopt when there is no file; a file that cannot be read counts as one that starts nothing.
std::optional<std::string> readEntry() {
  QFile in(autostartFile());
  if (!in.exists()) return std::nullopt;
  if (!in.open(QIODevice::ReadOnly)) return std::string();
  return in.readAll().toStdString();
}

bool writeEntry(const std::string& entry) {
  const QString file = autostartFile();
  if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
    LOG_WARN("Login item not registered: cannot create the folder of {}", file.toStdString());
    return false;
  }
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly) ||
      out.write(entry.data(), static_cast<qint64>(entry.size())) != static_cast<qint64>(entry.size()) ||
      !out.commit()) {
    LOG_WARN("Login item not registered: cannot write {}: {}", file.toStdString(), out.errorString().toStdString());
    return false;
  }
  return true;
}

bool usableProgramPath(const std::string& executable) {
  // A line break would end the Exec line and let the rest of the path become entries of its own.
  if (executable.empty() || executable.find_first_of("\n\r") != std::string::npos) {
    LOG_WARN("Login item not registered: unusable program path {}", executable);
    return false;
  }
  return true;
}

LoginItem::State stateOf(const std::optional<std::string>& text) {
  if (!text) return LoginItem::State::kMissing;
  const XdgAutostart::Entry entry = XdgAutostart::read(*text);
  if (!entry.valid) return LoginItem::State::kUnusable;
  return entry.enabled ? LoginItem::State::kRegistered : LoginItem::State::kDisabled;
}

}  // namespace

bool LoginItem::isInstalled(const std::string& executable) {
  const QFileInfo program(QString::fromStdString(executable));
  return QFileInfo::exists(program.absolutePath() +
                           QStringLiteral("/../share/applications/io.github.lunvik.Lunvik.desktop"));
}

bool LoginItem::registerAtLaunch(const std::string& executable) {
  if (!usableProgramPath(executable)) return false;
  const std::optional<std::string> text = readEntry();
  const State state = stateOf(text);
  if (state == State::kMissing || state == State::kUnusable) return writeEntry(XdgAutostart::desktopEntry(executable));
  if (state == State::kDisabled) return true;
  // Ours names the program alone, one of the same name; an entry with arguments or a wrapper is the user's.
  const std::optional<std::string> program = XdgAutostart::read(*text).program;
  if (!program || *program == executable ||
      QFileInfo(QString::fromStdString(*program)).fileName() !=
          QFileInfo(QString::fromStdString(executable)).fileName()) {
    return true;
  }
  return writeEntry(XdgAutostart::desktopEntry(executable));
}

bool LoginItem::registerExecutable(const std::string& executable) {
  if (!usableProgramPath(executable)) return false;
  const std::optional<std::string> text = readEntry();
  switch (stateOf(text)) {
    case State::kRegistered:
      return true;
    case State::kDisabled:
      return writeEntry(XdgAutostart::withEnabled(*text, true));
    case State::kMissing:
    case State::kUnusable:
      break;
  }
  return writeEntry(XdgAutostart::desktopEntry(executable));
}

bool LoginItem::unregister() {
  const std::optional<std::string> text = readEntry();
  if (stateOf(text) != State::kRegistered) return true;
  return writeEntry(XdgAutostart::withEnabled(*text, false));
}

LoginItem::State LoginItem::state() { return stateOf(readEntry()); }

}  // namespace lunvik
