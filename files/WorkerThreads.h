#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace lunvik {

// A few threads of its own that run what they are given, started only as the work comes. Ending, it first runs
// everything still queued.
class WorkerThreads {
 public:
  explicit WorkerThreads(std::size_t threads) : threads_(threads == 0 ? 1 : threads) {}
  ~WorkerThreads();
  WorkerThreads(const WorkerThreads&) = delete;
  WorkerThreads& operator=(const WorkerThreads&) = delete;

  // Runs the task on one of the threads; here, when not one of them could be started.
  void post(std::function<void()> task);
  // Lets go of the thing on one of the threads: closing the last descriptor of a file just removed frees its
  // blocks, which can take longer than copying it (0.4 ms a 64 KB file on an ext4 with discard).
  template <class T>
  void letGo(T&& thing) {
    auto held = std::make_shared<std::remove_cvref_t<T>>(std::forward<T>(thing));
    post([held = std::move(held)]() mutable { held.reset(); });
  }
  // Waits until every task given so far has run.
  void drain();

 private:
  void run();

  std::size_t threads_;
  std::mutex mutex_;
  std::condition_variable queued_;
  std::condition_variable emptied_;
  std::deque<std::function<void()>> queue_;
  std::size_t busy_ = 0;
  std::size_t idle_ = 0;
  std::vector<std::thread> workers_;
  bool ending_ = false;
};

}  // namespace lunvik
