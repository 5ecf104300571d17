/*
 * Runs posted tasks on up to threads_ workers, which take them in order from one mutex-guarded
 * queue. post() starts a worker only when fewer are waiting than tasks are queued. Tasks run with
 * the mutex released, so others can be posted meanwhile; the destructor joins the workers, which
 * first empty the queue.
 */
#include "files/WorkerThreads.h"

#include <system_error>
#include <utility>

namespace lunvik {

WorkerThreads::~WorkerThreads() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  queued_.notify_all();
  for (auto& worker : workers_) worker.join();
}

void WorkerThreads::post(std::function<void()> task) {
  std::function<void()> here;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(task));
    if (idle_ < queue_.size() && workers_.size() < threads_) {
      try {
        workers_.emplace_back([this] { run(); });
      } catch (const std::system_error&) {
        // The threads already there take it; with none at all, it is run below.
        if (workers_.empty()) {
          here = std::move(queue_.back());
          queue_.pop_back();
        }
      }
    }
  }
  // Run outside the lock's scope: a task that itself calls post() would otherwise block on mutex_.
  if (here) {
    here();
    return;
  }
  queued_.notify_one();
}

void WorkerThreads::drain() {
  std::unique_lock lock(mutex_);
  emptied_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
}

void WorkerThreads::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idle_;
    queued_.wait(lock, [this] { return ending_ || !queue_.empty(); });
    --idle_;
    if (queue_.empty()) return;
    std::function<void()> task = std::move(queue_.front());
    queue_.pop_front();
    ++busy_;
    lock.unlock();
    task();
    // What the task held goes here, on this thread.
    task = nullptr;
    lock.lock();
    // Lowered only after the task's captures are gone, so drain() waits for their destruction too.
    --busy_;
    if (queue_.empty() && busy_ == 0) emptied_.notify_all();
  }
}

}  // namespace lunvik
