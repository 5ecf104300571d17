/*
 * Holds posted tasks and timers under one mutex until the test pumps them, and runs each with the
 * mutex released, so that it may post or start timers itself. post() feeds the queue and wakes a
 * waiting runUntil(), runPending() drains it, and advance() steps the virtual clock from one due
 * timer to the next, draining the queue after each.
 */
#include "FakeMainThread.h"

#include <algorithm>
#include <future>

namespace lunvik::testing {

void FakeMainThread::post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  changed_.notify_all();
}

void FakeMainThread::runAndWait(std::function<void()> task) {
  if (isMainThread()) {
    task();
    return;
  }
  std::promise<void> done;
  auto finished = done.get_future();
  // Capturing by reference holds because finished.get() blocks until the task has run; it then
  // rethrows here what the task threw.
  post([&] {
    try {
      task();
      done.set_value();
    } catch (...) {
      done.set_exception(std::current_exception());
    }
  });
  finished.get();
}

void FakeMainThread::startTimer(std::chrono::milliseconds delay, std::function<void()> task) {
  std::lock_guard lock(mutex_);
  timers_.push_back(Timer{now_ + delay, nextOrder_++, std::move(task)});
}

void FakeMainThread::pause(std::chrono::milliseconds duration) {
  std::lock_guard lock(mutex_);
  now_ += duration;
}

int FakeMainThread::runPending() {
  int count = 0;
  for (;;) {
    std::function<void()> task;
    {
      std::lock_guard lock(mutex_);
      if (tasks_.empty()) return count;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
    ++count;
  }
}

void FakeMainThread::advance(Duration duration) {
  Duration target;
  {
    std::lock_guard lock(mutex_);
    target = now_ + duration;
  }
  runPending();
  for (;;) {
    std::function<void()> task;
    {
      std::lock_guard lock(mutex_);
      auto next = std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
      });
      if (next == timers_.end() || next->due > target) {
        now_ = std::max(now_, target);
        break;
      }
      // The clock stands at the due time while the task runs: in advance(100) from 0, a timer due
      // at 30 that starts one of 50 ms makes it due at 80, still within this call.
      now_ = std::max(now_, next->due);
      task = std::move(next->task);
      timers_.erase(next);
    }
    task();
    runPending();
  }
  runPending();
}

bool FakeMainThread::runUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
  const auto deadline = Clock::now() + limit;
  for (;;) {
    runPending();
    if (done()) return true;
    std::unique_lock lock(mutex_);
    // done() is asked again only after a task arrives or the limit passes.
    if (!changed_.wait_until(lock, deadline, [&] { return !tasks_.empty(); })) {
      lock.unlock();
      runPending();
      return done();
    }
  }
}

std::size_t FakeMainThread::pendingTimers() const {
  std::lock_guard lock(mutex_);
  return timers_.size();
}

std::size_t FakeMainThread::pendingTasks() const {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}

}  // namespace lunvik::testing
