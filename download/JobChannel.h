#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/PlatformError.h"
#include "download/IDownloadListener.h"
#include "files/FileCopier.h"

namespace lunvik {

// Ends a job whose manager is ending, unwinding its thread without handing anything more to the main thread.
struct JobStopped {};

// How the parts of a running job reach its manager, on the job's copy thread: what they tell is handed to the
// listener on the main thread, and each call returns once it has been taken; once the manager is ending, each
// throws JobStopped.
class JobChannel {
 public:
  virtual ~JobChannel() = default;
  virtual void tellMessage(const std::string& message) = 0;
  virtual void tellFailure(const std::string& message, const FileFailure& failure) = 0;
  virtual void tellPlan(const FilePlan& plan) = 0;
  // Progress goes to its observer directly, on this thread; nothing when there is none.
  virtual bool watchesProgress() const = 0;
  virtual void tellTotals(std::int64_t filesTotal, std::int64_t bytesTotal) = 0;
  virtual void tellProgress(std::int64_t filesDone, std::int64_t filesFound, std::int64_t bytesCopied,
                            const std::string& currentFile) = 0;
  // Whether the manager is ending: the job then stops before its next file.
  virtual bool ending() const = 0;
  // Whether a stop was asked for since the job started, which had seen stopsBefore of them.
  virtual bool stopAsked(std::uint64_t stopsBefore) const = 0;
  // See DownloadManager::makeDurable.
  virtual std::optional<PlatformError> makeDurable(const std::string& copyPath, const std::string& destinationRoot,
                                                   FileCopier::DurableFolders& durable) = 0;
};

}  // namespace lunvik
