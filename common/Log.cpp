/*
 * Builds the program's default logger over a rolling file sink or standard error, and replaces it
 * with a silent one at the end. The LOG macros fetch the default logger at each call, so a line
 * goes to whichever logger is installed at that moment. Both destinations share one formatter,
 * which escapes the message text.
 */
#include "Log.h"

#include <string_view>
#include <system_error>

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/null_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include "OutsideText.h"
#include "RollingFileSink.h"

namespace lunvik::log {

namespace {

class EscapedMessage final : public spdlog::custom_flag_formatter {
 public:
  void format(const spdlog::details::log_msg& msg, const std::tm&, spdlog::memory_buf_t& dest) override {
    const std::string text = forLogLine(std::string_view(msg.payload.data(), msg.payload.size()));
    dest.append(text.data(), text.data() + text.size());
  }
  // The pattern formatter clones its custom flags when it is cloned itself, as happens when a
  // logger has several sinks.
  std::unique_ptr<custom_flag_formatter> clone() const override { return std::make_unique<EscapedMessage>(); }
};

}  // namespace

std::unique_ptr<spdlog::formatter> makeLineFormatter() {
  auto formatter = std::make_unique<spdlog::pattern_formatter>();
  // The flag has to be added before set_pattern, which compiles the pattern with the flags known
  // by then.
  formatter->add_flag<EscapedMessage>('*').set_pattern(kPattern);
  return formatter;
}

LogInstallation installRollingFileLogger(const RollingOptions& options) {
  RollingOptions effective = options;
  if (effective.folder.empty()) effective.folder = defaultLogFolder();
  LogInstallation installation;
  installation.folder = effective.folder;
  std::error_code error;
  std::shared_ptr<spdlog::sinks::sink> sink = RollingFileSink::open(effective, error);
  installation.toFiles = sink != nullptr;
  // Without its log the program still downloads: what it logs is then seen on standard error.
  if (!installation.toFiles) {
    installation.reason = error.message();
    sink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
  }
  auto logger = std::make_shared<spdlog::logger>("lunvik", sink);
  logger->set_formatter(makeLineFormatter());
  logger->set_level(spdlog::level::info);
  logger->flush_on(RollingFileSink::kWrittenAtOnce);
  spdlog::set_default_logger(logger);
  // Logged only after the new logger is the default, so that the warning itself reaches standard
  // error.
  if (!installation.toFiles) {
    LOG_WARN("Log files cannot be written in {}: {}; log lines go to standard error", installation.folder,
             installation.reason);
  }
  return installation;
}

void shutdown() {
  if (auto* logger = spdlog::default_logger_raw()) logger->flush();
  spdlog::shutdown();
  // spdlog::shutdown drops the default logger, and the LOG macros dereference it unchecked; with
  // the null sink a late line is dropped instead of crashing.
  spdlog::set_default_logger(
      std::make_shared<spdlog::logger>("lunvik", std::make_shared<spdlog::sinks::null_sink_mt>()));
}

}  // namespace lunvik::log
