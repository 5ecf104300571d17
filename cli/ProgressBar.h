#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "download/IDownloadProgress.h"

namespace lunvik {

// The progress line of a running job on a terminal, redrawn in place; lines printed through it appear above it.
// Progress arrives on the copy thread and messages on the main thread, so both go through one lock.
class ProgressBar final : public IDownloadProgress {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // When not enabled nothing is drawn and printLine() just prints. The clock paces the redraws.
  ProgressBar(std::FILE* stream, bool enabled, std::size_t width, Clock clock = std::chrono::steady_clock::now);

  void onProgress(std::int64_t filesDone, std::int64_t filesFound, std::int64_t bytesCopied,
                  const std::string& currentFile) override;
  void printLine(std::string_view text);
  // Takes the bar off the screen, so that what follows starts on a clean line.
  void finish();

  // One line of at most width - 1 columns, so that the terminal never wraps it. The count shown is fileNumber, the
  // place of currentFile among the files found, or filesDone when no file is named. The file's name stays whole as
  // long as the line has room for it beside its count: the bar, the bytes and the middle of the path go first.
  static std::string render(std::int64_t filesDone, std::int64_t filesFound, std::int64_t bytesCopied,
                            std::string_view currentFile, std::int64_t fileNumber, std::size_t width);
  // The path within columns, its middle left out ("/media/re.../A.DSS"); the end of the file name is kept longest.
  static std::string shortenPath(std::string_view path, std::size_t columns);
  static std::string formatBytes(std::int64_t bytes);
  // The width of the terminal behind fd, or 80 when it tells none.
  static std::size_t terminalWidth(int fd);

 private:
  void clearLocked();

  std::mutex mutex_;
  std::FILE* stream_;
  const bool enabled_;
  const std::size_t width_;
  const Clock clock_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point lastDraw_{};
  // The file last named, and its place among the files found.
  std::string file_;
  std::int64_t fileNumber_ = 0;
};

}  // namespace lunvik
