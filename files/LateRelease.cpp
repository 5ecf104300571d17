/*
 * Destroys handed-over objects on worker threads that share one mutex-guarded queue. queue()
 * starts a worker when the waiting ones are too few for what is queued; run() takes things oldest
 * first and drops its reference with the mutex released. Once ending_ is set, a worker leaves only
 * when it finds the queue empty.
 */
#include "files/LateRelease.h"

#include <system_error>
#include <utility>

namespace lunvik {

LateRelease::~LateRelease() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  queued_.notify_all();
  for (auto& worker : workers_) worker.join();
  queue_.clear();
}

void LateRelease::queue(std::shared_ptr<void> thing) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(thing));
    if (idle_ < queue_.size() && workers_.size() < threads_) {
      try {
        workers_.emplace_back([this] { run(); });
      } catch (const std::system_error&) {
        // The threads already there take it; with none at all, it is let go here.
        if (workers_.empty()) {
          auto last = std::move(queue_.back());
          queue_.pop_back();
          return;
        }
      }
    }
  }
  queued_.notify_one();
}

void LateRelease::drain() {
  std::unique_lock lock(mutex_);
  emptied_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
}

void LateRelease::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idle_;
    queued_.wait(lock, [this] { return ending_ || !queue_.empty(); });
    --idle_;
    if (queue_.empty()) return;
    std::shared_ptr<void> thing = std::move(queue_.front());
    queue_.pop_front();
    // Counted under the lock that popped it, so drain() cannot see an empty queue while this thing
    // is still being let go.
    ++busy_;
    lock.unlock();
    thing.reset();
    lock.lock();
    --busy_;
    if (queue_.empty() && busy_ == 0) emptied_.notify_all();
  }
}

}  // namespace lunvik
