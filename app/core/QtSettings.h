#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include <QString>

#include "common/ISettings.h"

class QSettings;

namespace lunvik {

// The per-user settings store over QSettings in the platform's native format (an INI file under
// $XDG_CONFIG_HOME/Lunvik/Lunvik4Mac.conf on Linux). Registered defaults stay in memory and are never written.
// Copy threads read while the main thread writes, so every thread works through a QSettings object of its own;
// Qt shares the parsed file between them, so a write is seen by every thread at once.
class QtSettings final : public ISettings {
 public:
  static constexpr const char* kOrganization = "Lunvik";
  static constexpr const char* kApplication = "Lunvik4Mac";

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
  QSettings& threadStore() const;

  const std::uint64_t id_;
  const QString iniFile_;  // empty: the user's native store
  mutable std::mutex defaultsMutex_;
  SettingsTable defaults_;
};

// The user's Documents folder: absolute, without a trailing separator.
std::string documentsFolder();

// Builds the defaults table with the Documents folder and registers it; returns the table.
SettingsTable registerSettingsDefaults(ISettings& settings);

}  // namespace lunvik
