#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <spdlog/common.h>

#include <QString>

#include "common/ISettings.h"

class QSettings;

namespace lunvik {

// The per-user settings store over QSettings in the platform's native format (an INI file under
// $XDG_CONFIG_HOME/Lunvik/Lunvik.conf on Linux). Registered defaults stay in memory and are never written.
// The store of earlier versions, Lunvik4Mac.conf beside it, is read once and moved to the store's name.
// One QSettings object, made on the thread that makes the store and used under a lock by every thread, so that no
// thread keeps a Qt object of its own past its work. A file Qt cannot parse is moved aside, never written over.
class QtSettings final : public ISettings {
 public:
  static constexpr const char* kOrganization = "Lunvik";
  static constexpr const char* kApplication = "Lunvik";
  // The name earlier versions kept the user's store under, beside the store.
  static constexpr const char* kEarlierFileName = "Lunvik4Mac.conf";

  // The user's store.
  QtSettings();
  // A store in the given INI file (tests, tools).
  explicit QtSettings(const QString& iniFile);
  ~QtSettings() override;
  QtSettings(const QtSettings&) = delete;
  QtSettings& operator=(const QtSettings&) = delete;

  std::optional<std::string> storedValue(std::string_view key) const override;
  std::optional<std::string> registeredDefault(std::string_view key) const override;
  void registerDefaults(const SettingsTable& defaults) override;
  void setValue(std::string_view key, const std::string& value) override;
  void setBool(std::string_view key, bool value) override;
  void sync() override;

  // The file the store is written to.
  std::string fileName() const;

 private:
  class LockedSettings;

  void open();
  // Moves the earlier versions' store to the store's name where nothing stands there yet; true when it did.
  bool adoptEarlierStore();
  // Moves a file that cannot be parsed out of the way; returns false when it stays.
  bool moveAsideUnparsable();
  // Called with mutex_ held by every operation.
  void reportPending() const;
  // Called with mutex_ held before Qt writes the file.
  void ownTheFile();

  const QString iniFile_;  // empty: the user's native store
  mutable std::mutex mutex_;
  std::unique_ptr<LockedSettings> store_;
  SettingsTable defaults_;
  // Writes of a run whose unparsable file could not be moved aside: kept here so that the file stays as it is.
  std::optional<SettingsTable> unsaved_;
  struct Report {
    spdlog::level::level_enum level;
    std::string text;
  };
  mutable std::vector<Report> pendingReports_;
  // Changes Qt has yet to write.
  bool changed_ = false;
};

// The user's Documents folder: absolute, without a trailing separator.
std::string documentsFolder();

// Builds the defaults table with the Documents folder and registers it; returns the table.
SettingsTable registerSettingsDefaults(ISettings& settings);

}  // namespace lunvik
