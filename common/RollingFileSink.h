#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <spdlog/details/log_msg_buffer.h>
#include <spdlog/sinks/base_sink.h>

#include "Log.h"

namespace lunvik::log {

// A file sink that starts a new file when the current one is older than the rolling frequency or would grow past
// the size limit, and keeps only the newest files. Files are named <base>-<YYYYmmdd-HHMMSS>-<NNN>.log; programs
// with other base names share the folder, and each removes only files of its own name. The file in use is held
// under an advisory lock (flock), and a file whose lock cannot be taken is never removed: another process writes it.
// Lines below kWrittenAtOnce are formatted and written by the sink's own thread, so that a busy job pays only for
// handing them over; they reach the file a flush delay after the first unwritten one. With nothing unwritten no
// thread of the sink wakes, so that an idle program makes no system call for its log.
class RollingFileSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  // Lines of this level and above are written at once, after every line handed over before them: the logger
  // flushes after each (flush_on).
  static constexpr spdlog::level::level_enum kWrittenAtOnce = spdlog::level::err;
  // The sink's thread writes the lines handed over once this many wait, without waiting for the flush delay.
  static constexpr std::size_t kWrittenInBulk = 256;
  // A logger that hands over lines faster than they are written writes them itself from then on.
  static constexpr std::size_t kMostWaiting = 2048;

  // Opens the first file, creating the folder; nothing when no file can be opened there, and then `error` says why.
  static std::shared_ptr<RollingFileSink> open(RollingOptions options, std::error_code& error);
  // Writes what was handed over and not written yet.
  ~RollingFileSink() override;
  RollingFileSink(const RollingFileSink&) = delete;
  RollingFileSink& operator=(const RollingFileSink&) = delete;

  // The files of this logger's name that exist now, oldest first.
  std::vector<std::string> logFiles() const;
  std::string currentFile() const;

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override;
  void flush_() override;
  void set_pattern_(const std::string& pattern) override;
  void set_formatter_(std::unique_ptr<spdlog::formatter> formatter) override;

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  // A line handed over, and when: a new file is begun by the time a line was logged, not written.
  struct Waiting {
    spdlog::details::log_msg_buffer line;
    std::chrono::system_clock::time_point at;
  };

  explicit RollingFileSink(RollingOptions options);
  std::chrono::system_clock::time_point now() const;
  // Named by the time of the first line it is for.
  std::error_code openNewFile(std::chrono::system_clock::time_point openedAt);
  void removeOldFiles() const;
  // Writes every line handed over so far, in order, and flushes the file when asked; false when a write failed.
  bool writeWaiting(bool flush);
  bool write(const spdlog::details::log_msg& msg, std::chrono::system_clock::time_point at);
  void writeWhenAsked(std::stop_token stop);

  RollingOptions options_;
  std::unique_ptr<std::FILE, FileCloser> file_;
  std::string path_;
  std::chrono::system_clock::time_point openedAt_{};
  std::size_t currentSize_ = 0;
  // The file, its name and size, and the formatter, for whoever writes: the sink's thread or a logger.
  mutable std::mutex fileMutex_;
  // Taken after fileMutex_ where both are.
  std::mutex waitingMutex_;
  std::vector<Waiting> waiting_;
  // Lines were handed over since the last flush: the writer has a flush coming.
  bool unflushed_ = false;
  std::condition_variable_any writeWanted_;
  // Last: it stops, and no longer touches the file, before anything else goes.
  std::jthread writer_;
};

}  // namespace lunvik::log
