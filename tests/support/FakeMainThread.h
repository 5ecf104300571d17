#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "common/IMainThread.h"

namespace lunvik::testing {

// A main thread for tests: the thread that creates it is the main thread; posted tasks run when the test pumps
// them, and time is a virtual clock that only advance() and pause() move.
class FakeMainThread final : public IMainThread {
 public:
  using Clock = std::chrono::steady_clock;
  using Duration = std::chrono::milliseconds;

  FakeMainThread() : mainId_(std::this_thread::get_id()) {}

  bool isMainThread() const override { return std::this_thread::get_id() == mainId_; }
  void post(std::function<void()> task) override;
  void runAndWait(std::function<void()> task) override;
  void startTimer(std::chrono::milliseconds delay, std::function<void()> task) override;
  void pause(std::chrono::milliseconds duration) override;

  // Runs queued tasks, including those they post, until none is left. Returns how many ran.
  int runPending();
  // Moves the virtual clock forward, running due timers in order and the tasks they post.
  void advance(Duration duration);
  // Runs queued tasks as other threads hand them over, until the predicate holds or the real-time limit passes.
  bool runUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(30));

  Duration now() const { return now_; }
  std::size_t pendingTimers() const;
  std::size_t pendingTasks() const;

 private:
  struct Timer {
    Duration due;
    std::uint64_t order;
    std::function<void()> task;
  };

  std::thread::id mainId_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> tasks_;
  std::vector<Timer> timers_;
  std::uint64_t nextOrder_ = 0;
  Duration now_{0};
};

}  // namespace lunvik::testing
