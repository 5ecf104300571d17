#pragma once

#include <chrono>
#include <functional>

namespace lunvik {

// The thread that owns the user interface and every listener call. The shell gives a Qt implementation, tests a
// fake with a virtual clock.
class IMainThread {
 public:
  virtual ~IMainThread() = default;

  virtual bool isMainThread() const = 0;
  // Queues the task on the main thread and returns at once.
  virtual void post(std::function<void()> task) = 0;
  // Runs the task on the main thread and returns when it has run; on the main thread itself it runs directly.
  virtual void runAndWait(std::function<void()> task) = 0;
  // Runs the task once on the main thread after the delay.
  virtual void startTimer(std::chrono::milliseconds delay, std::function<void()> task) = 0;
  // Blocks the calling (main) thread for the duration.
  virtual void pause(std::chrono::milliseconds duration) = 0;
};

}  // namespace lunvik
