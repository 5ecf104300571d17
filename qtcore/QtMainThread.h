#pragma once

#include <memory>

#include "common/IMainThread.h"

class QObject;
class QThread;

namespace lunvik {

// The main thread of a Qt program: tasks run from its event loop. Make it on the main thread.
class QtMainThread final : public IMainThread {
 public:
  QtMainThread();
  ~QtMainThread() override;
  QtMainThread(const QtMainThread&) = delete;
  QtMainThread& operator=(const QtMainThread&) = delete;

  bool isMainThread() const override;
  void post(std::function<void()> task) override;
  // A task that throws hands its exception to the waiting thread, so that it never unwinds through the event loop.
  void runAndWait(std::function<void()> task) override;
  void startTimer(std::chrono::milliseconds delay, std::function<void()> task) override;
  void pause(std::chrono::milliseconds duration) override;

 private:
  QThread* thread_;
  // Tasks are delivered to this object, so that they are dropped if it ends before they run.
  std::unique_ptr<QObject> context_;
};

}  // namespace lunvik
