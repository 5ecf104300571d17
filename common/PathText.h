#pragma once

#include <string>
#include <string_view>

namespace lunvik {

// The folder and the name with one slash between them; the name alone when there is no folder.
std::string joinPath(std::string_view folder, std::string_view name);
// What follows the path's last slash; the whole path when it has none.
std::string_view lastPathComponent(std::string_view path);

// Folds the ASCII letters only: names from a recorder are compared the same whatever the locale.
constexpr char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char asciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);
bool startsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix);
bool endsWithIgnoringAsciiCase(std::string_view text, std::string_view suffix);

}  // namespace lunvik
