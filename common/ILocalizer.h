#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace lunvik {

// Localized texts looked up by key; a key without a text gives the key itself.
class ILocalizer {
 public:
  virtual ~ILocalizer() = default;
  virtual std::string text(std::string_view key) const = 0;
};

// Fills the placeholders %1 to %9 of a localized text in order, as Qt's translations write them.
std::string fillPlaceholders(std::string_view text, std::initializer_list<std::string_view> values);

// A localizer that knows no texts: every key shows as itself.
class KeyLocalizer final : public ILocalizer {
 public:
  std::string text(std::string_view key) const override { return std::string(key); }
};

}  // namespace lunvik
