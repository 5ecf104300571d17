#include "cli/ProgressBar.h"

#include <sys/ioctl.h>

#include <algorithm>

#include <fmt/format.h>

#include "common/OutsideText.h"

namespace lunvik {

namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

// Cuts UTF-8 text to at most `columns` code points, counting each as one column.
std::string_view cutToColumns(std::string_view text, std::size_t columns) {
  std::size_t points = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (points == columns) return text.substr(0, i);
    ++points;
  }
  return text;
}

std::size_t columnsOf(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

ProgressBar::ProgressBar(std::FILE* stream, bool enabled, std::size_t width, Clock clock)
    : stream_(stream), enabled_(enabled), width_(width), clock_(std::move(clock)) {}

void ProgressBar::onProgress(std::int64_t filesDone, std::int64_t filesFound, std::int64_t bytesCopied,
                             const std::string& currentFile) {
  if (!enabled_) return;
  std::lock_guard lock(mutex_);
  const auto now = clock_();
  if (shown_ && filesDone < filesFound && now - lastDraw_ < kRedrawInterval) return;
  lastDraw_ = now;
  const std::string line = render(filesDone, filesFound, bytesCopied, currentFile, width_);
  std::fputs("\r", stream_);
  std::fputs(line.c_str(), stream_);
  std::fputs("\033[K", stream_);
  std::fflush(stream_);
  shown_ = true;
}

void ProgressBar::printLine(std::string_view text) {
  std::lock_guard lock(mutex_);
  clearLocked();
  const std::string line = forTerminal(text);
  std::fwrite(line.data(), 1, line.size(), stream_);
  std::fputc('\n', stream_);
  std::fflush(stream_);
}

void ProgressBar::finish() {
  std::lock_guard lock(mutex_);
  clearLocked();
}

void ProgressBar::clearLocked() {
  if (!shown_) return;
  std::fputs("\r\033[K", stream_);
  std::fflush(stream_);
  shown_ = false;
}

std::string ProgressBar::render(std::int64_t filesDone, std::int64_t filesFound, std::int64_t bytesCopied,
                                std::string_view currentFile, std::size_t width) {
  const std::size_t room = width > 0 ? width - 1 : 0;
  const std::string counts = fmt::format("{}/{} files  {}", filesDone, filesFound, formatBytes(bytesCopied));
  const std::size_t barWidth = room >= 60 ? 30 : room / 4;

  std::string line;
  if (barWidth >= 5) {
    const std::int64_t done = std::clamp<std::int64_t>(filesDone, 0, std::max<std::int64_t>(filesFound, 0));
    const auto filled =
        filesFound > 0 ? static_cast<std::size_t>(done * static_cast<std::int64_t>(barWidth) / filesFound) : 0;
    line = fmt::format("[{}{}] ", std::string(filled, '#'), std::string(barWidth - filled, '-'));
  }
  line += counts;
  if (!currentFile.empty() && columnsOf(line) + 2 < room) {
    line += "  ";
    line += cutToColumns(forTerminal(currentFile), room - columnsOf(line));
  }
  return std::string(cutToColumns(line, room));
}

std::string ProgressBar::formatBytes(std::int64_t bytes) {
  constexpr const char* kUnits[] = {"KiB", "MiB", "GiB", "TiB"};
  if (bytes < 1024) return fmt::format("{} B", bytes);
  double value = static_cast<double>(bytes) / 1024.0;
  std::size_t unit = 0;
  while (value >= 1024.0 && unit + 1 < std::size(kUnits)) {
    value /= 1024.0;
    ++unit;
  }
  return fmt::format("{:.1f} {}", value, kUnits[unit]);
}

std::size_t ProgressBar::terminalWidth(int fd) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

}  // namespace lunvik
