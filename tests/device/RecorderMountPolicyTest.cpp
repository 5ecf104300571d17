/*
 * Checks the three decisions behind mounting a recorder automatically. Facts about a disk first
 * decide whether mounting is tried at all; a look at the folders of the mounted disk then tells
 * whether it is a recorder; and that answer, together with whether files are to be deleted,
 * decides if it is unmounted, kept read-only or remounted writable. The first and last are judged
 * from plain values, while the folder check runs on real temporary folders.
 */
#include "device/RecorderMountPolicy.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace lunvik {
namespace {

// Baseline facts that earn kTry. Each case below starts from a fresh copy and changes at most one
// field, so a different verdict can be put down to that field.
DiskFacts usbStick() {
  DiskFacts facts;
  facts.connectionBus = "usb";
  facts.removable = true;
  facts.idUsage = "filesystem";
  facts.idType = "vfat";
  return facts;
}

TEST(RecorderMountPolicyTest, OnlyAnUnmountedRemovableUsbDiskWithFatOrExfatIsTried) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*change)(DiskFacts&);
    MountVerdict verdict;
  };
  const Case cases[] = {
      {"usb vfat", [](DiskFacts&) {}, MountVerdict::kTry},
      {"usb exfat", [](DiskFacts& f) { f.idType = "exfat"; }, MountVerdict::kTry},
      {"internal ata", [](DiskFacts& f) { f.connectionBus = ""; }, MountVerdict::kNotUsb},
      {"sd card reader", [](DiskFacts& f) { f.connectionBus = "sdio"; }, MountVerdict::kNotUsb},
      {"fixed usb disk", [](DiskFacts& f) { f.removable = false; }, MountVerdict::kNotRemovable},
      {"usb ext4", [](DiskFacts& f) { f.idType = "ext4"; }, MountVerdict::kNotFat},
      {"usb ntfs", [](DiskFacts& f) { f.idType = "ntfs"; }, MountVerdict::kNotFat},
      {"vfat inside no file system", [](DiskFacts& f) { f.idUsage = "other"; }, MountVerdict::kNotFat},
      {"ignored", [](DiskFacts& f) { f.hintIgnore = true; }, MountVerdict::kHidden},
      {"system", [](DiskFacts& f) { f.hintSystem = true; }, MountVerdict::kHidden},
      {"mounted by someone", [](DiskFacts& f) { f.mounted = true; }, MountVerdict::kAlreadyMounted},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DiskFacts facts = usbStick();
    c.change(facts);
    EXPECT_EQ(judgeDisk(facts), c.verdict);
  }
}

// The first argument tells whether the disk is a recorder and the second whether its files are to
// be deleted. Without a recorder the second makes no difference.
TEST(RecorderMountPolicyTest, OnlyARecorderStaysMountedAndWritableOnlyWhenItsFilesAreToBeDeleted) {
  EXPECT_EQ(decideAfterLook(false, false), AfterLook::kUnmount);
  EXPECT_EQ(decideAfterLook(false, true), AfterLook::kUnmount);
  EXPECT_EQ(decideAfterLook(true, false), AfterLook::kKeepReadOnly);
  EXPECT_EQ(decideAfterLook(true, true), AfterLook::kRemountReadWrite);
}

TEST(RecorderMountPolicyTest, ARecorderIsKnownByARecorderFolderOrASmartRecordersFolder) {
  struct Case {
    const char* name;
    std::vector<std::string> folders;
    std::vector<std::string> files;
    bool recorder;
  };
  // Letter case is ignored, but the last letter counts: A, C and g are accepted while H is not.
  // The name must also belong to a folder, and a smart recorder needs the whole path down to its
  // dictations.
  const Case cases[] = {
      {"DSS_FLDA", {"DSS_FLDA"}, {}, true},
      {"lower case dss_fldg", {"dss_fldg"}, {}, true},
      {"beside other folders", {"DCIM", "DSS_FLDC"}, {}, true},
      {"smart recorder", {"Android/data/com.speech/files/dictations"}, {}, true},
      {"DSS_FLDH", {"DSS_FLDH"}, {}, false},
      {"a file named DSS_FLDA", {}, {"DSS_FLDA"}, false},
      {"a dictation in the root only", {}, {"a.dss"}, false},
      {"smart recorder without its dictations", {"Android/data/com.speech/files"}, {}, false},
      {"empty", {}, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::TempDir root;
    for (const auto& folder : c.folders) std::filesystem::create_directories(root / folder);
    for (const auto& file : c.files) testing::writeFile(root / file, "x");
    EXPECT_EQ(holdsRecorderFolders(root.path()), c.recorder);
  }
  // A root that cannot be found gives false instead of an error.
  EXPECT_FALSE(holdsRecorderFolders("/nonexistent/lunvik-root"));
}

}  // namespace
}  // namespace lunvik
