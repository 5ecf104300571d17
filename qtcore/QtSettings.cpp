#include "qtcore/QtSettings.h"

#include <functional>

#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include "common/Log.h"
#include "common/OwnFile.h"
#include "common/SettingsKeys.h"

namespace lunvik {

namespace {

// Far more than any settings file of ours holds.
constexpr std::size_t kMaxSettingsBytes = 1024 * 1024;

QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// Qt writes pending changes from an event on the thread that made the object; that write must wait for readers on
// other threads like any other use.
class QtSettings::LockedSettings final : public QSettings {
 public:
  LockedSettings(std::mutex& mutex, std::function<void()> beforeWrite, const QString& iniFile)
      : QSettings(iniFile, QSettings::IniFormat), mutex_(mutex), beforeWrite_(std::move(beforeWrite)) {}
  LockedSettings(std::mutex& mutex, std::function<void()> beforeWrite)
      : QSettings(QSettings::NativeFormat, QSettings::UserScope, kOrganization, kApplication),
        mutex_(mutex),
        beforeWrite_(std::move(beforeWrite)) {}

 protected:
  bool event(QEvent* event) override {
    std::lock_guard lock(mutex_);
    if (event->type() == QEvent::UpdateRequest) beforeWrite_();
    return QSettings::event(event);
  }

 private:
  std::mutex& mutex_;
  std::function<void()> beforeWrite_;
};

QtSettings::QtSettings() { open(); }

QtSettings::QtSettings(const QString& iniFile) : iniFile_(iniFile) { open(); }

QtSettings::~QtSettings() {
  std::lock_guard lock(mutex_);
  if (!unsaved_) {
    ownTheFile();
    store_->sync();
  }
  store_.reset();
}

void QtSettings::open() {
  std::lock_guard lock(mutex_);
  const auto make = [this] {
    auto beforeWrite = [this] { ownTheFile(); };
    return iniFile_.isEmpty() ? std::make_unique<LockedSettings>(mutex_, beforeWrite)
                              : std::make_unique<LockedSettings>(mutex_, beforeWrite, iniFile_);
  };
  store_ = make();
  // Qt parses a section's lines only when one of its keys is first read: read them all, so that a bad line is found
  // now and not once the file is about to be written.
  store_->allKeys();
  if (store_->status() != QSettings::FormatError) return;
  if (moveAsideUnparsable()) {
    // A fresh object reads the file's place anew, now empty.
    store_.reset();
    store_ = make();
  } else {
    unsaved_.emplace();
  }
}

bool QtSettings::moveAsideUnparsable() {
  const QString file = store_->fileName();
  const QString aside =
      file + QStringLiteral(".corrupt-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString reason;
  for (int attempt = 1; attempt <= 100; ++attempt) {
    const QString target = attempt == 1 ? aside : aside + QStringLiteral("-") + QString::number(attempt);
    // QFile::rename never replaces a file: one moved aside earlier in the same second keeps its name.
    QFile moved(file);
    if (moved.rename(target)) {
      pendingReport_ = fmt::format("Settings file could not be parsed: moved to {}, starting from the defaults",
                                   target.toStdString());
      return true;
    }
    // Another of our programs starting at the same moment may have moved it first.
    if (!QFile::exists(file)) return true;
    reason = moved.errorString();
    if (!QFile::exists(target)) break;
  }
  pendingReport_ = fmt::format(
      "Settings file could not be parsed and could not be moved aside: {}: {}; starting from the defaults, changes "
      "are not saved",
      file.toStdString(), reason.toStdString());
  return false;
}

void QtSettings::ownTheFile() {
  if (!changed_) return;
  changed_ = false;
  // Qt writes through a link, which would put the settings in the place of the file it leads to (another of the
  // user's files): the link is replaced by a file of its own with what it led to, which is left as it was.
  const std::string file = store_->fileName().toStdString();
  if (OwnFile::strangerAt(file) != "link") return;
  const std::string bytes = OwnFile::readPlain(file, kMaxSettingsBytes).value_or("");
  if (const std::error_code error = OwnFile::replace(file, bytes)) {
    LOG_WARN("Settings: cannot replace the link at {}: {}", file, error.message());
    return;
  }
  LOG_WARN("Settings: replacing the link at {} with a file of its own; what it led to is left as it was", file);
}

void QtSettings::reportPending() const {
  // The agent makes its store before it installs its log: the report waits for the first use, which comes after.
  if (!pendingReport_) return;
  LOG_ERROR("{}", *pendingReport_);
  pendingReport_.reset();
}

std::optional<std::string> QtSettings::storedValue(std::string_view key) const {
  std::lock_guard lock(mutex_);
  reportPending();
  if (unsaved_) {
    if (auto it = unsaved_->find(key); it != unsaved_->end()) return it->second;
    return std::nullopt;
  }
  const QVariant stored = store_->value(toQString(key));
  if (!stored.isValid()) return std::nullopt;
  // An INI value edited by hand with an unquoted comma reads back as a list.
  if (stored.typeId() == QMetaType::QStringList) return stored.toStringList().join(QStringLiteral(", ")).toStdString();
  return stored.toString().toStdString();
}

std::optional<std::string> QtSettings::registeredDefault(std::string_view key) const {
  std::lock_guard lock(mutex_);
  reportPending();
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return std::nullopt;
}

void QtSettings::registerDefaults(const SettingsTable& defaults) {
  std::lock_guard lock(mutex_);
  reportPending();
  for (const auto& [key, value] : defaults) defaults_[key] = value;
}

void QtSettings::setValue(std::string_view key, const std::string& value) {
  std::lock_guard lock(mutex_);
  reportPending();
  if (unsaved_) {
    (*unsaved_)[std::string(key)] = value;
    return;
  }
  changed_ = true;
  store_->setValue(toQString(key), QString::fromStdString(value));
}

void QtSettings::setBool(std::string_view key, bool value) {
  std::lock_guard lock(mutex_);
  reportPending();
  if (unsaved_) {
    (*unsaved_)[std::string(key)] = value ? "true" : "false";
    return;
  }
  changed_ = true;
  store_->setValue(toQString(key), value);
}

void QtSettings::sync() {
  std::lock_guard lock(mutex_);
  reportPending();
  if (unsaved_) return;
  ownTheFile();
  store_->sync();
}

std::string QtSettings::fileName() const {
  std::lock_guard lock(mutex_);
  return store_->fileName().toStdString();
}

std::string documentsFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty()) folder = QDir::homePath() + QStringLiteral("/Documents");
  folder = QDir::cleanPath(QDir(folder).absolutePath());
  return folder.toStdString();
}

SettingsTable registerSettingsDefaults(ISettings& settings) {
  SettingsTable table = settings::defaultSettings(documentsFolder());
  settings.registerDefaults(table);
  return table;
}

}  // namespace lunvik
