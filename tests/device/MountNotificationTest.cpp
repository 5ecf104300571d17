/*
 * Checks how successive mount tables turn into notifications and how those reach their observers.
 * The tracker keeps the last table it was given and compares the next reading with it, while the
 * center hands a notification to the observers registered under its name. An observer stays
 * registered until its observation is reset.
 */
#include <gtest/gtest.h>

#include "device/MountChangeTracker.h"
#include "device/MountNotificationCenter.h"

namespace lunvik {
namespace {

MountNotification mounted(const std::string& path) { return {kDidMountNotification, {{kDevicePathKey, path}}}; }
MountNotification unmounted(const std::string& path) { return {kDidUnmountNotification, {{kDevicePathKey, path}}}; }

TEST(MountChangeTrackerTest, ReportsUnmountsThenMountsAgainstTheLastTable) {
  MountChangeTracker tracker;
  tracker.reset({{1, "/dev/vda1", "/", false}, {5, "/dev/sdb1", "/media/a", false}});
  EXPECT_TRUE(tracker.update({{1, "/dev/vda1", "/", false}, {5, "/dev/sdb1", "/media/a", false}}).empty());

  // Id 5 is gone while 7 and 8 are new, so one unmount comes before two mounts; id 1 is in both
  // tables and yields nothing.
  const auto changes = tracker.update(
      {{1, "/dev/vda1", "/", false}, {7, "/dev/sdc1", "/media/b", false}, {8, "/dev/sdd1", "/media/c", true}});
  EXPECT_EQ(changes, (std::vector{unmounted("/media/a"), mounted("/media/b"), mounted("/media/c")}));

  // Unmounted and mounted again between two readings: a new mount id, so seen as both.
  EXPECT_EQ(
      tracker.update(
          {{1, "/dev/vda1", "/", false}, {9, "/dev/sdc1", "/media/b", false}, {8, "/dev/sdd1", "/media/c", true}}),
      (std::vector{unmounted("/media/b"), mounted("/media/b")}));
}

TEST(MountNotificationCenterTest, DeliversByNameAndLetsObserversLeaveDuringDelivery) {
  MountNotificationCenter center;
  std::vector<std::string> calls;
  // Declared ahead of the first observer, whose callback captures it by reference and resets it.
  MountObservation second;
  MountObservation first = center.addObserver(kDidMountNotification, [&](const MountNotification&) {
    calls.push_back("first");
    second.reset();  // leaves before its turn in this very delivery
  });
  second = center.addObserver(kDidMountNotification, [&](const MountNotification&) { calls.push_back("second"); });
  MountObservation other =
      center.addObserver(kDidUnmountNotification, [&](const MountNotification&) { calls.push_back("unmount"); });

  center.deliver(mounted("/media/a"));
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  first.reset();
  // No mount observer is left, since second was reset inside the first delivery, so this call adds
  // nothing to the list.
  center.deliver(mounted("/media/a"));
  center.deliver(unmounted("/media/a"));
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "unmount"}));
}

TEST(MountNotificationCenterTest, ObservationMayOutliveTheCenter) {
  MountObservation observation;
  {
    MountNotificationCenter center;
    observation = center.addObserver(kDidMountNotification, [](const MountNotification&) {});
  }
  // The center is already destroyed, so the reset has to cope without it.
  observation.reset();
}

}  // namespace
}  // namespace lunvik
