#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace lunvik {

// Localized texts looked up by key; a key without a text gives the key itself.
class ILocalizer {
 public:
  virtual ~ILocalizer() = default;
  virtual std::string text(std::string_view key) const = 0;
  // The text of a count: the plural form the language has for it (languages have up to six). A localizer
  // without plural forms gives the one text.
  virtual std::string countedText(std::string_view key, std::int64_t count) const {
    static_cast<void>(count);
    return text(key);
  }
};

// The counted text with the count in %1.
std::string countText(const ILocalizer& localizer, std::string_view key, std::int64_t count);

// Fills the placeholders %1 to %9 of a localized text in order, as Qt's translations write them.
std::string fillPlaceholders(std::string_view text, std::initializer_list<std::string_view> values);

// A localizer that knows no texts: every key shows as itself.
class KeyLocalizer final : public ILocalizer {
 public:
  std::string text(std::string_view key) const override { return std::string(key); }
};

}  // namespace lunvik
