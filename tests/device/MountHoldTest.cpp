/*
 * Checks the gate that can hold back mount events for a while. Events enter through the dispatcher
 * the hold owns and reach the fixture's observer in seen_, at once when nothing is held, otherwise
 * on the last release. A mount and its own unmount that both arrive during a hold cancel each
 * other out.
 */
#include "device/MountHold.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace lunvik {
namespace {

// Each path's mount has an id of its own, as the kernel gives it; a later mount at the path a new one.
MountEvent mounted(const std::string& path, std::uint64_t id = 1) {
  return {MountEventKind::Mounted, path, id, "/dev/sdb1", false};
}
MountEvent unmounted(const std::string& path, std::uint64_t id = 1) {
  return {MountEventKind::Unmounted, path, id, "/dev/sdb1", false};
}

class MountHoldTest : public ::testing::Test {
 protected:
  MountHoldTest() {
    auto monitor = std::make_unique<MountEventDispatcher>();
    // The pointer is taken before ownership moves to the hold, and is valid only as long as hold_
    // lives.
    source_ = monitor.get();
    hold_ = std::make_unique<MountHold>(std::move(monitor));
    observation_ = hold_->addObserver([this](const MountEvent& event) { seen_.push_back(event); });
  }

  MountEventDispatcher* source_ = nullptr;
  std::unique_ptr<MountHold> hold_;
  MountObservation observation_;
  std::vector<MountEvent> seen_;
};

TEST_F(MountHoldTest, PassesEventsOnAtOnceWhileNothingIsHeld) {
  source_->deliver(mounted("/media/u/REC"));
  source_->deliver(unmounted("/media/u/REC"));
  EXPECT_EQ(seen_, (std::vector{mounted("/media/u/REC"), unmounted("/media/u/REC")}));
}

TEST_F(MountHoldTest, OnReleaseAMountUndoneMeanwhileIsDroppedAndTheRestFollowInOrder) {
  struct Case {
    const char* name;
    std::vector<MountEvent> meanwhile;
    std::vector<MountEvent> delivered;
  };
  // A pair cancels out only when path and id both match. An unmount of id 1 does not undo the
  // mount of id 2 at the same path, so both are delivered, and the unmount of /m/C passes because
  // no mount of it was held.
  const Case cases[] = {
      {"looked at and unmounted", {mounted("/m/A"), unmounted("/m/A")}, {}},
      {"remounted writable", {mounted("/m/A"), unmounted("/m/A"), mounted("/m/A", 2)}, {mounted("/m/A", 2)}},
      {"another mount's unmount at the path",
       {mounted("/m/A", 2), unmounted("/m/A")},
       {mounted("/m/A", 2), unmounted("/m/A")}},
      {"kept", {mounted("/m/A")}, {mounted("/m/A")}},
      {"another disk meanwhile",
       {mounted("/m/B"), mounted("/m/A"), unmounted("/m/A"), unmounted("/m/C")},
       {mounted("/m/B"), unmounted("/m/C")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seen_.clear();
    hold_->hold();
    for (const auto& event : c.meanwhile) source_->deliver(event);
    EXPECT_TRUE(seen_.empty());
    hold_->release();
    EXPECT_EQ(seen_, c.delivered);
  }
}

TEST_F(MountHoldTest, NestedHoldsReleaseOnlyWithTheLast) {
  hold_->hold();
  hold_->hold();
  source_->deliver(mounted("/m/A"));
  hold_->release();
  EXPECT_TRUE(seen_.empty());
  hold_->release();
  EXPECT_EQ(seen_, std::vector{mounted("/m/A")});
  // The count does not drop below zero, so the next event passes at once and is the second one
  // seen.
  hold_->release();  // one too many does not stop the flow
  source_->deliver(mounted("/m/B"));
  EXPECT_EQ(seen_.size(), 2u);
}

}  // namespace
}  // namespace lunvik
