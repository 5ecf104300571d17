#include "device/MountHold.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace lunvik {
namespace {

MountNotification mounted(const std::string& path) { return {kDidMountNotification, {{kDevicePathKey, path}}}; }
MountNotification unmounted(const std::string& path) { return {kDidUnmountNotification, {{kDevicePathKey, path}}}; }

class MountHoldTest : public ::testing::Test {
 protected:
  MountHoldTest() {
    auto monitor = std::make_unique<MountNotificationCenter>();
    source_ = monitor.get();
    hold_ = std::make_unique<MountHold>(std::move(monitor));
    for (const char* name : {kDidMountNotification, kDidUnmountNotification}) {
      observations_.push_back(hold_->addObserver(name, [this](const MountNotification& n) { seen_.push_back(n); }));
    }
  }

  MountNotificationCenter* source_ = nullptr;
  std::unique_ptr<MountHold> hold_;
  std::vector<MountObservation> observations_;
  std::vector<MountNotification> seen_;
};

TEST_F(MountHoldTest, PassesNotificationsOnAtOnceWhileNothingIsHeld) {
  source_->deliver(mounted("/media/u/REC"));
  source_->deliver(unmounted("/media/u/REC"));
  EXPECT_EQ(seen_, (std::vector{mounted("/media/u/REC"), unmounted("/media/u/REC")}));
}

TEST_F(MountHoldTest, OnReleaseAMountUndoneMeanwhileIsDroppedAndTheRestFollowInOrder) {
  struct Case {
    const char* name;
    std::vector<MountNotification> meanwhile;
    std::vector<MountNotification> delivered;
  };
  const Case cases[] = {
      {"looked at and unmounted", {mounted("/m/A"), unmounted("/m/A")}, {}},
      {"remounted writable", {mounted("/m/A"), unmounted("/m/A"), mounted("/m/A")}, {mounted("/m/A")}},
      {"kept", {mounted("/m/A")}, {mounted("/m/A")}},
      {"another disk meanwhile",
       {mounted("/m/B"), mounted("/m/A"), unmounted("/m/A"), unmounted("/m/C")},
       {mounted("/m/B"), unmounted("/m/C")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seen_.clear();
    hold_->hold();
    for (const auto& notification : c.meanwhile) source_->deliver(notification);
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
  hold_->release();  // one too many does not stop the flow
  source_->deliver(mounted("/m/B"));
  EXPECT_EQ(seen_.size(), 2u);
}

}  // namespace
}  // namespace lunvik
