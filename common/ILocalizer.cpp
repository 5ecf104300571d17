/*
 * Copies a text in one pass, putting values in place of numbered placeholders; a count's text
 * takes the same path.
 */
#include "ILocalizer.h"

#include <string>
#include <vector>

namespace lunvik {

std::string fillPlaceholders(std::string_view text, std::initializer_list<std::string_view> values) {
  const std::vector<std::string_view> args(values);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only one digit is read: "%12" is %1 followed by "2".
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const auto index = static_cast<std::size_t>(text[i + 1] - '1');
      if (index < args.size()) {
        // The value is not scanned again, so a "%1" inside it stays as it is.
        out += args[index];
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string countText(const ILocalizer& localizer, std::string_view key, std::int64_t count) {
  return fillPlaceholders(localizer.countedText(key, count), {std::to_string(count)});
}

}  // namespace lunvik
