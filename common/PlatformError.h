#pragma once

#include <string>
#include <system_error>

#include <fmt/format.h>

namespace lunvik {

// A failed file-system call as it is logged: a description, and the details that make up its user info.
struct PlatformError {
  std::error_code code;
  std::string operation;  // "copy", "remove", "create folder", ...
  std::string path;

  std::string description() const;
  std::string userInfo() const;
};

}  // namespace lunvik

template <>
struct fmt::formatter<lunvik::PlatformError> : fmt::formatter<std::string> {
  auto format(const lunvik::PlatformError& e, fmt::format_context& ctx) const {
    return fmt::formatter<std::string>::format(e.description(), ctx);
  }
};
