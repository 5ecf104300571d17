/*
 * Formats a failed call as two texts and logs them as separate error lines. The caller's location
 * is handed down through each function to the logger.
 */
#include "PlatformError.h"

#include <spdlog/spdlog.h>

namespace lunvik {

namespace {
void logErrorAt(const SourceLocation& where, std::string_view prefix, std::string_view text) {
  // Calls the logger directly because the LOG macros would record this function's location. The
  // text is an argument, not the format, so braces in a path are printed as they are.
  spdlog::default_logger_raw()->log(
      spdlog::source_loc{where.file_name(), static_cast<int>(where.line()), where.function_name()}, spdlog::level::err,
      "{}{}", prefix, text);
}
}  // namespace

std::string PlatformError::description() const {
  return fmt::format("Error Code={} \"{}\" ({} {})", code.value(), code.message(), operation, path);
}

std::string PlatformError::userInfo() const {
  return fmt::format("{{FilePath = \"{}\"; Operation = \"{}\"; ErrorCode = {}; Category = {}}}", path, operation,
                     code.value(), code.category().name());
}

void logPlatformError(std::string_view headline, const PlatformError& error, SourceLocation where) {
  logErrorAt(where, {}, headline);
  // Passing the location on matters: the default argument would name this line instead of the
  // original caller.
  logPlatformErrorDetails({}, error, where);
}

void logPlatformErrorDetails(std::string_view prefix, const PlatformError& error, SourceLocation where) {
  logErrorAt(where, prefix, error.description());
  logErrorAt(where, prefix, error.userInfo());
}

}  // namespace lunvik
