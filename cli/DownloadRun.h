#pragma once

#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "cli/CliOptions.h"
#include "cli/LoopMainThread.h"
#include "cli/ProgressBar.h"
#include "common/IDownloadHistory.h"
#include "download/DownloadOptions.h"
#include "download/IDownloadListener.h"

namespace lunvik {

class ILocalizer;
class ISettings;

// One download job started from the command line the way a recorder event starts it (mode, keyword and download
// folder from the settings), with its errors, progress and result told on the terminal.
class DownloadRun final : public IDownloadListener {
 public:
  struct Output {
    std::FILE* out = stdout;
    std::FILE* err = stderr;
    bool progress = false;
    std::size_t width = 80;
  };

  // settings: the overlay of this run over the user's store.
  DownloadRun(const CliOptions& options, const ISettings& settings, const ILocalizer& localizer, Output output);

  // Runs the job to its finish on this thread's loop; returns the exit status.
  int exec();
  // The history the job writes to and, with --once, reads; it must outlive the run.
  void setHistory(IDownloadHistory* history) { history_ = history; }
  // One line on standard error, from any thread, without tearing the progress bar.
  void warn(const std::string& text);

  void onJobFinished(const JobResult* result) override;
  void onMessage(const std::string& message) override;
  void onFileFailed(const std::string& message, const FileFailure& failure) override;
  void onFilePlanned(const FilePlan& plan) override;

  // The engine's message for a failed file, followed by its cause.
  static std::string describeFailure(const ILocalizer& localizer, const std::string& message,
                                     const FileFailure& failure);
  // What a real run would do with the file, in the mode given.
  static std::string describePlan(const ILocalizer& localizer, const FilePlan& plan, DownloadMode mode);

 private:
  // Tells a download folder that is not there, is not a folder or is on a network share that cannot be reached;
  // empty when the folder can take the run, else the reason for the JSON result.
  std::string_view checkDestination(const std::string& destination);
  // One line of the localized text on standard error, after the program's name.
  void tell(const char* key, std::initializer_list<std::string_view> values);
  // The summary, and the JSON with the reason the run failed as a whole, if any.
  void report(std::string_view error);

  const CliOptions& options_;
  const ISettings& settings_;
  const ILocalizer& localizer_;
  Output output_;
  LoopMainThread loop_;
  ProgressBar bar_;
  bool finished_ = false;
  std::optional<JobResult> result_;
  std::string error_;
  DownloadMode mode_ = DownloadMode::AllFiles;
  IDownloadHistory* history_ = nullptr;
};

}  // namespace lunvik
