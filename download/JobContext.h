#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/IDownloadHistory.h"
#include "download/DestinationChecks.h"
#include "download/DownloadOptions.h"
#include "download/FileOutcome.h"
#include "download/JobChannel.h"
#include "download/JobHistory.h"
#include "files/CopyDigest.h"
#include "files/FileCopier.h"
#include "files/WorkerThreads.h"

namespace lunvik {

class ILocalizer;
class SourceFolder;

// What one job is asked to do; built by the start operation and only read on the job's copy thread.
struct JobDescription {
  std::vector<std::string> rootFolders;
  DownloadOptions options;
  // What the shell knows of the recorders whose folders the job is given.
  std::vector<RecorderIdentity> recorders{};
  // How many stops had been asked for when the job started: a later one ends it.
  std::uint64_t stopsBefore = 0;
};

// The files of a job by outcome of the downloader.
struct JobCounts {
  void add(FileOutcome outcome) { ++byOutcome[static_cast<std::size_t>(outcome)]; }
  std::int64_t operator[](FileOutcome outcome) const { return byOutcome[static_cast<std::size_t>(outcome)]; }
  std::array<std::int64_t, 5> byOutcome{};
};

// What the parts of one running job share, on its copy thread.
struct JobContext {
  JobContext(const JobDescription& description, JobChannel& channel, const ILocalizer& localizer,
             IDownloadHistory* history, const DestinationDisk& destination)
      : job(description),
        channel(channel),
        localizer(localizer),
        disk(destination),
        network(NetworkFolder::of(description.options.destination)),
        history(description.options.dryRun ? nullptr : history, description.recorders),
        lookup(description.options.dryRun && description.options.downloadOnce ? history : nullptr,
               description.recorders) {}
  JobContext(const JobContext&) = delete;
  JobContext& operator=(const JobContext&) = delete;

  // What the history knows: a dry run writes no history, but reads it to tell what it would do.
  JobHistory& known() { return job.options.dryRun ? lookup : history; }
  // Whether each copy is read back before its original goes.
  bool verifying() const { return job.options.deleteOriginals && job.options.verifyCopies && !job.options.dryRun; }

  const JobDescription& job;
  JobChannel& channel;
  const ILocalizer& localizer;
  DestinationDisk disk;
  NetworkFolder network;
  // The job's folders whose entries are flushed already.
  FileCopier::DurableFolders durable;
  JobHistory history;
  JobHistory lookup;
  JobCounts counts{};
  // What the last copy was made of, when verifying.
  CopyDigest digest;
  // The recorder's folders that the job removed files from: flushed before it tells its finish.
  std::vector<const SourceFolder*> removedIn;
  // Closes the originals let go of, off the job's thread; none: closed at once.
  WorkerThreads* release = nullptr;
};

}  // namespace lunvik
