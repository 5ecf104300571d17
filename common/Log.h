#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include <spdlog/spdlog.h>

namespace lunvik::log {

// Every line carries level, source file, full function name and line; messages use {} placeholders.
#define LUNVIK_LOG(level, ...) \
  ::spdlog::default_logger_raw()->log(::spdlog::source_loc{__FILE__, __LINE__, __PRETTY_FUNCTION__}, level, __VA_ARGS__)
#define LOG_INFO(...) LUNVIK_LOG(::spdlog::level::info, __VA_ARGS__)
#define LOG_WARN(...) LUNVIK_LOG(::spdlog::level::warn, __VA_ARGS__)
#define LOG_ERROR(...) LUNVIK_LOG(::spdlog::level::err, __VA_ARGS__)

using Clock = std::function<std::chrono::system_clock::time_point()>;

struct RollingOptions {
  std::string folder;
  std::string baseName = "lunvik";
  std::chrono::seconds rollingFrequency{86400};
  std::size_t maxFiles = 10;
  std::size_t maxFileSize = 1048576;
  std::chrono::milliseconds flushDelay{2000};  // how long an info line may wait in the buffer
  Clock clock;                                 // empty: the system clock
};

// The log folder when nothing else is asked for: $XDG_STATE_HOME/lunvik/logs, else ~/.local/state/lunvik/logs.
std::string defaultLogFolder();

// What installing the log came to.
struct LogInstallation {
  bool toFiles = false;  // false: the lines go to standard error
  std::string folder;    // the log folder
  std::string reason;    // why the folder could not be used
};

// Ends the log before main returns: stops the flushing thread, writes out and closes the files, and leaves a logger
// that drops lines. Call it once nothing else logs, so that static destruction has no log left to tear down.
void shutdown();

// Makes the rolling file logger the single destination of every log line. Error lines reach the disk before
// the call returns; info lines are buffered and flushed with them or a flush delay after the first of them. When no
// file can be opened in the folder, the lines go to standard error instead, the first of them saying which folder
// failed and why.
LogInstallation installRollingFileLogger(const RollingOptions& options);

// The line layout of every destination, so that tests and the file agree. "%*" is the message with its control
// characters escaped: a name from a recorder can neither split a line nor forge one.
inline constexpr const char* kPattern = "%Y-%m-%d %H:%M:%S.%f [%l] [%s:%#] [%!] %*";
std::unique_ptr<spdlog::formatter> makeLineFormatter();

}  // namespace lunvik::log
