/*
 * Reads queued files in chunks on one background thread and discards the bytes, keeping only an
 * error for take() to return. mutex_ guards the queue and is released during each read, so that
 * add() and take() can go on. reading_ points to the file in use, and take() waits until it no
 * longer names its file before erasing the entry.
 */
#include "files/ReadAhead.h"

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

namespace lunvik {

namespace {

// Large enough that the recorder is asked for long runs, small enough that a taken file stops being read soon.
constexpr std::size_t kChunk = 256 * 1024;

}  // namespace

ReadAhead::~ReadAhead() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_.notify_all();
  if (reader_.joinable()) reader_.join();
}

void ReadAhead::add(std::shared_ptr<const RegularFile> file) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(Queued{std::move(file)});
    // A job that never reads ahead (a re-run, a dry run) starts no thread.
    if (!reader_.joinable()) reader_ = std::thread([this] { readQueued(); });
  }
  work_.notify_all();
}

int ReadAhead::take(const RegularFile& file) {
  std::unique_lock lock(mutex_);
  const auto at = std::find_if(queue_.begin(), queue_.end(), [&](const Queued& q) { return q.file.get() == &file; });
  if (at == queue_.end()) return 0;
  // Ends the reader's loop after its present chunk, or keeps it from picking the file at all.
  at->done = true;
  readDone_.wait(lock, [&] { return reading_ != &file; });
  const int error = at->error;
  queue_.erase(at);
  return error;
}

std::uint64_t ReadAhead::bytesQueued() const {
  std::lock_guard lock(mutex_);
  std::uint64_t bytes = 0;
  for (const Queued& q : queue_) bytes += q.file->size();
  return bytes;
}

void ReadAhead::readQueued() {
  std::vector<std::uint8_t> buffer(kChunk);
  std::unique_lock lock(mutex_);
  for (;;) {
    auto next = queue_.end();
    work_.wait(lock, [&] {
      next = std::find_if(queue_.begin(), queue_.end(), [](const Queued& q) { return !q.done; });
      return stopping_ || next != queue_.end();
    });
    if (stopping_) return;
    Queued& file = *next;
    reading_ = file.file.get();
    const std::shared_ptr<const RegularFile> held = file.file;
    for (std::uint64_t offset = 0; !file.done && !stopping_;) {
      lock.unlock();
      const std::ptrdiff_t n = held->readAt(offset, buffer.data(), buffer.size());
      // Saved before taking the lock again can change errno.
      const int error = n < 0 ? errno : 0;
      lock.lock();
      if (n < 0) file.error = error;
      // Less than a full buffer means the end: a 600 KB file goes as 256, 256 and 88 KB, and the
      // third read ends the loop.
      if (n <= 0 || static_cast<std::size_t>(n) < buffer.size()) break;
      offset += static_cast<std::uint64_t>(n);
    }
    file.done = true;
    reading_ = nullptr;
    readDone_.notify_all();
  }
}

}  // namespace lunvik
