#include "RollingFileSink.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

namespace fs = std::filesystem;

namespace lunvik::log {

RollingFileSink::RollingFileSink(RollingOptions options) : options_(std::move(options)) {
  std::error_code ec;
  fs::create_directories(options_.folder, ec);
  openNewFile();
}

std::chrono::system_clock::time_point RollingFileSink::now() const {
  return options_.clock ? options_.clock() : std::chrono::system_clock::now();
}

std::vector<std::string> RollingFileSink::logFiles() const {
  std::vector<std::string> files;
  std::error_code ec;
  const std::string prefix = options_.baseName + "-";
  for (const auto& entry : fs::directory_iterator(options_.folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix) && name.ends_with(".log")) files.push_back(entry.path().string());
  }
  // Names hold the opening time and a fixed-width counter, so that their order is their age.
  std::sort(files.begin(), files.end());
  return files;
}

std::string RollingFileSink::currentFile() const { return file_.filename(); }

void RollingFileSink::openNewFile() {
  openedAt_ = now();
  const std::time_t t = std::chrono::system_clock::to_time_t(openedAt_);
  std::tm tm{};
  localtime_r(&t, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string path;
  for (int n = 0; path.empty() || fs::exists(path); ++n) {
    path = fmt::format("{}/{}-{}-{:03}.log", options_.folder, options_.baseName, stamp, n);
  }
  file_.close();
  file_.open(path, false);
  currentSize_ = 0;
  removeOldFiles();
}

void RollingFileSink::removeOldFiles() const {
  auto files = logFiles();
  // A clock that stepped back gives the file in use the oldest name; it is kept all the same.
  std::size_t others = options_.maxFiles;
  const fs::path inUse = fs::path(file_.filename()).filename();
  const auto current =
      std::find_if(files.begin(), files.end(), [&](const std::string& f) { return fs::path(f).filename() == inUse; });
  if (current != files.end()) {
    files.erase(current);
    if (others > 0) --others;
  }
  while (files.size() > others) {
    std::error_code ec;
    fs::remove(files.front(), ec);
    files.erase(files.begin());
  }
}

void RollingFileSink::sink_it_(const spdlog::details::log_msg& msg) {
  spdlog::memory_buf_t formatted;
  formatter_->format(msg, formatted);
  const bool tooOld = now() - openedAt_ >= options_.rollingFrequency;
  const bool tooBig = currentSize_ > 0 && currentSize_ + formatted.size() > options_.maxFileSize;
  if (tooOld || tooBig) openNewFile();
  file_.write(formatted);
  currentSize_ += formatted.size();
}

void RollingFileSink::flush_() { file_.flush(); }

}  // namespace lunvik::log
