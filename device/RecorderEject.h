#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace lunvik {

// How an eject ended. Only kEjected and kUnmounted leave the recorder safe to unplug; every other outcome leaves
// the disk mounted as it was.
enum class EjectOutcome {
  kEjected,        // unmounted and powered off
  kUnmounted,      // unmounted; its drive cannot be powered off from here
  kUnknownMount,   // the disk service knows no file system mounted there
  kNoService,      // no disk service answers
  kBusy,           // a program (a file manager window) has files or folders open on it
  kNotAuthorised,  // the system does not let this user eject it
  kJobActive,      // a download from it runs or is queued
  kNotARecorder,   // not a recorder the program downloaded from
  kFailed,         // any other refusal; its message tells why
};

// Whether the recorder may be unplugged now.
bool safeToUnplug(EjectOutcome outcome);
// The outcome of a refusal named by the disk service's error name.
EjectOutcome outcomeOfRefusal(std::string_view errorName);
// A refusal that means the file system is unmounted already, which an eject takes as done.
bool meansNotMounted(std::string_view errorName);
// The reason for the log, in a few words.
std::string_view describe(EjectOutcome outcome);
// The localizer's key of the text telling the user the outcome: %1 the recorder's name, %2 the service's message
// (used by kFailed only).
std::string_view ejectTextKey(EjectOutcome outcome);

// Which recorders' disks the agent may eject, and when: only those it downloaded from, and never while a download
// runs or waits. Jobs do not say which recorder they were for as they end, so a disk counts as busy until every job
// has ended. Plain bookkeeping; the caller does the ejecting.
class EjectPlanner {
 public:
  // A job was started for the recorders mounted at these roots; name is what the user calls the recorder.
  void jobStarted(const std::vector<std::string>& mountRoots, const std::string& name = {});
  // A job has ended. Returns the recorders to eject now when ejectWhenDone: those downloaded from since the last
  // time, once no job runs any more.
  std::vector<std::string> jobEnded(bool ejectWhenDone);
  // Why the recorder mounted at the root may not be ejected now (kNotARecorder, kJobActive); none when it may.
  std::optional<EjectOutcome> refusal(const std::string& mountRoot) const;
  // The recorder is gone: ejected, or unmounted by someone else.
  void forget(const std::string& mountRoot);
  bool downloadedFrom(const std::string& mountRoot) const { return downloadedFrom_.count(mountRoot) != 0; }
  bool jobsActive() const { return activeJobs_ > 0; }
  // The name the recorder at the root was downloaded under; empty when it was not.
  std::string nameOf(const std::string& mountRoot) const;

 private:
  int activeJobs_ = 0;
  std::map<std::string, std::string> downloadedFrom_;
  // Downloaded from since the last automatic eject.
  std::set<std::string> awaitingEject_;
};

// The root of the file system the path is on: the path itself or the last folder above it on the same device; the
// path unchanged when it cannot be looked at.
std::string mountRootOf(const std::string& path);

}  // namespace lunvik
