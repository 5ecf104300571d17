#include "qtcore/QtSettings.h"

#include <filesystem>
#include <functional>

#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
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
  if (iniFile_.isEmpty() && adoptEarlierStore()) {
    store_.reset();
    store_ = make();
  }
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
      pendingReports_.push_back({spdlog::level::err, fmt::format("Settings file could not be parsed: moved to {}, "
                                                                 "starting from the defaults",
                                                                 target.toStdString())});
      return true;
    }
    // Another of our programs starting at the same moment may have moved it first.
    if (!QFile::exists(file)) return true;
    reason = moved.errorString();
    if (!QFile::exists(target)) break;
  }
  pendingReports_.push_back(
      {spdlog::level::err, fmt::format("Settings file could not be parsed and could not be moved aside: {}: {}; "
                                       "starting from the defaults, changes are not saved",
                                       file.toStdString(), reason.toStdString())});
  return false;
}

bool QtSettings::adoptEarlierStore() {
  const std::string file = store_->fileName().toStdString();
  const std::string earlier =
      (QFileInfo(store_->fileName()).absolutePath() + QLatin1Char('/') + QLatin1String(kEarlierFileName)).toStdString();
  std::error_code error;
  // The store's own file, or anything at all at its name, wins: the earlier one is left as it is.
  if (std::filesystem::symlink_status(file, error).type() != std::filesystem::file_type::not_found) return false;
  const std::filesystem::file_type earlierType = std::filesystem::symlink_status(earlier, error).type();
  if (earlierType == std::filesystem::file_type::not_found) return false;
  // Read and written anew rather than renamed, so that a link at the earlier name leaves a file of the store's own
  // and what it led to stays as it was.
  const std::optional<std::string> bytes = OwnFile::readPlain(earlier, kMaxSettingsBytes + 1);
  if (!bytes || bytes->size() > kMaxSettingsBytes) {
    // Another of our programs starting at the same moment moved it first.
    if (std::filesystem::symlink_status(earlier, error).type() == std::filesystem::file_type::not_found) return true;
    pendingReports_.push_back({spdlog::level::warn, fmt::format("Settings: cannot read the earlier settings file {}; "
                                                                "left as it is, starting from {}",
                                                                earlier, file)});
    return false;
  }
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), error);
  if (const std::error_code written = OwnFile::replace(file, *bytes)) {
    pendingReports_.push_back({spdlog::level::warn, fmt::format("Settings: cannot move the earlier settings file {} "
                                                                "to {}: {}; left as it is",
                                                                earlier, file, written.message())});
    return false;
  }
  // Only the name goes: a link, not what it leads to.
  if (!std::filesystem::remove(earlier, error) && error) {
    pendingReports_.push_back({spdlog::level::warn, fmt::format("Settings: copied the earlier settings file {} to {} "
                                                                "but cannot remove it: {}",
                                                                earlier, file, error.message())});
    return true;
  }
  pendingReports_.push_back(
      {spdlog::level::info, fmt::format("Settings: moved the earlier settings file {} to {}", earlier, file)});
  return true;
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
  for (const Report& report : pendingReports_) LUNVIK_LOG(report.level, "{}", report.text);
  pendingReports_.clear();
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
