#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lunvik {

// The recorder a job's root folder belongs to, as the shell that started the job knows it.
struct RecorderIdentity {
  std::string root;       // the folder the job was given; the dictations' paths are below it
  std::string kind;       // "docked", "smart", "folder" (a folder named on the command line)
  std::string name;       // as the recorder or its USB device names itself; may be empty
  std::string usbSerial;  // empty where the device registry cannot read one
  std::string mountPath;  // where its storage was mounted
};

// What happened to one file a job decided on.
enum class HistoryOutcome { Copied, Renamed, Duplicate, Skipped, Failed };

// One file a job decided on: one row of the download history.
struct HistoryRecord {
  std::int64_t id = 0;      // given by the store; 0 before
  std::int64_t atUnix = 0;  // when the job decided, seconds since 1970 (UTC)
  RecorderIdentity recorder;
  std::string dictationPath;  // below the recorder's root, as "DSS_FLDA/A.DSS"
  std::int64_t size = 0;
  std::int64_t modifiedNs = 0;  // the original's modification time, nanoseconds since 1970
  // What its header says.
  std::string headerKind;  // "DSS", "DS2", "MP3", "WAV"
  bool norvane = false;
  std::int32_t licenseId = 0;
  bool eol = false;
  std::array<std::string, 5> keywords{};
  HistoryOutcome outcome = HistoryOutcome::Failed;
  std::string cause;     // of a failure, in the words the user was shown; empty otherwise
  std::string copyPath;  // where the copy went, or the copy found already there; empty when neither
  bool originalDeleted = false;
  std::optional<std::string> copyHash;
};

// A copy an earlier job made of a dictation.
struct PreviousDownload {
  std::int64_t atUnix = 0;
  std::string copyPath;
};

// The download history as the engine sees it. Both operations may be called from several copy threads at once and
// never fail to the caller: a history that cannot be read or written is told to the user by its owner, and the
// download goes on without it.
class IDownloadHistory {
 public:
  virtual ~IDownloadHistory() = default;
  // The latest row of a dictation with this recorder, path below the root, size and modification time that was
  // copied (under its own or a numbered name); none when there is none or the history cannot be read.
  virtual std::optional<PreviousDownload> previousDownload(const RecorderIdentity& recorder,
                                                           const std::string& dictationPath, std::int64_t size,
                                                           std::int64_t modifiedNs) = 0;
  // Adds the rows in one transaction.
  virtual void record(const std::vector<HistoryRecord>& rows) = 0;
};

// The outcome's word in the history and in the command line's output.
const char* historyOutcomeName(HistoryOutcome outcome);
std::optional<HistoryOutcome> historyOutcomeFromName(const std::string& name);

}  // namespace lunvik
