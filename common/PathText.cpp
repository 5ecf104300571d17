/*
 * Joins, splits and compares paths and names as plain text, without touching the file system.
 */
#include "common/PathText.h"

namespace lunvik {

std::string joinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // Joining "a/" and "b" gives "a/b", and the root "/" gets no second slash.
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

// The result is a view into the caller's text and must not outlive it; "a/b/" gives an empty name.
std::string_view lastPathComponent(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (asciiLower(a[i]) != asciiLower(b[i])) return false;
  }
  return true;
}

bool startsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && equalsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

bool endsWithIgnoringAsciiCase(std::string_view text, std::string_view suffix) {
  // The size check comes first because the unsigned subtraction would wrap for a suffix longer
  // than the text.
  return text.size() >= suffix.size() && equalsIgnoringAsciiCase(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace lunvik
