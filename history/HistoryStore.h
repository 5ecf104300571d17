#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/IDownloadHistory.h"

namespace lunvik {

class ILocalizer;

// Why the history cannot be used, and what was done about its file.
struct HistoryProblem {
  enum class Kind {
    Corrupt,       // not a database, or a damaged one: moved aside, a new one started
    NewerSchema,   // written by a newer Lunvik: left alone
    Locked,        // held by another program for longer than the busy timeout: left alone
    Unwritable,    // its folder or file cannot be written (read-only): left alone
    Full,          // the disk it is on is full: left alone
    SymbolicLink,  // a symbolic link stands at its path (or at one of its side files): left alone, not followed
    Failed,        // any other error of the database: left alone
  };
  Kind kind = Kind::Failed;
  std::string path;
  std::string movedTo;  // for Corrupt: where the damaged file now is; empty when it could not be moved
  std::string detail;   // the database's own words
};

// The problem in the user's words, for the warning each shell shows.
std::string historyProblemText(const HistoryProblem& problem, const ILocalizer& localizer);

// Which rows a query returns and in which order.
struct HistoryQuery {
  enum class Column { When, Recorder, Dictation, Keyword1, Size, Outcome, CopyPath };
  std::optional<std::int64_t> sinceUnix;  // at or after
  std::optional<std::int64_t> untilUnix;  // before
  // Rows whose recorder name, dictation path, keywords, copy path or cause hold this text (any case); empty: all.
  std::string text;
  std::optional<HistoryOutcome> outcome;
  Column sortBy = Column::When;
  bool descending = true;  // newest first
  // Only the rows that come after this one in the order asked for (after its value in the sort column, then its
  // id): the page after one that ended with it. Unlike an offset, rows written in between neither come twice nor
  // push others out of the pages.
  std::optional<HistoryRecord> after;
  std::int64_t offset = 0;
  std::int64_t limit = -1;  // none
};

struct HistoryOptions {
  std::string path;  // the database file
  int busyTimeoutMs = 5000;
  // Rows older than this many days are removed when the store opens; 0 or less keeps every row.
  int retentionDays = 365;
  // Reads the whole file for damage as it opens (a fraction of a second for a year of an office's downloads), as
  // a long-running program can afford once; otherwise only the header and the size are checked, and damage met
  // later ends the store's use for that run.
  bool checkWholeFile = true;
  // Told once for each problem the store meets, on the thread that met it, after its log line.
  std::function<void(const HistoryProblem&)> onProblem;
  // Now, in seconds since 1970; empty: the system's clock.
  std::function<std::int64_t()> now;
};

// The download history in an SQLite database: one row for each file a job decided on. Opened once by each program;
// the agent and lunvik-download may write to it at the same time (WAL, a busy timeout, one transaction a batch).
// Never throws and never stops a download: a file that cannot be used is told through onProblem and then left
// alone (or, when damaged, moved aside and started anew), and the store does nothing until it is opened again.
// Safe to use from several threads.
class HistoryStore final : public IDownloadHistory {
 public:
  static constexpr int kSchemaVersion = 2;

  explicit HistoryStore(HistoryOptions options);
  ~HistoryStore() override;
  HistoryStore(const HistoryStore&) = delete;
  HistoryStore& operator=(const HistoryStore&) = delete;

  // Whether the database is open and in use.
  bool available() const;
  // Tries again to open a store that is not available (the agent does so before each job); a problem told
  // already is logged, not told again.
  void reopen();
  // The problem met last; none while none was met.
  std::optional<HistoryProblem> problem() const;
  const std::string& path() const { return options_.path; }

  std::optional<PreviousDownload> previousDownload(const RecorderIdentity& recorder, const std::string& dictationPath,
                                                   std::int64_t size, std::int64_t modifiedNs) override;
  void record(const std::vector<HistoryRecord>& rows) override;

  // The rows the query selects; empty when the store is not available.
  std::vector<HistoryRecord> query(const HistoryQuery& query);
  // How many rows the query selects, offset and limit aside (after counts: the rows still to come).
  std::int64_t count(const HistoryQuery& query);

  // What makes two rows the same recorder's: its USB serial where known, else its name, else its mount path.
  static std::string recorderKey(const RecorderIdentity& recorder);

 private:
  class Connection;

  // With mutex_ held.
  void open();
  void openOnce();
  void fail(HistoryProblem problem);
  // Ends the store's use after a database error; with mutex_ held.
  void failOn(int code, int systemErrno, const std::string& detail);
  std::int64_t nowUnix() const;
  // Calls onProblem, without mutex_ held, so that it may use the store.
  void tell(const std::vector<HistoryProblem>& problems) const;

  const HistoryOptions options_;
  mutable std::mutex mutex_;
  std::unique_ptr<Connection> db_;
  std::optional<HistoryProblem> problem_;
  std::optional<HistoryProblem::Kind> toldKind_;
  std::vector<HistoryProblem> untold_;
  // While opening: a lock met is not yet a problem, the opening is tried again.
  bool retryLocked_ = false;
  bool lockedAgain_ = false;
};

}  // namespace lunvik
