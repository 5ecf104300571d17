#pragma once

#include <source_location>
#include <string>
#include <string_view>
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

// Logs a failure as its error lines: the headline, then the error and its details. Each line names the caller's
// file and function, as if the caller had logged it.
void logPlatformError(std::string_view headline, const PlatformError& error,
                      std::source_location where = std::source_location::current());
// The error and its details alone, each line after the prefix ("File copy error: ").
void logPlatformErrorDetails(std::string_view prefix, const PlatformError& error,
                             std::source_location where = std::source_location::current());

}  // namespace lunvik

template <>
struct fmt::formatter<lunvik::PlatformError> : fmt::formatter<std::string> {
  auto format(const lunvik::PlatformError& e, fmt::format_context& ctx) const {
    return fmt::formatter<std::string>::format(e.description(), ctx);
  }
};
