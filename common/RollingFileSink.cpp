#include "RollingFileSink.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include <fmt/format.h>
#include <spdlog/common.h>

#include "UniqueFd.h"

namespace fs = std::filesystem;

namespace lunvik::log {

namespace {

// More files than this opened in one second is no log any more.
constexpr int kMaxFilesPerSecond = 100000;

bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The age of a file named <base>-<YYYYmmdd-HHMMSS>-<NNN>.log: its stamp, then its counter. Anything else, such as
// "lunvik-download-..." seen by the logger named "lunvik", is no file of this logger.
std::optional<std::pair<std::string, unsigned long>> ageOf(std::string_view name, const std::string& base) {
  constexpr std::string_view kSuffix = ".log";
  if (!name.starts_with(base + "-") || !name.ends_with(kSuffix)) return std::nullopt;
  name.remove_prefix(base.size() + 1);
  name.remove_suffix(kSuffix.size());
  // YYYYmmdd-HHMMSS-NNN
  if (name.size() < 19 || name[8] != '-' || name[15] != '-') return std::nullopt;
  const std::string_view counter = name.substr(16);
  if (!allDigits(name.substr(0, 8)) || !allDigits(name.substr(9, 6)) || !allDigits(counter) || counter.size() > 9) {
    return std::nullopt;
  }
  return std::pair{std::string(name.substr(0, 15)), std::stoul(std::string(counter))};
}

std::error_code lastError() { return {errno, std::system_category()}; }

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Removes a log file unless a process holds it: the writer's lock is the proof that it is in use.
void removeUnlessHeld(const std::string& path) {
  const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (!fd.valid() || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return;
  struct stat opened {};
  struct stat named {};
  if (::fstat(fd.get(), &opened) != 0 || ::lstat(path.c_str(), &named) != 0 || !sameFile(opened, named)) return;
  ::unlink(path.c_str());
}

}  // namespace

RollingFileSink::RollingFileSink(RollingOptions options) : options_(std::move(options)) {}

std::shared_ptr<RollingFileSink> RollingFileSink::open(RollingOptions options, std::error_code& error) {
  std::shared_ptr<RollingFileSink> sink(new RollingFileSink(std::move(options)));
  std::error_code created;
  fs::create_directories(sink->options_.folder, created);
  error = sink->openNewFile(sink->now());
  if (!error) {
    sink->writer_ = std::jthread([raw = sink.get()](std::stop_token stop) { raw->writeWhenAsked(std::move(stop)); });
    return sink;
  }
  // Where the folder itself could not be made, that is the reason, not the file that then could not be opened.
  if (created) error = created;
  return nullptr;
}

std::chrono::system_clock::time_point RollingFileSink::now() const {
  return options_.clock ? options_.clock() : std::chrono::system_clock::now();
}

std::vector<std::string> RollingFileSink::logFiles() const {
  std::vector<std::pair<std::pair<std::string, unsigned long>, std::string>> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(options_.folder, ec)) {
    if (auto age = ageOf(entry.path().filename().string(), options_.baseName)) {
      files.emplace_back(std::move(*age), entry.path().string());
    }
  }
  std::sort(files.begin(), files.end());
  std::vector<std::string> paths;
  for (auto& file : files) paths.push_back(std::move(file.second));
  return paths;
}

std::string RollingFileSink::currentFile() const {
  const std::lock_guard lock(fileMutex_);
  return path_;
}

std::error_code RollingFileSink::openNewFile(std::chrono::system_clock::time_point openedAt) {
  const std::time_t t = std::chrono::system_clock::to_time_t(openedAt);
  std::tm tm{};
  localtime_r(&t, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  for (int n = 0; n < kMaxFilesPerSecond; ++n) {
    const std::string path = fmt::format("{}/{}-{}-{:03}.log", options_.folder, options_.baseName, stamp, n);
    // Exclusive creation: two programs starting in the same second never share a file.
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0644));
    if (!fd.valid()) {
      if (errno == EEXIST) continue;
      return lastError();
    }
    // Another program's clean-up may have taken the new file before it was locked; then it is gone, try the next.
    // A file system without locks still gets its log, unguarded.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) continue;
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd.get(), &opened) != 0 || ::stat(path.c_str(), &named) != 0 || !sameFile(opened, named)) continue;
    std::FILE* file = ::fdopen(fd.get(), "a");
    if (file == nullptr) return lastError();
    static_cast<void>(fd.release());
    file_.reset(file);
    path_ = path;
    openedAt_ = openedAt;
    currentSize_ = 0;
    removeOldFiles();
    return {};
  }
  return std::make_error_code(std::errc::file_exists);
}

void RollingFileSink::removeOldFiles() const {
  auto files = logFiles();
  // A clock that stepped back gives the file in use the oldest name; it is kept all the same.
  std::size_t others = options_.maxFiles;
  const auto current = std::find(files.begin(), files.end(), path_);
  if (current != files.end()) {
    files.erase(current);
    if (others > 0) --others;
  }
  if (files.size() <= others) return;
  files.resize(files.size() - others);
  for (const auto& file : files) removeUnlessHeld(file);
}

void RollingFileSink::sink_it_(const spdlog::details::log_msg& msg) {
  const auto at = now();
  if (msg.level >= kWrittenAtOnce) {
    const std::lock_guard lock(fileMutex_);
    if (!writeWaiting(false) || !write(msg, at)) throw spdlog::spdlog_ex("Failed writing to file " + path_, errno);
    return;
  }
  bool wake = false;
  bool tooMany = false;
  {
    const std::lock_guard lock(waitingMutex_);
    waiting_.push_back(Waiting{spdlog::details::log_msg_buffer(msg), at});
    // Only the first line after a flush and each bulk wake the writer: the lines between cost no system call.
    wake = !std::exchange(unflushed_, true) || waiting_.size() == kWrittenInBulk;
    tooMany = waiting_.size() >= kMostWaiting;
  }
  if (tooMany) {
    const std::lock_guard lock(fileMutex_);
    writeWaiting(false);
  } else if (wake) {
    writeWanted_.notify_one();
  }
}

bool RollingFileSink::write(const spdlog::details::log_msg& msg, std::chrono::system_clock::time_point at) {
  spdlog::memory_buf_t formatted;
  formatter_->format(msg, formatted);
  const bool tooOld = at - openedAt_ >= options_.rollingFrequency;
  const bool tooBig = currentSize_ > 0 && currentSize_ + formatted.size() > options_.maxFileSize;
  if ((tooOld || tooBig) && openNewFile(at)) {
    // No new file now (the folder went away, the disk is full): the lines go on into the current one, and the
    // next try comes a rolling period or a file's size later.
    openedAt_ = at;
    currentSize_ = 0;
  }
  if (std::fwrite(formatted.data(), 1, formatted.size(), file_.get()) != formatted.size()) return false;
  currentSize_ += formatted.size();
  return true;
}

bool RollingFileSink::writeWaiting(bool flush) {
  std::vector<Waiting> lines;
  {
    const std::lock_guard lock(waitingMutex_);
    lines.swap(waiting_);
    if (flush) unflushed_ = false;
  }
  bool written = true;
  for (const auto& waiting : lines) written = write(waiting.line, waiting.at) && written;
  if (flush && std::fflush(file_.get()) != 0) written = false;
  return written;
}

void RollingFileSink::flush_() {
  const std::lock_guard lock(fileMutex_);
  writeWaiting(true);
}

void RollingFileSink::set_pattern_(const std::string& pattern) {
  const std::lock_guard lock(fileMutex_);
  base_sink::set_pattern_(pattern);
}

void RollingFileSink::set_formatter_(std::unique_ptr<spdlog::formatter> formatter) {
  const std::lock_guard lock(fileMutex_);
  base_sink::set_formatter_(std::move(formatter));
}

RollingFileSink::~RollingFileSink() {
  if (writer_.joinable()) {
    writer_.request_stop();
    writer_.join();
  }
  const std::lock_guard lock(fileMutex_);
  writeWaiting(true);
}

void RollingFileSink::writeWhenAsked(std::stop_token stop) {
  std::unique_lock lock(waitingMutex_);
  const auto bulk = [this] { return waiting_.size() >= kWrittenInBulk; };
  const auto writeOut = [&](bool flush) {
    lock.unlock();
    {
      const std::lock_guard file(fileMutex_);
      writeWaiting(flush);
    }
    lock.lock();
  };
  while (writeWanted_.wait(lock, stop, [&] { return unflushed_ || bulk(); })) {
    // The first line waits its delay for the flush; bulks handed over meanwhile are written as they come.
    const auto flushAt = std::chrono::steady_clock::now() + options_.flushDelay;
    while (writeWanted_.wait_until(lock, stop, flushAt, bulk)) writeOut(false);
    if (stop.stop_requested()) return;
    writeOut(true);
  }
}

}  // namespace lunvik::log
