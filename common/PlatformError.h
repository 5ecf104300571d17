#pragma once

#include <source_location>
#include <string>
#include <string_view>
#include <system_error>
#include <version>

#include <fmt/format.h>

namespace lunvik {

#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
// Where the standard one is missing (clang 14 with GCC 12's library, the fuzzing build): the same from the builtins
// every compiler here has, with the function's short name.
class SourceLocation {
 public:
  static constexpr SourceLocation current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE(),
                                          const char* function = __builtin_FUNCTION()) noexcept {
    SourceLocation where;
    where.file_ = file;
    where.line_ = line;
    where.function_ = function;
    return where;
  }
  constexpr const char* file_name() const noexcept { return file_; }
  constexpr unsigned line() const noexcept { return line_; }
  constexpr const char* function_name() const noexcept { return function_; }

 private:
  const char* file_ = "";
  unsigned line_ = 0;
  const char* function_ = "";
};
#endif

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
                      SourceLocation where = SourceLocation::current());
// The error and its details alone, each line after the prefix ("File copy error: ").
void logPlatformErrorDetails(std::string_view prefix, const PlatformError& error,
                             SourceLocation where = SourceLocation::current());

}  // namespace lunvik

template <>
struct fmt::formatter<lunvik::PlatformError> : fmt::formatter<std::string> {
  auto format(const lunvik::PlatformError& e, fmt::format_context& ctx) const {
    return fmt::formatter<std::string>::format(e.description(), ctx);
  }
};
