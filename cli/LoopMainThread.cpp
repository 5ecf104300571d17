/*
 * Keeps a queue of tasks and a list of timers behind one mutex and runs both on the thread that
 * calls run(). Other threads add work or ask for the end, then wake the loop through the condition
 * variable.
 */
#include "cli/LoopMainThread.h"

#include <algorithm>
#include <exception>

#include "common/GuardedTask.h"

namespace lunvik {

void LoopMainThread::post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  changed_.notify_all();
}

void LoopMainThread::runAndWait(std::function<void()> task) {
  // Waiting here for a task that only this thread can run would never end.
  if (isMainThread()) {
    task();
    return;
  }
  std::mutex doneMutex;
  std::condition_variable doneChanged;
  bool done = false;
  std::exception_ptr failure;
  // Capturing locals by reference holds because this frame waits until done is set.
  post([&] {
    try {
      task();
    } catch (...) {
      failure = std::current_exception();
    }
    // Notify under the lock: the waiter's locals end as soon as it sees done.
    std::lock_guard lock(doneMutex);
    done = true;
    doneChanged.notify_all();
  });
  std::unique_lock lock(doneMutex);
  doneChanged.wait(lock, [&] { return done; });
  if (failure) std::rethrow_exception(failure);
}

void LoopMainThread::startTimer(std::chrono::milliseconds delay, std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    timers_.push_back(Timer{Clock::now() + delay, nextOrder_++, std::move(task)});
  }
  changed_.notify_all();
}

void LoopMainThread::pause(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

void LoopMainThread::run() {
  std::unique_lock lock(mutex_);
  while (!quit_) {
    if (!tasks_.empty()) {
      // Moved out and run unlocked, so that the task can itself call post(), startTimer() or
      // quit().
      auto task = std::move(tasks_.front());
      tasks_.pop_front();
      lock.unlock();
      runGuarded(task);
      lock.lock();
      continue;
    }
    // Reached only with an empty queue, so tasks go before due timers; equal due times run in the
    // order they were started.
    const auto first = std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (first == timers_.end()) {
      changed_.wait(lock);
    } else if (first->due <= Clock::now()) {
      auto task = std::move(first->task);
      timers_.erase(first);
      lock.unlock();
      runGuarded(task);
      lock.lock();
    } else {
      changed_.wait_until(lock, first->due);
    }
  }
  // Reset so that run() can be called again; a quit() made before run() ends that run at once.
  quit_ = false;
}

void LoopMainThread::quit() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  changed_.notify_all();
}

}  // namespace lunvik
