#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <spdlog/sinks/base_sink.h>

#include "Log.h"

namespace lunvik::log {

// A file sink that starts a new file when the current one is older than the rolling frequency or would grow past
// the size limit, and keeps only the newest files. Files are named <base>-<YYYYmmdd-HHMMSS>-<NNN>.log; programs
// with other base names share the folder, and each removes only files of its own name. The file in use is held
// under an advisory lock (flock), and a file whose lock cannot be taken is never removed: another process writes it.
// Lines are buffered and written out a flush delay after the first unwritten one; with nothing unwritten no thread
// of the sink wakes, so that an idle program makes no system call for its log.
class RollingFileSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  // Lines of this level and above are written at once: the logger flushes after each (flush_on).
  static constexpr spdlog::level::level_enum kWrittenAtOnce = spdlog::level::err;

  // Opens the first file, creating the folder; nothing when no file can be opened there, and then `error` says why.
  static std::shared_ptr<RollingFileSink> open(RollingOptions options, std::error_code& error);

  // The files of this logger's name that exist now, oldest first.
  std::vector<std::string> logFiles() const;
  std::string currentFile() const;

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override;
  void flush_() override;

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  explicit RollingFileSink(RollingOptions options);
  std::chrono::system_clock::time_point now() const;
  std::error_code openNewFile();
  void removeOldFiles() const;
  void flushWhenAsked(std::stop_token stop);

  RollingOptions options_;
  std::unique_ptr<std::FILE, FileCloser> file_;
  std::string path_;
  std::chrono::system_clock::time_point openedAt_{};
  std::size_t currentSize_ = 0;
  std::atomic<bool> unflushed_{false};
  // The flusher has a flush coming, so that lines written meanwhile need not wake it.
  std::atomic<bool> flushComing_{false};
  std::mutex flushMutex_;
  std::condition_variable_any flushWanted_;
  // Last: it stops, and no longer touches the file, before anything else goes.
  std::jthread flusher_;
};

}  // namespace lunvik::log
