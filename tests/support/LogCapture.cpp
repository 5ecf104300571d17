/*
 * Swaps spdlog's default logger for one that keeps its lines in memory, and puts the old one back
 * on destruction. Lines enter through the sink, under its mutex, and the queries work on a copy of
 * them, so a test can read while other threads log.
 */
#include "LogCapture.h"

#include <algorithm>

#include <spdlog/spdlog.h>

namespace lunvik::testing {

class LogCapture::Sink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<LogLine> snapshot() {
    // mutex_ is the one base_sink holds around sink_it_(), so a copy never catches a line half
    // added.
    std::lock_guard lock(mutex_);
    return lines_;
  }
  void reset() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    // The payload is a view that ends with the call, hence the copy; funcname is null for a line
    // logged without a source location.
    lines_.push_back(LogLine{msg.level, std::string(msg.payload.data(), msg.payload.size()),
                             msg.source.funcname != nullptr ? msg.source.funcname : ""});
  }
  void flush_() override {}

 private:
  std::vector<LogLine> lines_;
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()), previous_(spdlog::default_logger()) {
  auto logger = std::make_shared<spdlog::logger>("capture", sink_);
  // A new logger starts at info and would drop debug and trace lines.
  logger->set_level(spdlog::level::trace);
  spdlog::set_default_logger(logger);
}

LogCapture::~LogCapture() { spdlog::set_default_logger(previous_); }

std::vector<LogLine> LogCapture::lines() const { return sink_->snapshot(); }

std::vector<std::string> LogCapture::messages() const {
  std::vector<std::string> out;
  for (const auto& line : lines()) out.push_back(line.message);
  return out;
}

std::vector<std::string> LogCapture::messages(spdlog::level::level_enum level) const {
  std::vector<std::string> out;
  for (const auto& line : lines()) {
    if (line.level == level) out.push_back(line.message);
  }
  return out;
}

bool LogCapture::contains(const std::string& message) const {
  const auto all = messages();
  return std::find(all.begin(), all.end(), message) != all.end();
}

bool LogCapture::contains(spdlog::level::level_enum level, const std::string& message) const {
  const auto all = messages(level);
  return std::find(all.begin(), all.end(), message) != all.end();
}

void LogCapture::clear() { sink_->reset(); }

}  // namespace lunvik::testing
