/*
 * Judges recorder folders and dictation files by name alone; only holdsRecorderFolder touches the
 * disk, applying the folder name test to one level of entries.
 */
#include "common/RecorderLayout.h"

#include <filesystem>

#include "common/PathText.h"

namespace lunvik {

bool isRecorderFolderName(std::string_view name) {
  static constexpr std::string_view kStem = "dss_fld";
  // The exact size makes name.back() the one character after the stem, and keeps an empty name
  // from reaching it.
  if (name.size() != kStem.size() + 1 || !startsWithIgnoringAsciiCase(name, kStem)) return false;
  const char letter = asciiLower(name.back());
  return letter >= 'a' && letter <= 'g';
}

std::optional<std::size_t> dictationExtensionIndex(std::string_view fileName) {
  const auto dot = fileName.find_last_of('.');
  if (dot == std::string_view::npos) return std::nullopt;
  // "a.b.DS2" gives "DS2", index 1; a name ending in a dot gives an empty extension, which matches
  // none.
  const std::string_view extension = fileName.substr(dot + 1);
  for (std::size_t i = 0; i < kDictationExtensions.size(); ++i) {
    if (equalsIgnoringAsciiCase(extension, kDictationExtensions[i])) return i;
  }
  return std::nullopt;
}

bool isDictationFileName(std::string_view fileName) { return dictationExtensionIndex(fileName).has_value(); }

bool holdsRecorderFolder(const std::string& root) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    std::error_code typeError;
    // The name goes first, so the file type is asked for matching entries only.
    if (isRecorderFolderName(it->path().filename().string()) && it->is_directory(typeError)) return true;
  }
  return false;
}

}  // namespace lunvik
