#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace lunvik {

// Lets go of what it is given (descriptors above all) on a few threads of its own. Closing the last descriptor of a
// file just removed frees its blocks, which can take longer than copying it (0.4 ms a 64 KB file on ext4 with
// discard); the job goes on meanwhile. drain() waits until everything handed over is let go.
class LateRelease {
 public:
  static constexpr std::size_t kThreads = 4;

  explicit LateRelease(std::size_t threads = kThreads) : threads_(threads == 0 ? 1 : threads) {}
  // Lets go of whatever is still queued.
  ~LateRelease();
  LateRelease(const LateRelease&) = delete;
  LateRelease& operator=(const LateRelease&) = delete;

  template <class T>
  void release(T&& thing) {
    using Held = std::remove_cvref_t<T>;
    queue(std::make_shared<Held>(std::forward<T>(thing)));
  }
  void drain();

 private:
  void queue(std::shared_ptr<void> thing);
  void run();

  std::size_t threads_;
  std::mutex mutex_;
  std::condition_variable queued_;
  std::condition_variable emptied_;
  std::deque<std::shared_ptr<void>> queue_;
  std::size_t busy_ = 0;
  std::size_t idle_ = 0;
  std::vector<std::thread> workers_;
  bool ending_ = false;
};

}  // namespace lunvik
