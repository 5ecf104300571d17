#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

#include "download/FileOutcome.h"
#include "download/JobResult.h"

namespace lunvik {

// Why one file failed, for a shell that tells the cause.
struct FileFailure {
  // MarkEOL: the copy could not be marked finished; RemoveOriginal and RemoveSideFile: the copy was made and is
  // complete, only the recorder keeps what it should have given up. Verify: the copy, read back before its
  // original was to go, differed from the recording (no code) or could not be read (its code); the original stays.
  enum class Step { Copy, MarkEOL, MakeDurable, RemoveOriginal, RemoveSideFile, Verify };
  std::string path;  // of the original, or of its side file for RemoveSideFile
  Step step = Step::Copy;
  // The system's error; empty when there was none, as for an original that changed after it was copied.
  std::error_code code;
  // Whether the error came from the recorder rather than from the download folder.
  bool onRecorder = false;
  // Whether the download folder, though writable, refused the file's name.
  bool nameRefused = false;
  // Whether the download folder is on a network share (its client's I/O errors mean an unreachable server).
  bool onNetworkFolder = false;
  // The cause in the user's words, localized; empty when there is none to tell.
  std::string cause{};
};

// What a dry run found for one file: the outcome a real run would have, and where the file would go or is
// already.
struct FilePlan {
  std::string source;
  FileOutcome outcome = FileOutcome::Copied;
  std::string destination;  // empty for a skipped file
  bool deleteOriginal = false;
  // For a dictation the history knows as copied before: when, in seconds since 1970; destination is that copy.
  std::optional<std::int64_t> downloadedAtUnix{};
};

// Listener of the download manager; every operation is called on the main thread.
class IDownloadListener {
 public:
  virtual ~IDownloadListener() = default;
  // Once per job; result is null when there is no record. The record is valid only during the call.
  virtual void onJobFinished(const JobResult* result) = 0;
  // Once for each failure of a job that is no file's (a folder that cannot be read, a download folder missing),
  // with the complete localized message.
  virtual void onMessage(const std::string& message) = 0;
  // Once per file of a dry run that did not fail, in file order.
  virtual void onFilePlanned(const FilePlan& plan) { static_cast<void>(plan); }
  // Once per failed file, with its cause; by default the message alone is passed on. The message names the file by
  // its path below the recorder's root, so that files of one name in two folders differ.
  virtual void onFileFailed(const std::string& message, const FileFailure& failure) {
    static_cast<void>(failure);
    onMessage(message);
  }
};

}  // namespace lunvik
