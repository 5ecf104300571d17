/*
 * Draws one status line on a terminal and rewrites it in place with a carriage return and an erase
 * sequence. Progress reports pass through a time limit, then render() builds the line from the
 * counts and the file's path, and shortenPath() fits the path into what room is left. Whether a
 * bar is on screen is kept in shown_, so that a printed message or the end of the run erases it
 * first. Widths are counted in code points, not bytes.
 */
#include "cli/ProgressBar.h"

#include <sys/ioctl.h>

#include <algorithm>

#include <fmt/format.h>

#include "common/OutsideText.h"
#include "common/Utf8.h"

namespace lunvik {

namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

// Cuts UTF-8 text to at most `columns` code points, counting each as one column.
std::string_view cutToColumns(std::string_view text, std::size_t columns) {
  std::size_t points = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (utf8::isContinuation(text[i])) continue;
    // The cut falls on the first byte of the next code point, so no character is split.
    if (points == columns) return text.substr(0, i);
    ++points;
  }
  return text;
}

std::size_t columnsOf(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return !utf8::isContinuation(c); }));
}

// The last `columns` code points of UTF-8 text.
std::string_view lastColumns(std::string_view text, std::size_t columns) {
  const std::size_t total = columnsOf(text);
  if (total <= columns) return text;
  std::size_t skip = total - columns;
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    if (utf8::isContinuation(text[i])) continue;
    if (skip == 0) break;
    --skip;
  }
  return text.substr(i);
}

constexpr std::string_view kElided = "...";

}  // namespace

ProgressBar::ProgressBar(std::FILE* stream, bool enabled, std::size_t width, Clock clock)
    : stream_(stream), enabled_(enabled), width_(width), clock_(std::move(clock)) {}

void ProgressBar::onProgress(std::int64_t filesDone, std::int64_t filesFound, std::int64_t bytesCopied,
                             const std::string& currentFile) {
  // shown_ then stays false, so clearLocked() writes no escape sequences either.
  if (!enabled_) return;
  std::lock_guard lock(mutex_);
  // Told before its copy and after it: the first report of a file names it while the count has not yet moved on.
  if (currentFile != file_) {
    file_ = currentFile;
    // With 3 of 10 files done, a newly named file is number 4; it keeps that number when the
    // report after its copy says 4 done.
    fileNumber_ = filesDone < filesFound ? filesDone + 1 : filesDone;
  }
  const auto now = clock_();
  // The first draw and the one with all files done are never held back, so the final count does
  // appear.
  if (shown_ && filesDone < filesFound && now - lastDraw_ < kRedrawInterval) return;
  lastDraw_ = now;
  const std::string line = render(filesDone, filesFound, bytesCopied, currentFile, fileNumber_, width_);
  std::fputs("\r", stream_);
  std::fputs(line.c_str(), stream_);
  // Erases what a longer earlier line left to the right.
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

// The caller holds mutex_; locking it again here would deadlock.
void ProgressBar::clearLocked() {
  if (!shown_) return;
  std::fputs("\r\033[K", stream_);
  std::fflush(stream_);
  shown_ = false;
}

std::string ProgressBar::render(std::int64_t filesDone, std::int64_t filesFound, std::int64_t bytesCopied,
                                std::string_view currentFile, std::int64_t fileNumber, std::size_t width) {
  // One column stays free against wrapping, and a width of 0 must not wrap round to a huge number.
  const std::size_t room = width > 0 ? width - 1 : 0;
  const std::int64_t shown = currentFile.empty() ? filesDone : fileNumber;
  const std::string counts = fmt::format("{}/{} files  {}", shown, filesFound, formatBytes(bytesCopied));
  // At width 80 the room is 79 and the bar 30; at width 41 it is 40 and 10. Below a room of 20 the
  // bar would be under 5 columns and is left out.
  const std::size_t barWidth = room >= 60 ? 30 : room / 4;

  std::string bar;
  if (barWidth >= 5) {
    // Clamped so that filled never exceeds barWidth, as the subtraction below is unsigned. 3 of 10
    // files fill 9 of 30 columns.
    const std::int64_t done = std::clamp<std::int64_t>(filesDone, 0, std::max<std::int64_t>(filesFound, 0));
    const auto filled =
        filesFound > 0 ? static_cast<std::size_t>(done * static_cast<std::int64_t>(barWidth) / filesFound) : 0;
    bar = fmt::format("[{}{}] ", std::string(filled, '#'), std::string(barWidth - filled, '-'));
  }
  if (currentFile.empty()) return std::string(cutToColumns(bar + counts, room));

  const std::string path = forTerminal(currentFile);
  // Without a slash, npos + 1 is 0 and the whole path is the name.
  const std::string_view name = std::string_view(path).substr(path.rfind('/') + 1);
  // The fullest line whose room keeps the whole name; the count alone when none does.
  const std::string layouts[] = {bar + counts + "  ", counts + "  ", fmt::format("{}/{} ", shown, filesFound)};
  std::string line = layouts[std::size(layouts) - 1];
  for (const std::string& layout : layouts) {
    if (columnsOf(layout) + columnsOf(name) <= room) {
      line = layout;
      break;
    }
  }
  // Also keeps the unsigned subtraction below from going under zero.
  if (columnsOf(line) >= room) return std::string(cutToColumns(line, room));
  return line + shortenPath(path, room - columnsOf(line));
}

std::string ProgressBar::shortenPath(std::string_view path, std::size_t columns) {
  if (columnsOf(path) <= columns) return std::string(path);
  const std::size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t nameColumns = columnsOf(name);
  // The folders give way first.
  if (slash != std::string_view::npos && nameColumns + 1 + kElided.size() <= columns) {
    return fmt::format("{}{}/{}", cutToColumns(path, columns - kElided.size() - 1 - nameColumns), kElided, name);
  }
  if (nameColumns <= columns) return std::string(name);
  if (columns <= kElided.size()) return std::string(lastColumns(name, columns));
  // Then the middle of the name, so that both its start and its extension show.
  const std::size_t tail = (columns - kElided.size() + 1) / 2;
  return fmt::format("{}{}{}", cutToColumns(name, columns - kElided.size() - tail), kElided, lastColumns(name, tail));
}

std::string ProgressBar::formatBytes(std::int64_t bytes) {
  constexpr const char* kUnits[] = {"KiB", "MiB", "GiB", "TiB"};
  if (bytes < 1024) return fmt::format("{} B", bytes);
  double value = static_cast<double>(bytes) / 1024.0;
  std::size_t unit = 0;
  // Stops at the last unit, so larger values just grow in TiB. 1536 bytes become 1.5 KiB.
  while (value >= 1024.0 && unit + 1 < std::size(kUnits)) {
    value /= 1024.0;
    ++unit;
  }
  return fmt::format("{:.1f} {}", value, kUnits[unit]);
}

std::size_t ProgressBar::terminalWidth(int fd) {
  winsize size{};
  // The call fails when fd is not a terminal, and a terminal may report 0 columns; both get the
  // fallback.
  if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

}  // namespace lunvik
