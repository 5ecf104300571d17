#include "app/core/QtSettings.h"

#include <map>
#include <memory>

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include "common/SettingsKeys.h"

namespace lunvik {

namespace {

std::atomic<std::uint64_t> nextStoreId{1};

// Keyed by store id rather than address, so that a store made later at the same address never sees the QSettings
// of an earlier one. Each thread's objects end with the thread, in that thread.
thread_local std::map<std::uint64_t, std::unique_ptr<QSettings>> threadStores;

QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

QtSettings::QtSettings() : id_(nextStoreId++) {}

QtSettings::QtSettings(const QString& iniFile) : id_(nextStoreId++), iniFile_(iniFile) {}

QtSettings::~QtSettings() {
  // Only this thread's object can be reached; others end with their threads.
  if (auto it = threadStores.find(id_); it != threadStores.end()) {
    it->second->sync();
    threadStores.erase(it);
  }
}

QSettings& QtSettings::threadStore() const {
  auto& slot = threadStores[id_];
  if (!slot) {
    if (iniFile_.isEmpty()) {
      slot = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, kOrganization, kApplication);
    } else {
      slot = std::make_unique<QSettings>(iniFile_, QSettings::IniFormat);
    }
  }
  return *slot;
}

std::optional<std::string> QtSettings::storedValue(std::string_view key) const {
  const QVariant stored = threadStore().value(toQString(key));
  if (!stored.isValid()) return std::nullopt;
  // An INI value edited by hand with an unquoted comma reads back as a list.
  if (stored.typeId() == QMetaType::QStringList) return stored.toStringList().join(QStringLiteral(", ")).toStdString();
  return stored.toString().toStdString();
}

std::optional<std::string> QtSettings::registeredDefault(std::string_view key) const {
  std::lock_guard lock(defaultsMutex_);
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return std::nullopt;
}

void QtSettings::registerDefaults(const SettingsTable& defaults) {
  std::lock_guard lock(defaultsMutex_);
  for (const auto& [key, value] : defaults) defaults_[key] = value;
}

void QtSettings::setValue(std::string_view key, const std::string& value) {
  threadStore().setValue(toQString(key), QString::fromStdString(value));
}

void QtSettings::setBool(std::string_view key, bool value) { threadStore().setValue(toQString(key), value); }

void QtSettings::sync() { threadStore().sync(); }

std::string QtSettings::fileName() const { return threadStore().fileName().toStdString(); }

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
