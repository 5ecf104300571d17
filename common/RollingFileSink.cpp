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
  error = sink->openNewFile();
  if (!error) {
    sink->flusher_ = std::jthread([raw = sink.get()](std::stop_token stop) { raw->flushWhenAsked(std::move(stop)); });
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

std::string RollingFileSink::currentFile() const { return path_; }

std::error_code RollingFileSink::openNewFile() {
  const auto openedAt = now();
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
  spdlog::memory_buf_t formatted;
  formatter_->format(msg, formatted);
  const bool tooOld = now() - openedAt_ >= options_.rollingFrequency;
  const bool tooBig = currentSize_ > 0 && currentSize_ + formatted.size() > options_.maxFileSize;
  if ((tooOld || tooBig) && openNewFile()) {
    // No new file now (the folder went away, the disk is full): the lines go on into the current one, and the
    // next try comes a rolling period or a file's size later.
    openedAt_ = now();
    currentSize_ = 0;
  }
  if (std::fwrite(formatted.data(), 1, formatted.size(), file_.get()) != formatted.size()) {
    throw spdlog::spdlog_ex("Failed writing to file " + path_, errno);
  }
  currentSize_ += formatted.size();
  // A line the logger flushes at once needs no flusher; of the others, only the first after a flush wakes it, and
  // none while a flush is coming anyway, so that the lines after it cost no system call.
  if (msg.level >= kWrittenAtOnce) {
    unflushed_ = true;
    return;
  }
  if (!unflushed_.exchange(true) && !flushComing_.load()) {
    const std::lock_guard lock(flushMutex_);
    flushWanted_.notify_one();
  }
}

void RollingFileSink::flush_() {
  unflushed_ = false;
  std::fflush(file_.get());
}

void RollingFileSink::flushWhenAsked(std::stop_token stop) {
  std::unique_lock lock(flushMutex_);
  while (flushWanted_.wait(lock, stop, [this] { return unflushed_.load(); })) {
    flushComing_ = true;
    flushWanted_.wait_for(lock, stop, options_.flushDelay, [] { return false; });
    lock.unlock();
    flush();
    // Cleared before the next look at unflushed_: a line that found a flush coming is seen by that look.
    flushComing_ = false;
    lock.lock();
  }
}

}  // namespace lunvik::log
