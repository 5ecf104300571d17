#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace lunvik {

// A file the programs keep under a name of their own in the user's folders (the login item, the settings): written
// whole under that name, never through what stands there instead (a link to another of the user's files, a link to
// nowhere, a pipe), so that what such a thing leads to is left as it was.
class OwnFile {
 public:
  // What stands at the path when it is no plain file: "link", "pipe", "socket", "device", "folder"; empty for a
  // plain file or nothing at all.
  static std::string strangerAt(const std::string& path);
  // The bytes of the plain file at the path or behind a link there, at most maxBytes of them; nullopt when there is
  // none (nothing there, a link to nowhere, a pipe or anything else that is no plain file, or unreadable).
  static std::optional<std::string> readPlain(const std::string& path, std::size_t maxBytes);
  // Writes the bytes to a new file beside the path, flushed, and renames it over the path: what stood there is
  // replaced, a link itself and not the file it leads to.
  static std::error_code replace(const std::string& path, std::string_view bytes);
};

}  // namespace lunvik
