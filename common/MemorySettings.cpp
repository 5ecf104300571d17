/*
 * Keeps stored values and defaults in two tables under one mutex and asks the base store for a key
 * missing here. ISettings::value tries stored values first, so one stored in the base wins over a
 * default registered here.
 */
#include "MemorySettings.h"

namespace lunvik {

std::optional<std::string> MemorySettings::storedValue(std::string_view key) const {
  {
    std::lock_guard lock(mutex_);
    if (auto it = stored_.find(key); it != stored_.end()) return it->second;
  }
  // The inner block has released the mutex, so the base is called without this lock held.
  return base_ != nullptr ? base_->storedValue(key) : std::nullopt;
}

std::optional<std::string> MemorySettings::registeredDefault(std::string_view key) const {
  {
    std::lock_guard lock(mutex_);
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  }
  return base_ != nullptr ? base_->registeredDefault(key) : std::nullopt;
}

void MemorySettings::registerDefaults(const SettingsTable& defaults) {
  std::lock_guard lock(mutex_);
  for (const auto& [key, value] : defaults) defaults_[key] = value;
}

void MemorySettings::setValue(std::string_view key, const std::string& value) {
  std::lock_guard lock(mutex_);
  stored_[std::string(key)] = value;
}

// toBool reads these words back; toInt would read either as 0.
void MemorySettings::setBool(std::string_view key, bool value) { setValue(key, value ? "true" : "false"); }

}  // namespace lunvik
