#include "cli/LoopMainThread.h"

#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

namespace lunvik {
namespace {

TEST(LoopMainThreadTest, HandOversFromAThreadRunOnTheLoopInOrderAndWait) {
  LoopMainThread loop;
  std::vector<int> ran;
  std::vector<bool> onMain;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i) {
      loop.runAndWait([&, i] {
        ran.push_back(i);
        onMain.push_back(loop.isMainThread());
      });
      // The task has run by the time runAndWait returns.
      EXPECT_EQ(ran.size(), static_cast<std::size_t>(i + 1));
    }
    loop.post([&] { loop.quit(); });
  });
  loop.run();
  worker.join();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(onMain, (std::vector<bool>{true, true, true}));
}

TEST(LoopMainThreadTest, RunAndWaitOnTheMainThreadRunsDirectly) {
  LoopMainThread loop;
  bool ran = false;
  loop.runAndWait([&] { ran = true; });
  EXPECT_TRUE(ran);
}

TEST(LoopMainThreadTest, ExceptionReachesTheWaiterAndTheLoopGoesOn) {
  LoopMainThread loop;
  bool caught = false;
  std::thread worker([&] {
    try {
      loop.runAndWait([] { throw std::runtime_error("boom"); });
    } catch (const std::runtime_error&) {
      caught = true;
    }
    loop.post([] { throw std::runtime_error("posted"); });
    loop.post([&] { loop.quit(); });
  });
  loop.run();
  worker.join();
  EXPECT_TRUE(caught);
}

TEST(LoopMainThreadTest, TimersFireInDueOrder) {
  LoopMainThread loop;
  std::vector<int> fired;
  // Started first but due last by an hour, so that no slowness of the test itself can make it due before the others:
  // a loop that went by start order would wait for it first.
  loop.startTimer(std::chrono::hours(1), [&] { fired.push_back(3); });
  loop.startTimer(std::chrono::milliseconds(0), [&] { fired.push_back(0); });
  loop.startTimer(std::chrono::milliseconds(0), [&] { fired.push_back(1); });
  loop.startTimer(std::chrono::milliseconds(5), [&] {
    fired.push_back(2);
    loop.quit();
  });
  loop.run();
  EXPECT_EQ(fired, (std::vector<int>{0, 1, 2}));
}

}  // namespace
}  // namespace lunvik
