/*
 * Checks which mount a path is attributed to when mount points nest, stack or share a name prefix.
 */
#include "device/WriteProtection.h"

#include <gtest/gtest.h>

#include "FakeDevices.h"

namespace lunvik {
namespace {

TEST(WriteProtectionTest, APathLiesOnTheDeepestMountHoldingItAndTheLastStackedThere) {
  testing::FakeMountTable table;
  table.add("/dev/root", "/")
      .add("/dev/sdb1", "/media/REC", true)
      .add("/dev/sdc1", "/media/REC")  // stacked over the first: this one is seen
      .add("/dev/sdd1", "/media/RECORDER", true)
      .add("/dev/sde1", "/media/REC/inner", true);
  const auto& entries = table.result.entries;
  struct Case {
    const char* path;
    const char* source;
  };
  // Prefixes match by whole path components: /media/REC/innerX is not inside /media/REC/inner, so
  // it falls to /media/REC.
  const Case cases[] = {
      {"/media/REC", "/dev/sdc1"}, {"/media/REC/DSS_FLDA", "/dev/sdc1"}, {"/media/RECORDER/A", "/dev/sdd1"},
      {"/media/RE", "/dev/root"},  {"/media/REC/inner/B", "/dev/sde1"},  {"/media/REC/innerX", "/dev/sdc1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const MountEntry* entry = mountHolding(entries, c.path);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->source, c.source);
  }
  // Dropping the first entry takes away the root mount, and no other mount point holds /home/user,
  // so there is nothing to return.
  EXPECT_EQ(mountHolding({entries.begin() + 1, entries.end()}, "/home/user"), nullptr);
}

}  // namespace
}  // namespace lunvik
