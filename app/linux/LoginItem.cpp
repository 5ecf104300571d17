#include "app/LoginItem.h"

#include <sys/stat.h>

#include <optional>

#include <QDir>
#include <QFileInfo>

#include "app/linux/XdgAutostart.h"
#include "common/Log.h"
#include "common/OwnFile.h"

namespace lunvik {

namespace {

// An entry is a few lines; more than this is no entry of ours.
constexpr std::size_t kMaxEntryBytes = 64 * 1024;

// nullopt when there is no file; a file that cannot be read, or is no plain file, counts as one that starts nothing.
// A link to an entry is read as the entry it leads to.
std::optional<std::string> readEntry() {
  const std::string file = XdgAutostart::autostartFile();
  if (const auto text = OwnFile::readPlain(file, kMaxEntryBytes)) return text;
  struct stat status {};
  if (::lstat(file.c_str(), &status) != 0) return std::nullopt;
  return std::string();
}

// The name is the program's own: a link there is replaced, not written through, so that the file it leads to (the
// user's shell start-up file, say) stays as it was. The user asked for an entry, and a link elsewhere is no entry.
bool writeEntry(const std::string& entry) {
  const std::string file = XdgAutostart::autostartFile();
  const std::string folder = file.substr(0, file.rfind('/'));
  if (!QDir().mkpath(QString::fromStdString(folder))) {
    LOG_WARN("Login item not registered: cannot create the folder of {}", file);
    return false;
  }
  const std::string stranger = OwnFile::strangerAt(file);
  if (const std::error_code error = OwnFile::replace(file, entry)) {
    LOG_WARN("Login item not registered: cannot write {}: {}", file, error.message());
    return false;
  }
  if (!stranger.empty()) {
    LOG_WARN("Login item: replacing the {} at {} with a file of its own; what it led to is left as it was", stranger,
             file);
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
