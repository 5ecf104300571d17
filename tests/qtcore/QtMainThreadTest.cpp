/*
 * Checks how work handed to the main thread is run: in order from another thread, at once when
 * already on the main thread, with exceptions passed back to the waiting caller, and with timers
 * by delay. Queued work needs a running Qt event loop, so the tests wait by spinning it.
 */
#include "qtcore/QtMainThread.h"

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace lunvik {
namespace {

// Runs the event loop until the predicate holds or a generous real-time limit passes.
bool spinUntil(const std::function<bool()>& done) {
  QDeadlineTimer deadline(30000);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  return done();
}

TEST(QtMainThread, HandOversFromOtherThreadsRunOnTheMainThreadInOrder) {
  QtMainThread main;
  EXPECT_TRUE(main.isMainThread());
  QThread* const mainThread = QThread::currentThread();
  // Needs no lock: the worker appends 3 after runAndWait has returned, when tasks 1 and 2 are
  // done, and starts the timer after that; the wait below reads the size once workerDone is true.
  std::vector<int> order;
  std::atomic<bool> workerDone{false};
  bool ranOnMain = true;
  std::thread worker([&] {
    EXPECT_FALSE(main.isMainThread());
    main.post([&] { order.push_back(1); });
    main.runAndWait([&] {
      ranOnMain = ranOnMain && QThread::currentThread() == mainThread;
      order.push_back(2);
    });
    // runAndWait returned, so the task has run.
    order.push_back(3);
    main.startTimer(std::chrono::milliseconds(0), [&] {
      ranOnMain = ranOnMain && QThread::currentThread() == mainThread;
      order.push_back(4);
    });
    workerDone = true;
  });
  // Pumping has to come before join, because the worker is blocked in runAndWait until this loop
  // runs its task.
  ASSERT_TRUE(spinUntil([&] { return workerDone && order.size() == 4; }));
  worker.join();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(ranOnMain);
}

TEST(QtMainThread, RunAndWaitOnTheMainThreadRunsAtOnce) {
  QtMainThread main;
  bool ran = false;
  // If this were queued, the thread would wait for itself and never return.
  main.runAndWait([&] { ran = true; });
  EXPECT_TRUE(ran);
}

TEST(QtMainThread, ExceptionOfAWaitedTaskReachesTheWaitingThread) {
  QtMainThread main;
  std::atomic<bool> caught{false};
  std::atomic<bool> finished{false};
  std::thread worker([&] {
    try {
      main.runAndWait([] { throw std::runtime_error("boom"); });
    } catch (const std::runtime_error&) {
      caught = true;
    }
    finished = true;
  });
  ASSERT_TRUE(spinUntil([&] { return finished.load(); }));
  worker.join();
  EXPECT_TRUE(caught);
}

TEST(QtMainThread, TimersFireInDelayOrder) {
  QtMainThread main;
  std::vector<int> order;
  // The longer delay is started first, so start order alone would give 2, 1.
  main.startTimer(std::chrono::milliseconds(30), [&] { order.push_back(2); });
  main.startTimer(std::chrono::milliseconds(0), [&] { order.push_back(1); });
  ASSERT_TRUE(spinUntil([&] { return order.size() == 2; }));
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace lunvik
