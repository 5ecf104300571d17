#pragma once

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include <spdlog/details/file_helper.h>
#include <spdlog/sinks/base_sink.h>

#include "Log.h"

namespace lunvik::log {

// A file sink that starts a new file when the current one is older than the rolling frequency or would grow past
// the size limit, and keeps only the newest files. Files are named <base>-<YYYYmmdd-HHMMSS>-<NNN>.log.
class RollingFileSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  explicit RollingFileSink(RollingOptions options);

  // The files of this logger that exist now, oldest first.
  std::vector<std::string> logFiles() const;
  std::string currentFile() const;

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override;
  void flush_() override;

 private:
  std::chrono::system_clock::time_point now() const;
  void openNewFile();
  void removeOldFiles() const;

  RollingOptions options_;
  spdlog::details::file_helper file_;
  std::chrono::system_clock::time_point openedAt_{};
  std::size_t currentSize_ = 0;
};

}  // namespace lunvik::log
