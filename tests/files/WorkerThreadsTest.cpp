#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "files/WorkerThreads.h"

namespace lunvik {
namespace {

// What a caller relies on: once drain() returns, every task given has run and what it held is let go (a removed
// recorder file's last descriptor closed before the recorder is flushed); ending runs what is still queued.
TEST(WorkerThreadsTest, DrainAndEndWaitForEveryTaskAndWhatItHeld) {
  std::atomic<int> ran{0};
  auto held = std::make_shared<int>(0);
  const std::weak_ptr<int> watch = held;
  {
    WorkerThreads workers(3);
    workers.letGo(std::move(held));
    for (int i = 0; i < 200; ++i) {
      workers.post([&ran] {
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        ++ran;
      });
    }
    workers.drain();
    EXPECT_EQ(ran.load(), 200);
    EXPECT_TRUE(watch.expired());
    for (int i = 0; i < 50; ++i) workers.post([&ran] { ++ran; });
  }
  EXPECT_EQ(ran.load(), 250);
}

}  // namespace
}  // namespace lunvik
