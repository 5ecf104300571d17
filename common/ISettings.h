#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace lunvik {

using SettingsTable = std::map<std::string, std::string, std::less<>>;

// The per-user settings store as the engine sees it. Registered defaults live in memory only; a stored value wins.
// Implementations must allow reads from several threads at once.
class ISettings {
 public:
  virtual ~ISettings() = default;

  // The value the user has stored, as text; none when nothing is stored.
  virtual std::optional<std::string> storedValue(std::string_view key) const = 0;
  virtual std::optional<std::string> registeredDefault(std::string_view key) const = 0;
  virtual void registerDefaults(const SettingsTable& defaults) = 0;
  virtual void setValue(std::string_view key, const std::string& value) = 0;
  virtual void setBool(std::string_view key, bool value) = 0;
  // Writes the store to disk now.
  virtual void sync() = 0;

  bool contains(std::string_view key) const { return storedValue(key).has_value(); }
  // Stored value, else registered default, else none.
  std::optional<std::string> value(std::string_view key) const;

  bool boolValue(std::string_view key) const;
  std::int32_t intValue(std::string_view key) const;
  std::optional<std::string> stringValue(std::string_view key) const { return value(key); }
};

// The conversions every reader applies to a setting's text.
namespace settings_conversion {
// "1", a nonzero leading number, "true" or "yes" (any case) read true; anything else and none read false.
bool toBool(const std::optional<std::string>& text);
// A leading decimal number ("2abc" reads 2); text without one, and none, read 0.
std::int32_t toInt(const std::optional<std::string>& text);
}  // namespace settings_conversion

}  // namespace lunvik
