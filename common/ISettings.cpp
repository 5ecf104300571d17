/*
 * Resolves a setting to text and converts that text to a bool or a number. The typed readers go
 * through value(), so the stored-before-default order holds for them too. The conversions do not
 * throw on malformed text; they fall back to false or 0.
 */
#include "ISettings.h"

#include <cctype>
#include <limits>

#include "common/PathText.h"

namespace lunvik {

std::optional<std::string> ISettings::value(std::string_view key) const {
  if (auto stored = storedValue(key)) return stored;
  return registeredDefault(key);
}

bool ISettings::boolValue(std::string_view key) const { return settings_conversion::toBool(value(key)); }

std::int32_t ISettings::intValue(std::string_view key) const { return settings_conversion::toInt(value(key)); }

namespace settings_conversion {

bool toBool(const std::optional<std::string>& text) {
  if (!text) return false;
  std::string_view t = *text;
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
  if (equalsIgnoringAsciiCase(t, "true") || equalsIgnoringAsciiCase(t, "yes")) return true;
  // Goes back to the full text, since toInt skips the leading spaces itself: " 2abc" gives 2 and
  // so true.
  return toInt(text) != 0;
}

std::int32_t toInt(const std::optional<std::string>& text) {
  if (!text) return 0;
  std::string_view t = *text;
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
  bool negative = false;
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  std::int64_t value = 0;
  for (char c : t) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    // Checked after each digit, so the 64-bit value stays far from overflowing however long the
    // text is. "-2147483648" also ends here and still gives its exact value, the minimum.
    if (value > std::numeric_limits<std::int32_t>::max()) {
      return negative ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
    }
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace settings_conversion
}  // namespace lunvik
