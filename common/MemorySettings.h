#pragma once

#include <mutex>

#include "ISettings.h"

namespace lunvik {

// A settings store held in memory: for tests, and as the layer of one-run overrides over another store.
// With a base store, reads fall through to it and writes stay here: the base is never written.
class MemorySettings final : public ISettings {
 public:
  MemorySettings() = default;
  explicit MemorySettings(const ISettings* base) : base_(base) {}
  MemorySettings(const MemorySettings&) = delete;
  MemorySettings& operator=(const MemorySettings&) = delete;

  std::optional<std::string> storedValue(std::string_view key) const override;
  std::optional<std::string> registeredDefault(std::string_view key) const override;
  void registerDefaults(const SettingsTable& defaults) override;
  void setValue(std::string_view key, const std::string& value) override;
  void setBool(std::string_view key, bool value) override;
  void sync() override {}

 private:
  const ISettings* base_ = nullptr;
  mutable std::mutex mutex_;
  SettingsTable stored_;
  SettingsTable defaults_;
};

}  // namespace lunvik
