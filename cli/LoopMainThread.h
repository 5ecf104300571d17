#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "common/IMainThread.h"

namespace lunvik {

// The main thread of the command-line tool: a plain loop that runs posted tasks and due timers until told to quit.
// The thread that creates it is the main thread.
class LoopMainThread final : public IMainThread {
 public:
  using Clock = std::chrono::steady_clock;

  LoopMainThread() : mainId_(std::this_thread::get_id()) {}

  bool isMainThread() const override { return std::this_thread::get_id() == mainId_; }
  void post(std::function<void()> task) override;
  // A task that throws hands its exception to the waiting thread.
  void runAndWait(std::function<void()> task) override;
  void startTimer(std::chrono::milliseconds delay, std::function<void()> task) override;
  void pause(std::chrono::milliseconds duration) override;

  // Runs tasks and timers on the main thread until quit(); tasks still queued then stay unrun.
  void run();
  // Callable from any thread, also from a task.
  void quit();

 private:
  struct Timer {
    Clock::time_point due;
    std::uint64_t order;
    std::function<void()> task;
  };

  const std::thread::id mainId_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> tasks_;
  std::vector<Timer> timers_;
  std::uint64_t nextOrder_ = 0;
  bool quit_ = false;
};

}  // namespace lunvik
