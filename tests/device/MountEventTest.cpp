/*
 * Checks the two steps between a mount table and its observers. The tracker compares each new
 * table with the last one and turns the differences into events; the dispatcher passes an event to
 * its observers in the order they were added. Observers may leave at any of the moments tried
 * here: during a delivery, between two deliveries, or after the dispatcher is gone.
 */
#include <gtest/gtest.h>

#include "device/MountChangeTracker.h"
#include "device/MountEventDispatcher.h"

namespace lunvik {
namespace {

MountEvent mounted(const std::string& path, std::uint64_t id, const std::string& source, bool readOnly = false) {
  return {MountEventKind::Mounted, path, id, source, readOnly};
}
MountEvent unmounted(const std::string& path, std::uint64_t id, const std::string& source) {
  return {MountEventKind::Unmounted, path, id, source, false};
}

TEST(MountChangeTrackerTest, ReportsUnmountsThenMountsAgainstTheLastTable) {
  MountChangeTracker tracker;
  // Reset sets the table to compare with and reports nothing itself, so the same table given again
  // yields no change.
  tracker.reset({{1, "/dev/vda1", "/", false}, {5, "/dev/sdb1", "/media/a", false}});
  EXPECT_TRUE(tracker.update({{1, "/dev/vda1", "/", false}, {5, "/dev/sdb1", "/media/a", false}}).empty());

  // Id 5 is gone and ids 7 and 8 are new. The unmount comes first, then the mounts in table order.
  const auto changes = tracker.update(
      {{1, "/dev/vda1", "/", false}, {7, "/dev/sdc1", "/media/b", false}, {8, "/dev/sdd1", "/media/c", true}});
  EXPECT_EQ(changes, (std::vector{unmounted("/media/a", 5, "/dev/sdb1"), mounted("/media/b", 7, "/dev/sdc1"),
                                  mounted("/media/c", 8, "/dev/sdd1", true)}));

  // Unmounted and mounted again between two readings: a new mount id, so seen as both.
  EXPECT_EQ(
      tracker.update(
          {{1, "/dev/vda1", "/", false}, {9, "/dev/sdc1", "/media/b", false}, {8, "/dev/sdd1", "/media/c", true}}),
      (std::vector{unmounted("/media/b", 7, "/dev/sdc1"), mounted("/media/b", 9, "/dev/sdc1")}));
}

TEST(MountEventDispatcherTest, DeliversInOrderAndLetsObserversLeaveDuringDelivery) {
  MountEventDispatcher dispatcher;
  std::vector<std::string> calls;
  // Declared before the first observer so that its callback can refer to it; it is filled only
  // afterwards, before any event is delivered.
  MountObservation second;
  MountObservation first = dispatcher.addObserver([&](const MountEvent& event) {
    calls.push_back("first " + event.mountPath);
    second.reset();  // leaves before its turn in this very delivery
  });
  second = dispatcher.addObserver([&](const MountEvent&) { calls.push_back("second"); });
  MountObservation other = dispatcher.addObserver([&](const MountEvent& event) {
    if (event.kind == MountEventKind::Unmounted) calls.push_back("unmount " + event.mountPath);
  });

  dispatcher.deliver(mounted("/media/a", 3, "/dev/sdb1"));
  EXPECT_EQ(calls, std::vector<std::string>{"first /media/a"});
  first.reset();
  dispatcher.deliver(mounted("/media/a", 3, "/dev/sdb1"));
  // Only this event adds a call: the first two observers have left, and the remaining one passes
  // over mounts.
  dispatcher.deliver(unmounted("/media/a", 3, "/dev/sdb1"));
  EXPECT_EQ(calls, (std::vector<std::string>{"first /media/a", "unmount /media/a"}));
}

TEST(MountEventDispatcherTest, ObservationMayOutliveTheDispatcher) {
  MountObservation observation;
  {
    MountEventDispatcher dispatcher;
    observation = dispatcher.addObserver([](const MountEvent&) {});
  }
  // The dispatcher was destroyed at the end of the block, so ending the observation may not depend
  // on it still being there.
  observation.reset();
}

}  // namespace
}  // namespace lunvik
