/*
 * Checks when a recorder may be ejected, how a refusal by the disk service is classified and how a
 * folder leads to its mount root. The planner collects the roots that jobs download from and hands
 * them out once the last running job has ended, provided the setting passed to jobEnded is on. Its
 * refusal method answers separately whether a user may eject a given root now, with no value
 * meaning yes. Only the mount root test touches the system, and it needs root.
 */
#include "device/RecorderEject.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ScopedMount.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

using Roots = std::vector<std::string>;

TEST(RecorderEjectTest, ARecorderIsEjectedOnlyOnceNoJobRunsAndOnlyWhenDownloadedFrom) {
  EjectPlanner planner;
  EXPECT_EQ(planner.refusal("/media/a"), EjectOutcome::kNotARecorder);
  planner.jobStarted({"/media/a"});
  // Two jobs now run, so the first jobEnded returns nothing and the second returns both roots
  // together.
  planner.jobStarted({"/media/b"});
  EXPECT_EQ(planner.refusal("/media/a"), EjectOutcome::kJobActive);
  // Jobs do not say whose they were: a's may be the one still running.
  EXPECT_EQ(planner.jobEnded(true), Roots{});
  EXPECT_EQ(planner.refusal("/media/b"), EjectOutcome::kJobActive);
  EXPECT_EQ(planner.jobEnded(true), (Roots{"/media/a", "/media/b"}));
  EXPECT_EQ(planner.refusal("/media/a"), std::nullopt);
  EXPECT_EQ(planner.refusal("/media/stick"), EjectOutcome::kNotARecorder);
  // Each recorder once per download: a later job of another recorder does not eject it again.
  planner.jobStarted({"/media/c"});
  EXPECT_EQ(planner.jobEnded(true), Roots{"/media/c"});
  // Once forgotten, the root is treated as if nothing had been downloaded from it.
  planner.forget("/media/a");
  EXPECT_EQ(planner.refusal("/media/a"), EjectOutcome::kNotARecorder);
}

TEST(RecorderEjectTest, WithTheSettingOffNothingIsDueAndALaterTurnOnEjectsOnlyNewDownloads) {
  EjectPlanner planner;
  planner.jobStarted({"/media/a"});
  EXPECT_EQ(planner.jobEnded(false), Roots{});
  // Still the user's to eject from the menu.
  EXPECT_EQ(planner.refusal("/media/a"), std::nullopt);
  planner.jobStarted({"/media/b"});
  // Only b is due: a's job ended while the setting was off, and turning it on later does not bring
  // a back.
  EXPECT_EQ(planner.jobEnded(true), Roots{"/media/b"});
}

TEST(RecorderEjectTest, EachRefusalOfTheServiceIsToldByItsCause) {
  struct Case {
    const char* error;
    EjectOutcome outcome;
  };
  for (const Case& c : {Case{"org.freedesktop.UDisks2.Error.DeviceBusy", EjectOutcome::kBusy},
                        Case{"org.freedesktop.UDisks2.Error.NotAuthorized", EjectOutcome::kNotAuthorised},
                        Case{"org.freedesktop.UDisks2.Error.NotAuthorizedCanObtain", EjectOutcome::kNotAuthorised},
                        Case{"org.freedesktop.UDisks2.Error.NotAuthorizedDismissed", EjectOutcome::kNotAuthorised},
                        Case{"org.freedesktop.DBus.Error.ServiceUnknown", EjectOutcome::kNoService},
                        Case{"org.freedesktop.UDisks2.Error.Failed", EjectOutcome::kFailed}}) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(outcomeOfRefusal(c.error), c.outcome);
    EXPECT_FALSE(safeToUnplug(c.outcome));
  }
  // A disk that is not mounted has its own check, apart from the refusal outcomes above.
  EXPECT_TRUE(meansNotMounted("org.freedesktop.UDisks2.Error.NotMounted"));
  EXPECT_TRUE(safeToUnplug(EjectOutcome::kUnmounted));
  EXPECT_EQ(ejectTextKey(EjectOutcome::kFailed), "EJECT_FAILED_@_@");
}

TEST(RecorderEjectTest, TheMountRootOfAFolderIsTheTopOfItsFileSystem) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
  testing::TempDir dir;
  const std::string mountPath = dir / "RECORDER";
  std::filesystem::create_directories(mountPath);
  auto mount = testing::ScopedMount::tmpfs("recorder", mountPath);
  ASSERT_TRUE(mount.mounted()) << mount.error();
  std::filesystem::create_directories(mountPath + "/DSS_FLDA/sub");
  // The temporary folder may itself be reached through a symbolic link, so the expected root is
  // resolved before it is compared.
  const std::string root = std::filesystem::canonical(mountPath).string();
  EXPECT_EQ(mountRootOf(mountPath + "/DSS_FLDA/sub"), root);
  EXPECT_EQ(mountRootOf(mountPath + "/DSS_FLDA/../DSS_FLDA"), root);
  EXPECT_EQ(mountRootOf(mountPath), root);
  // The parent folder lies on another file system, so it must not be taken for part of the
  // recorder.
  EXPECT_NE(mountRootOf(dir.path()), root);
  // A path that does not exist comes back unchanged.
  EXPECT_EQ(mountRootOf("/nonexistent/x"), "/nonexistent/x");
}

}  // namespace
}  // namespace lunvik
