/*
 * Three parts serve an eject: the translation of the disk service's error names into outcomes and
 * texts, the planner's record of which recorders may go, and the lookup of a path's mount root.
 * The planner keeps two records for each root: downloadedFrom_ lasts until forget and permits an
 * eject on request, while awaitingEject_ is emptied when the last job ends and feeds the automatic
 * one. Roots are compared as plain strings, so callers must name a mount the same way each time.
 */
#include "device/RecorderEject.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace lunvik {

bool safeToUnplug(EjectOutcome outcome) {
  return outcome == EjectOutcome::kEjected || outcome == EjectOutcome::kUnmounted;
}

EjectOutcome outcomeOfRefusal(std::string_view errorName) {
  if (errorName == "org.freedesktop.UDisks2.Error.DeviceBusy") return EjectOutcome::kBusy;
  // Matched as a prefix, because UDisks2 has longer names that begin the same way, such as
  // NotAuthorizedDismissed.
  if (errorName.rfind("org.freedesktop.UDisks2.Error.NotAuthorized", 0) == 0 ||
      errorName == "org.freedesktop.DBus.Error.AccessDenied") {
    return EjectOutcome::kNotAuthorised;
  }
  if (errorName == "org.freedesktop.DBus.Error.ServiceUnknown" || errorName == "org.freedesktop.DBus.Error.NoServer" ||
      errorName == "org.freedesktop.DBus.Error.Disconnected") {
    return EjectOutcome::kNoService;
  }
  return EjectOutcome::kFailed;
}

bool meansNotMounted(std::string_view errorName) { return errorName == "org.freedesktop.UDisks2.Error.NotMounted"; }

std::string_view describe(EjectOutcome outcome) {
  switch (outcome) {
    case EjectOutcome::kEjected:
      return "unmounted and powered off";
    case EjectOutcome::kUnmounted:
      return "unmounted; its drive cannot be powered off";
    case EjectOutcome::kUnknownMount:
      return "not a mount the disk service knows";
    case EjectOutcome::kNoService:
      return "no disk service";
    case EjectOutcome::kBusy:
      return "in use";
    case EjectOutcome::kNotAuthorised:
      return "not authorised";
    case EjectOutcome::kJobActive:
      return "a download from it runs or waits";
    case EjectOutcome::kNotARecorder:
      return "not a recorder downloaded from";
    case EjectOutcome::kFailed:
      return "refused";
  }
  // Reached only by a value outside the enumeration; leaving out a default label lets the compiler
  // warn of a new outcome not handled here.
  return "unknown";
}

std::string_view ejectTextKey(EjectOutcome outcome) {
  switch (outcome) {
    case EjectOutcome::kEjected:
    case EjectOutcome::kUnmounted:
      return "EJECT_DONE_@";
    case EjectOutcome::kUnknownMount:
      return "EJECT_UNKNOWN_MOUNT_@";
    case EjectOutcome::kNoService:
      return "EJECT_NO_SERVICE_@";
    case EjectOutcome::kBusy:
      return "EJECT_BUSY_@";
    case EjectOutcome::kNotAuthorised:
      return "EJECT_NOT_AUTHORISED_@";
    case EjectOutcome::kJobActive:
      return "EJECT_JOB_ACTIVE_@";
    case EjectOutcome::kNotARecorder:
      return "EJECT_NOT_A_RECORDER_@";
    case EjectOutcome::kFailed:
      // Leaves the switch so that a value outside the enumeration also gets the text for a
      // failure.
      break;
  }
  return "EJECT_FAILED_@_@";
}

void EjectPlanner::jobStarted(const std::vector<std::string>& mountRoots, const std::string& name) {
  // Counts one job however many roots it has, so each call needs one matching jobEnded.
  ++activeJobs_;
  for (const auto& root : mountRoots) {
    // A later job for the same root replaces the name.
    downloadedFrom_[root] = name;
    awaitingEject_.insert(root);
  }
}

std::vector<std::string> EjectPlanner::jobEnded(bool ejectWhenDone) {
  // The guard keeps an unmatched end from driving the count below zero, which would hide the next
  // job from jobsActive.
  if (activeJobs_ > 0) --activeJobs_;
  if (activeJobs_ > 0) return {};
  std::set<std::string> due;
  // Emptied even when nothing is to be ejected, so these recorders do not turn up after a later
  // job that does ask for it. With two jobs running, the first end returns above and both jobs'
  // roots wait for the second.
  due.swap(awaitingEject_);
  if (!ejectWhenDone) return {};
  return {due.begin(), due.end()};
}

std::optional<EjectOutcome> EjectPlanner::refusal(const std::string& mountRoot) const {
  // Tested first, so an unknown root is refused as no recorder even while a job runs.
  if (!downloadedFrom(mountRoot)) return EjectOutcome::kNotARecorder;
  if (jobsActive()) return EjectOutcome::kJobActive;
  return std::nullopt;
}

std::string EjectPlanner::nameOf(const std::string& mountRoot) const {
  const auto found = downloadedFrom_.find(mountRoot);
  return found != downloadedFrom_.end() ? found->second : std::string();
}

void EjectPlanner::forget(const std::string& mountRoot) {
  downloadedFrom_.erase(mountRoot);
  awaitingEject_.erase(mountRoot);
}

std::string mountRootOf(const std::string& path) {
  std::error_code error;
  // Resolves symbolic links first; otherwise the climb would follow the folders of the link
  // instead of those of its target.
  std::filesystem::path here = std::filesystem::canonical(path, error);
  if (error) return path;
  struct stat status {};
  if (::stat(here.c_str(), &status) != 0) return path;
  // Ends at "/", which has no relative part and is its own parent.
  while (here.has_relative_path()) {
    const std::filesystem::path parent = here.parent_path();
    struct stat above {};
    // A different device number means the parent is on another file system. For
    // /media/rec/DSS_FLDA on a disk mounted at /media/rec, the climb reaches /media/rec and stops
    // because /media differs.
    if (::stat(parent.c_str(), &above) != 0 || above.st_dev != status.st_dev) break;
    here = parent;
  }
  return here.string();
}

}  // namespace lunvik
