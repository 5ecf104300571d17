/*
 * Carries out one download from the command line and gives its exit status. exec checks the
 * sources and the download folder, settles whether originals may be deleted, then starts a
 * DownloadManager and runs the event loop. The manager reports back through the on... methods:
 * messages, failures and plans are printed as they come, and onJobFinished keeps the result and
 * ends the loop. exec then completes that result and hands it to report. error_ holds the first
 * problem met, and later ones do not replace it.
 */
#include "cli/DownloadRun.h"

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "cli/RunResult.h"
#include "common/ILocalizer.h"
#include "common/ISettings.h"
#include "common/Log.h"
#include "common/OutsideText.h"
#include "common/SettingsKeys.h"
#include "device/DeviceBackend.h"
#include "device/RecorderDescription.h"
#include "device/WriteProtection.h"
#include "download/DownloadManager.h"
#include "download/FailureCause.h"
#include "download/SpeechFileDownloader.h"

namespace lunvik {

namespace {
// The sources on a write-protected recorder, by the rule the agent applies to a docked one. A mount table that
// cannot be read names none: deletion then fails file by file, as it would anyway.
std::vector<std::string> writeProtectedSources(const std::vector<std::string>& sources) {
  // Returns the sources under the names the user gave, as they go into a message.
  const DeviceBackend device = createDeviceInspection();
  const MountTableRead table = device.mountTable->read();
  std::vector<std::string> found;
  if (table.error) return found;
  for (const std::string& source : sources) {
    std::error_code error;
    // Links are resolved first, since the mount table knows real paths only: a link in the home
    // folder that leads to a recorder would otherwise be looked up on the wrong mount. A source
    // that cannot be resolved is passed over.
    const std::filesystem::path real = std::filesystem::canonical(source, error);
    if (error) continue;
    const MountEntry* entry = mountHolding(table.entries, real.string());
    if (entry != nullptr && isWriteProtected(*entry, *device.registry)) found.push_back(source);
  }
  return found;
}
// Each source as the history names its recorder.
std::vector<RecorderIdentity> describeSources(const std::vector<std::string>& sources) {
  const DeviceBackend device = createDeviceInspection();
  const MountTableRead table = device.mountTable->read();
  // Gets one entry for each source, in the same order and with no gaps.
  std::vector<RecorderIdentity> recorders;
  for (const std::string& source : sources) {
    recorders.push_back(describeRecorder(source, "folder", table.entries, *device.registry));
  }
  return recorders;
}

std::string dateText(std::int64_t unix) {
  const std::time_t time = static_cast<std::time_t>(unix);
  std::tm parts{};
  // Fails only for a time whose year does not fit the calendar fields.
  if (::localtime_r(&time, &parts) == nullptr) return "?";
  char text[32];
  return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts));
}
}  // namespace

DownloadRun::DownloadRun(const CliOptions& options, const ISettings& settings, const ILocalizer& localizer,
                         Output output)
    : options_(options),
      settings_(settings),
      localizer_(localizer),
      output_(output),
      bar_(output.err, output.progress, output.width) {}

int DownloadRun::exec() {
  const std::int32_t mode = settings_.intValue(settings::kAutomaticDownloadMode);
  std::optional<DownloadOptions> job = jobOptions(options_, settings_);
  if (!job) {
    tell("CLI_UNKNOWN_DOWNLOAD_MODE_@d", {std::to_string(mode)});
    // Early exits go through report as well, so a run with --json still prints its JSON, here
    // without a result.
    report("unknown download mode");
    return 2;
  }

  // The engine passes over a missing source in silence, as it must for a recorder; here a mistyped path is told,
  // once, and counted as a folder that could not be read.
  std::vector<std::string> sources;
  // Kept apart because the engine never sees these sources; the count is added to its result after
  // the run.
  std::int64_t missingSources = 0;
  for (const std::string& source : options_.sources) {
    std::error_code error;
    const auto status = std::filesystem::status(source, error);
    if (std::filesystem::is_directory(status)) {
      sources.push_back(source);
      continue;
    }
    ++missingSources;
    const bool exists = std::filesystem::exists(status);
    tell(exists ? "CLI_SOURCE_NOT_A_FOLDER_@" : "CLI_SOURCE_MISSING_@", {source});
    // Only the first problem is kept for the report, though each one is told. The run goes on with
    // the folders that remain.
    if (error_.empty()) error_ = exists ? "source not a folder" : "source missing";
  }

  const std::string& destination = job->destination;
  // An empty text means the folder can be used. Otherwise checkDestination has already told the
  // user, and nothing has been started yet.
  if (const std::string_view problem = checkDestination(destination); !problem.empty()) {
    report(problem);
    return 1;
  }

  const std::string& keyword = job->keyword1;
  // A keyword run that matches nothing looks like a broken one unless the user sees what it matched against.
  if (job->mode == DownloadMode::Keyword1Match && !options_.keyword) {
    tell(settings_.contains(settings::kKeyword1Match) ? "CLI_MATCHING_STORED_KEYWORD_@"
                                                      : "CLI_MATCHING_DEFAULT_KEYWORD_@",
         {keyword});
  }
  // One job takes one deletion choice for all its sources: a single write-protected one keeps every original.
  bool deleteOriginals = options_.deleteOriginals;
  if (deleteOriginals) {
    // The mount table is read only when deletion was asked for, as nothing else in the run depends
    // on write protection.
    const std::vector<std::string> protectedSources = writeProtectedSources(sources);
    if (!protectedSources.empty()) {
      deleteOriginals = false;
      const std::string names = fmt::format("{}", fmt::join(protectedSources, ", "));
      LOG_WARN("lunvik-download: write-protected: {}: no files are deleted in this run", names);
      tell("CLI_WRITE_PROTECTED_NO_DELETION_@", {names});
    }
  }
  LOG_INFO("lunvik-download: mode {}, download folder {}, delete {}, sources {}", mode, destination,
           deleteOriginals ? "ON" : "OFF", options_.sources);
  if (options_.dryRun) LOG_INFO("lunvik-download: dry run, nothing is written");

  // Set before the start because onFilePlanned needs it to explain why a file is skipped.
  mode_ = job->mode;
  // Replaces what the settings gave, so that the write protection found above takes effect.
  job->deleteOriginals = deleteOriginals;
  DownloadManager manager(*this, loop_, localizer_, output_.progress ? &bar_ : nullptr);
  // The recorders are described only for the history, and both calls come before the start so that
  // the job has them from its first file.
  if (history_ != nullptr) {
    manager.setHistory(history_);
    manager.setRecorders(describeSources(sources));
  }
  manager.start(sources, *job);
  // Blocks until onJobFinished calls quit.
  loop_.run();
  // The bar is ended before the summary is printed, so that the two do not share a line.
  bar_.finish();

  // Stays empty when the job ended without a result; the exit status is then worked out from a
  // null pointer.
  if (result_) {
    // Must come before report and the exit status, which both read this count. With two mistyped
    // sources and one folder the engine could not read, it becomes 3.
    result_->unreadableCount += missingSources;
    if (result_->unreadableCount > 0 && error_.empty()) error_ = "source unreadable";
    if (result_->recorderFlushError != 0 && error_.empty()) error_ = "recorder not flushed";
  }
  report(error_);
  return run_result::exitStatus(result_ ? &*result_ : nullptr);
}

// Tells the user what is wrong in their language and returns a fixed English text for the report.
// The view stays valid because it refers to string literals.
std::string_view DownloadRun::checkDestination(const std::string& destination) {
  constexpr std::string_view kMissing = "download folder missing";
  if (destination.empty()) {
    tell("CLI_NO_DOWNLOAD_FOLDER", {});
    return kMissing;
  }
  std::error_code error;
  const auto status = std::filesystem::status(destination, error);
  if (std::filesystem::is_directory(status)) return {};
  // Asked before the test for existence, since a folder that cannot be reached would otherwise be
  // told as missing.
  if (FailureCause::isDownloadFolderUnreachable(destination, error)) {
    LOG_ERROR("Download folder unreachable: {}: {}", destination, error.message());
    tell("CLI_DOWNLOAD_FOLDER_UNREACHABLE_@", {destination});
    return "download folder unreachable";
  }
  const bool exists = std::filesystem::exists(status);
  LOG_ERROR("Destination Folder does not exists: {}", destination);
  tell(exists ? "CLI_DOWNLOAD_FOLDER_NOT_A_FOLDER_@" : "CLI_DOWNLOAD_FOLDER_MISSING_@", {destination});
  // A path that is no folder and one that does not exist share this text; only the message and its
  // key differ.
  return kMissing;
}

// With --json the summary for people moves to the error stream, leaving standard output to the
// JSON. The error text appears only in the JSON; without it the summary stands alone.
void DownloadRun::report(std::string_view error) {
  const JobResult* result = result_ ? &*result_ : nullptr;
  const std::string summary = run_result::summary(localizer_, result);
  if (options_.json) {
    std::fprintf(output_.err, "%s\n", summary.c_str());
    std::fprintf(output_.out, "%s\n", run_result::json(result, error).c_str());
  } else {
    std::fprintf(output_.out, "%s\n", summary.c_str());
  }
  // Also pushes out plan lines still waiting in the output buffer.
  std::fflush(output_.err);
  std::fflush(output_.out);
}

void DownloadRun::onJobFinished(const JobResult* result) {
  // Only the first call counts; a later one can neither replace the result nor quit the loop
  // again.
  if (finished_) return;
  finished_ = true;
  // Copied, so that exec can change it and use it after this call without relying on the caller's
  // object.
  if (result != nullptr) result_ = *result;
  loop_.quit();
}

void DownloadRun::onMessage(const std::string& message) { bar_.printLine(message); }

void DownloadRun::onFileFailed(const std::string& message, const FileFailure& failure) {
  bar_.printLine(describeFailure(localizer_, message, failure));
}

void DownloadRun::onFilePlanned(const FilePlan& plan) {
  // The plan contains file names from the recorder, so it is made fit for a terminal before either
  // way of printing.
  const std::string line = forTerminal(describePlan(localizer_, plan, mode_));
  // Standard output holds the JSON alone.
  if (options_.json) {
    bar_.printLine(line);
  } else {
    std::fprintf(output_.out, "%s\n", line.c_str());
  }
}

// Picks the text for what a dry run would do with one file. Copies and renamed copies have a
// second text for when the original would be deleted as well.
std::string DownloadRun::describePlan(const ILocalizer& localizer, const FilePlan& plan, DownloadMode mode) {
  const char* key = nullptr;
  switch (plan.outcome) {
    case FileOutcome::Copied:
      key = plan.deleteOriginal ? "PLAN_COPY_AND_DELETE_@_@" : "PLAN_COPY_@_@";
      break;
    case FileOutcome::Renamed:
      key = plan.deleteOriginal ? "PLAN_COPY_RENAMED_AND_DELETE_@_@" : "PLAN_COPY_RENAMED_@_@";
      break;
    case FileOutcome::Duplicate:
      // A time is present when the file is known from an earlier download. That text takes three
      // values, so it is filled here and not by the shared return below.
      if (plan.downloadedAtUnix) {
        return fillPlaceholders(localizer.text(plan.deleteOriginal ? "PLAN_ALREADY_DOWNLOADED_AND_DELETE_@_@_@"
                                                                   : "PLAN_ALREADY_DOWNLOADED_@_@_@"),
                                {plan.source, dateText(*plan.downloadedAtUnix), plan.destination});
      }
      key = "PLAN_ALREADY_THERE_@_@";
      break;
    default:
      // The outcome does not say why a file is skipped, so the reason is taken from the mode: in a
      // keyword run it did not match, in other modes it is not finished.
      key = mode == DownloadMode::Keyword1Match ? "PLAN_SKIP_KEYWORD_MISMATCH_@" : "PLAN_SKIP_NOT_FINISHED_@";
      break;
  }
  return fillPlaceholders(localizer.text(key), {plan.source, plan.destination});
}

std::string DownloadRun::describeFailure(const ILocalizer& localizer, const std::string& message,
                                         const FileFailure& failure) {
  // Without a cause the message stands alone, which avoids a text with an empty ending.
  return failure.cause.empty()
             ? message
             : fillPlaceholders(localizer.text("DOWNLOAD_FAILURE_WITH_CAUSE_@_@"), {message, failure.cause});
}

void DownloadRun::warn(const std::string& text) { bar_.printLine("lunvik-download: " + forTerminal(text)); }

// The values are only viewed, not stored, so a caller may pass a temporary such as
// std::to_string(mode), which lives until the call ends.
void DownloadRun::tell(const char* key, std::initializer_list<std::string_view> values) {
  bar_.printLine("lunvik-download: " + fillPlaceholders(localizer_.text(key), values));
}

}  // namespace lunvik
