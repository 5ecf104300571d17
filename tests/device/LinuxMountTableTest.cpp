/*
 * Checks that mountinfo text becomes entries in file order, with escapes decoded and both
 * read-only flags honoured. Most cases write a small file and point the table class at it; the
 * last one reads the running system's own table.
 */
#include "device/linux/LinuxMountTable.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "FakeSysfs.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

using testing::mountInfoLine;
using testing::TempDir;
using testing::writeFile;

TEST(LinuxMountTableTest, ReadsEntriesInOrderWithEscapesDecoded) {
  TempDir dir;
  writeFile(dir / "mountinfo", mountInfoLine(21, "/dev/vda1", "/") +
                                   mountInfoLine(37, "/dev/sdb1", "/media/ann/My Recorder") +
                                   mountInfoLine(38, "/dev/sdc", "/media/ann/tab\there\\back") +
                                   mountInfoLine(39, "none", "/run/x", "ro,nosuid", "tmpfs", "rw") +
                                   mountInfoLine(40, "/dev/sdd1", "/media/ann/LOCKED", "rw", "vfat", "ro"));
  const MountTableRead table = LinuxMountTable(dir / "mountinfo").read();
  ASSERT_FALSE(table.error);
  // ASSERT ends the test here, so the indexes below stay within the entries.
  ASSERT_EQ(table.entries.size(), 5u);
  EXPECT_EQ(table.entries[0].id, 21u);
  EXPECT_EQ(table.entries[0].source, "/dev/vda1");
  EXPECT_EQ(table.entries[1].mountPath, "/media/ann/My Recorder");
  // The file holds \011 and \134 for these; each has to come back as a single character, a tab and
  // a backslash.
  EXPECT_EQ(table.entries[2].mountPath, "/media/ann/tab\there\\back");
  EXPECT_FALSE(table.entries[1].readOnly);
  EXPECT_TRUE(table.entries[3].readOnly) << "read-only mount";
  EXPECT_TRUE(table.entries[4].readOnly) << "read-only super block";
}

TEST(LinuxMountTableTest, ReportsWhichStepFailed) {
  TempDir dir;
  EXPECT_EQ(LinuxMountTable(dir / "missing").read().error, MountTableError::Open);
  // The file opens, but its line does not have the form of a mount entry, so the read reports an
  // error instead of an empty table.
  writeFile(dir / "garbage", "this is no mount table\n");
  EXPECT_EQ(LinuxMountTable(dir / "garbage").read().error, MountTableError::Parse);
}

TEST(LinuxMountTableTest, ReadsTheRealTable) {
  const MountTableRead table = LinuxMountTable("/proc/self/mountinfo").read();
  ASSERT_FALSE(table.error);
  // The other mounts differ from one machine to the next, so only the root is looked for.
  EXPECT_TRUE(std::any_of(table.entries.begin(), table.entries.end(),
                          [](const MountEntry& entry) { return entry.mountPath == "/"; }));
}

}  // namespace
}  // namespace lunvik
