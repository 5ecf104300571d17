#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>

namespace lunvik::testing {

struct LogLine {
  spdlog::level::level_enum level;
  std::string message;   // the rendered message text alone
  std::string function;  // the full function name the line came from
};

// While alive, every log line goes to this capture instead of the previous default logger.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> lines() const;
  // The messages alone, in order; optionally only those at one level.
  std::vector<std::string> messages() const;
  std::vector<std::string> messages(spdlog::level::level_enum level) const;
  bool contains(const std::string& message) const;
  bool contains(spdlog::level::level_enum level, const std::string& message) const;
  void clear();

 private:
  class Sink;
  std::shared_ptr<Sink> sink_;
  std::shared_ptr<spdlog::logger> previous_;
};

}  // namespace lunvik::testing
