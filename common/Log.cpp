#include "Log.h"

#include <cstdlib>

#include <spdlog/sinks/null_sink.h>

#include "RollingFileSink.h"

namespace lunvik::log {

std::string defaultLogFolder() {
  if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && state[0] == '/') {
    return std::string(state) + "/lunvik/logs";
  }
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : "/tmp") + "/.local/state/lunvik/logs";
}

void installRollingFileLogger(const RollingOptions& options) {
  RollingOptions effective = options;
  if (effective.folder.empty()) effective.folder = defaultLogFolder();
  auto sink = std::make_shared<RollingFileSink>(effective);
  auto logger = std::make_shared<spdlog::logger>("lunvik", sink);
  logger->set_pattern(kPattern);
  logger->set_level(spdlog::level::info);
  logger->flush_on(spdlog::level::err);
  spdlog::set_default_logger(logger);
  spdlog::flush_every(std::chrono::seconds(2));
}

void shutdown() {
  if (auto* logger = spdlog::default_logger_raw()) logger->flush();
  spdlog::shutdown();
  spdlog::set_default_logger(
      std::make_shared<spdlog::logger>("lunvik", std::make_shared<spdlog::sinks::null_sink_mt>()));
}

}  // namespace lunvik::log
