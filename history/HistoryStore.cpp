/*
 * Keeps a log of downloads in an SQLite database and lets the program go on when that database
 * cannot be used. The constructor and reopen bring the file to the current schema and set db_;
 * record, query, count and previousDownload work under mutex_ and return empty-handed while db_ is
 * null. A database error goes to failOn, which closes the connection and queues the problem in
 * untold_. The public call hands that queue to onProblem after releasing the lock.
 */
#include "history/HistoryStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <utility>

#include <fmt/format.h>

#include "common/ILocalizer.h"
#include "common/Log.h"
#include "history/HistoryLocation.h"

namespace lunvik {

namespace {

using Kind = HistoryProblem::Kind;

// Each step brings the schema from its index to the next version; a new version appends one and never changes
// an old one.
constexpr const char* kMigrations[] = {
    R"sql(
CREATE TABLE downloads (
  id INTEGER PRIMARY KEY,
  at INTEGER NOT NULL,
  recorder_kind TEXT NOT NULL,
  recorder_name TEXT NOT NULL,
  recorder_serial TEXT NOT NULL,
  recorder_mount TEXT NOT NULL,
  recorder_key TEXT NOT NULL,
  dictation_path TEXT NOT NULL,
  size INTEGER NOT NULL,
  modified_ns INTEGER NOT NULL,
  header_kind TEXT NOT NULL,
  norvane INTEGER NOT NULL,
  license_id INTEGER NOT NULL,
  eol INTEGER NOT NULL,
  keyword1 TEXT NOT NULL,
  keyword2 TEXT NOT NULL,
  keyword3 TEXT NOT NULL,
  keyword4 TEXT NOT NULL,
  keyword5 TEXT NOT NULL,
  outcome TEXT NOT NULL CHECK (outcome IN ('copied', 'renamed', 'duplicate', 'skipped', 'failed')),
  cause TEXT NOT NULL,
  copy_path TEXT NOT NULL,
  original_deleted INTEGER NOT NULL,
  copy_hash TEXT
);
CREATE INDEX downloads_at ON downloads (at);
CREATE INDEX downloads_copied ON downloads (recorder_key, dictation_path, size, modified_ns)
  WHERE outcome IN ('copied', 'renamed');
)sql",
    // The History window reads a page at a time in the order of any column. The outcome has no index: the few
    // words it takes would turn the tray's query of the last copies into a sort of every copied row.
    R"sql(
CREATE INDEX downloads_recorder ON downloads (recorder_name);
CREATE INDEX downloads_dictation ON downloads (dictation_path);
CREATE INDEX downloads_keyword1 ON downloads (keyword1);
CREATE INDEX downloads_size ON downloads (size);
CREATE INDEX downloads_copy ON downloads (copy_path);
)sql",
};
// The migration loop indexes this array with any version below kSchemaVersion, so a mismatch would
// read past its end or leave a step out.
static_assert(std::size(kMigrations) == HistoryStore::kSchemaVersion);

// query reads these by position, from id at 0 to copy_hash at 22, so a column added in the middle
// shifts every index after it. recorder_key is left out, as it is derived from the other recorder
// columns.
constexpr const char* kColumns =
    "id, at, recorder_kind, recorder_name, recorder_serial, recorder_mount, dictation_path, size, modified_ns, "
    "header_kind, norvane, license_id, eol, keyword1, keyword2, keyword3, keyword4, keyword5, outcome, cause, "
    "copy_path, original_deleted, copy_hash";

const char* kindWords(Kind kind) {
  switch (kind) {
    case Kind::Corrupt:
      return "not a database or damaged";
    case Kind::NewerSchema:
      return "written by a newer version";
    case Kind::Locked:
      return "locked by another program";
    case Kind::Unwritable:
      return "cannot be written";
    case Kind::Full:
      return "its disk is full";
    case Kind::SymbolicLink:
      return "a symbolic link stands at its path";
    case Kind::Failed:
      break;
  }
  return "database error";
}

Kind kindOfCode(int code) {
  // This has to come before the mask: the extended code is 1550, and 1550 & 0xff is 14, plain
  // SQLITE_CANTOPEN, which would be taken for Unwritable.
  if (code == SQLITE_CANTOPEN_SYMLINK) return Kind::SymbolicLink;
  // The low byte of an extended result code is its primary code. SQLITE_OK falls to Failed here,
  // so callers test for success themselves.
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return Kind::Corrupt;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Kind::Locked;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return Kind::Unwritable;
    case SQLITE_FULL:
      return Kind::Full;
    default:
      return Kind::Failed;
  }
}

// Failed also stands for an errno that says nothing, zero included; failOn then keeps the kind it
// had from the database code.
Kind kindOfErrno(int value) {
  switch (value) {
    case EACCES:
    case EPERM:
    case EROFS:
      return Kind::Unwritable;
    case ENOSPC:
    case EDQUOT:
      return Kind::Full;
    default:
      return Kind::Failed;
  }
}

// Makes a LIKE pattern that finds the text anywhere, taking its wildcards literally: 50%_a becomes
// %50\%\_a%. It works only together with the ESCAPE '\' that filterOf writes into the clause.
std::string likePattern(const std::string& text) {
  std::string pattern = "%";
  for (const char c : text) {
    if (c == '%' || c == '_' || c == '\\') pattern += '\\';
    pattern += c;
  }
  return pattern + "%";
}

// A column name cannot be bound as a parameter, so it is formatted into the SQL; taking it from
// this fixed list keeps other text out of the statement. The last return covers a value outside
// the enumeration.
const char* sortColumn(HistoryQuery::Column column) {
  switch (column) {
    case HistoryQuery::Column::When:
      return "at";
    case HistoryQuery::Column::Recorder:
      return "recorder_name";
    case HistoryQuery::Column::Dictation:
      return "dictation_path";
    case HistoryQuery::Column::Keyword1:
      return "keyword1";
    case HistoryQuery::Column::Size:
      return "size";
    case HistoryQuery::Column::Outcome:
      return "outcome";
    case HistoryQuery::Column::CopyPath:
      return "copy_path";
  }
  return "at";
}

// Local time as eight digits, a dash and six digits, which sorts by time and has no character that
// is awkward in a file name.
std::string timeStamp(std::int64_t unix) {
  const std::time_t time = static_cast<std::time_t>(unix);
  std::tm local{};
  localtime_r(&time, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

std::string historyProblemText(const HistoryProblem& problem, const ILocalizer& localizer) {
  const char* key = "HISTORY_PROBLEM_FAILED_@";
  switch (problem.kind) {
    case Kind::Corrupt:
      // A damaged file that was moved aside needs a text with two placeholders, the old path and
      // the new one; the other texts take the path alone.
      if (!problem.movedTo.empty()) {
        return fillPlaceholders(localizer.text("HISTORY_PROBLEM_MOVED_ASIDE_@_@"), {problem.path, problem.movedTo});
      }
      key = "HISTORY_PROBLEM_CORRUPT_@";
      break;
    case Kind::NewerSchema:
      key = "HISTORY_PROBLEM_NEWER_@";
      break;
    case Kind::Locked:
      key = "HISTORY_PROBLEM_LOCKED_@";
      break;
    case Kind::Unwritable:
      key = "HISTORY_PROBLEM_UNWRITABLE_@";
      break;
    case Kind::Full:
      key = "HISTORY_PROBLEM_FULL_@";
      break;
    case Kind::SymbolicLink:
      key = "HISTORY_PROBLEM_LINK_@";
      break;
    case Kind::Failed:
      break;
  }
  return fillPlaceholders(localizer.text(key), {problem.path});
}

// One connection and the statements made on it; every step reports the database's result code.
class HistoryStore::Connection {
 public:
  class Statement {
   public:
    // A failed prepare is kept in code_, and bind and step then do nothing, so a caller can chain
    // its calls and look at code() once at the end.
    Statement(sqlite3* db, const std::string& sql) : db_(db) {
      code_ = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &statement_, nullptr);
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int code() const { return code_; }
    Statement& bind(int index, const std::string& text) {
      if (code_ == SQLITE_OK) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes before this returns, so a temporary such as
        // the result of recorderKey may be passed. Indexes of parameters start at 1, those of
        // result columns at 0.
        code_ = sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      }
      return *this;
    }
    Statement& bind(int index, std::int64_t value) {
      if (code_ == SQLITE_OK) code_ = sqlite3_bind_int64(statement_, index, value);
      return *this;
    }
    Statement& bind(int index, const std::optional<std::string>& text) {
      if (text) return bind(index, *text);
      if (code_ == SQLITE_OK) code_ = sqlite3_bind_null(statement_, index);
      return *this;
    }
    // True while a row is there to read; code() tells an error once it is false.
    bool step() {
      // Once a step has failed, its code stays and later steps return false, so an error in the
      // middle of a loop is not lost.
      if (code_ != SQLITE_OK && code_ != SQLITE_ROW) return false;
      const int result = sqlite3_step(statement_);
      // The end of the rows is turned into SQLITE_OK, so after a loop that ran to the end anything
      // else is an error. A caller that stops at its first row still sees SQLITE_ROW.
      code_ = result == SQLITE_DONE ? SQLITE_OK : result;
      return result == SQLITE_ROW;
    }
    // Runs a statement that returns no row, ready to be bound anew.
    int run() {
      while (step()) {
      }
      // The return value of reset is left alone, as it only repeats a failure already held in
      // code_. Clearing the bindings keeps one row's values out of the next.
      sqlite3_reset(statement_);
      sqlite3_clear_bindings(statement_);
      return code_;
    }
    std::int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }
    std::string text(int column) const {
      // The text has to be fetched before its length, because sqlite3_column_bytes counts the
      // bytes of the form last asked for. A null column comes out as an empty string; isNull tells
      // the two apart.
      const auto* bytes = sqlite3_column_text(statement_, column);
      return bytes == nullptr ? std::string()
                              : std::string(reinterpret_cast<const char*>(bytes),
                                            static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
    }
    bool isNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

   private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    int code_ = SQLITE_OK;
  };

  // Never follows a link at the path; code() tells whether it opened.
  explicit Connection(const std::string& path) {
    code_ = sqlite3_open_v2(path.c_str(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX,
                            nullptr);
    if (code_ == SQLITE_OK) sqlite3_extended_result_codes(db_, 1);
  }
  // A failing query closes the connection through fail while its Statement is still alive.
  // sqlite3_close_v2 allows that and frees the handle when the last statement is finalized, where
  // sqlite3_close would refuse. It also takes the handle left by a failed open, and a null one.
  ~Connection() { sqlite3_close_v2(db_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  int code() const { return code_; }
  sqlite3* handle() const { return db_; }
  // There is no handle when SQLite could not allocate one; the text then comes from the code
  // alone.
  std::string message() const { return db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code_); }
  int systemErrno() const { return db_ != nullptr ? sqlite3_system_errno(db_) : 0; }
  int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
  // The first column of the first row as text; the result code in code.
  std::string single(const char* sql, int& code) {
    Statement statement(db_, sql);
    std::string value = statement.step() ? statement.text(0) : std::string();
    code = statement.code();
    // Reading stops at the first row, so SQLITE_ROW means success here. Without any row the value
    // is empty and the code is still SQLITE_OK.
    if (code == SQLITE_ROW) code = SQLITE_OK;
    return value;
  }

 private:
  sqlite3* db_ = nullptr;
  int code_ = SQLITE_OK;
};

HistoryStore::HistoryStore(HistoryOptions options) : options_(std::move(options)) {
  // Problems are swapped out under the lock and told after it is released, so the handler may call
  // the store again without waiting on a lock its own thread holds. The other public calls that
  // can fail do the same.
  std::vector<HistoryProblem> told;
  {
    std::lock_guard lock(mutex_);
    open();
    told.swap(untold_);
  }
  tell(told);
}

HistoryStore::~HistoryStore() = default;

bool HistoryStore::available() const {
  std::lock_guard lock(mutex_);
  return db_ != nullptr;
}

std::optional<HistoryProblem> HistoryStore::problem() const {
  std::lock_guard lock(mutex_);
  return problem_;
}

void HistoryStore::reopen() {
  std::vector<HistoryProblem> told;
  {
    std::lock_guard lock(mutex_);
    // An open database is left as it is; there is work to do only after a failure has dropped db_.
    if (db_) return;
    open();
    told.swap(untold_);
  }
  tell(told);
}

// Seconds since the epoch, the unit of the at column. openOnce calls this under the lock, so a
// clock given in the options must not call back into the store.
std::int64_t HistoryStore::nowUnix() const {
  if (options_.now) return options_.now();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void HistoryStore::tell(const std::vector<HistoryProblem>& problems) const {
  if (!options_.onProblem) return;
  for (const auto& problem : problems) options_.onProblem(problem);
}

// Closes the database, so later calls find db_ null and return at once until reopen succeeds.
// toldKind_ still holds the previous kind while the log level is chosen, which is why it is set
// near the end.
void HistoryStore::fail(HistoryProblem problem) {
  db_.reset();
  if (problem.kind == Kind::Corrupt && !problem.movedTo.empty()) {
    LOG_WARN("Download history {}: {}: moved to {}, starting a new one", kindWords(problem.kind), problem.path,
             problem.movedTo);
  } else if (toldKind_ == problem.kind) {
    LOG_INFO("Download history still unavailable, {}: {}: {}", kindWords(problem.kind), problem.path, problem.detail);
  } else {
    LOG_WARN("Download history {}: {}: {}; downloading without it", kindWords(problem.kind), problem.path,
             problem.detail);
  }
  // A kind that repeats is not queued again: Locked, Locked, Full queues the first and the third.
  // Corrupt is queued each time, since each may concern another file moved aside.
  if (toldKind_ != problem.kind || problem.kind == Kind::Corrupt) untold_.push_back(problem);
  toldKind_ = problem.kind;
  // This moves the problem away, so it has to stay after the uses above.
  problem_ = std::move(problem);
}

// Turns a result code into a problem and closes the store, except while open() is still retrying.
// The callers read the errno and the message beforehand, because the connection they come from may
// be gone once fail has run.
void HistoryStore::failOn(int code, int systemErrno, const std::string& detail) {
  Kind kind = kindOfCode(code);
  // The database tells a full disk or a read-only folder met while it maps its side files as an I/O error.
  if (kind == Kind::Failed || kind == Kind::Unwritable) {
    // The errno decides only where it is more exact: an I/O error with ENOSPC becomes Full, while
    // one with EIO stays Failed.
    const Kind system = kindOfErrno(systemErrno);
    if (system != Kind::Failed) kind = system;
  }
  // While open() has time left, a lock is neither logged nor queued; the flag asks for another
  // attempt instead.
  if (kind == Kind::Locked && retryLocked_) {
    db_.reset();
    lockedAgain_ = true;
    return;
  }
  fail(HistoryProblem{kind, options_.path, {}, detail});
}

void HistoryStore::open() {
  // Setting up a file another program is setting up too (its journal mode, its shared index) can be refused at
  // once rather than after the busy timeout: it is tried again until the timeout has passed.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(options_.busyTimeoutMs);
  // An attempt begun before the deadline may retry, and the first one begun after it reports the
  // lock for good. With a timeout of 0 the only attempt is already such a last one. SQLite's own
  // busy timeout also runs inside each attempt, so the whole can take longer than
  // options_.busyTimeoutMs.
  for (;;) {
    lockedAgain_ = false;
    retryLocked_ = std::chrono::steady_clock::now() < deadline;
    openOnce();
    retryLocked_ = false;
    if (!lockedAgain_) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Takes the file from its folder to a usable connection in a fixed order: links, damage, schema
// version, journal mode, migration, pruning. db_ is set in the last step alone, so an early return
// leaves the store unavailable and a half-prepared connection is closed with its local owner.
void HistoryStore::openOnce() {
  namespace files = history_files;
  const std::string& path = options_.path;
  if (path.empty()) {
    fail(HistoryProblem{Kind::Failed, path, {}, "no place for it"});
    return;
  }
  if (const int error = files::makeHistoryFolder(path); error != 0) {
    fail(HistoryProblem{kindOfErrno(error), path, {}, std::generic_category().message(error)});
    return;
  }
  // The database writes its side files beside it: a link at any of them would take writes elsewhere.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    if (files::isSymbolicLink(path + suffix)) {
      fail(HistoryProblem{Kind::SymbolicLink, path + suffix, {}, "not followed"});
      return;
    }
  }

  // The second pass opens what stands at the path after a damaged file was moved aside, normally a
  // new, empty database. If that is damaged too, the loop ends with db_ still null.
  for (int attempt = 0; attempt < 2; ++attempt) {
    files::FileId opened;
    // Noted before the connection is made, as opening creates a missing file. The identity later
    // shows whether the path still leads to the file that was found damaged.
    const bool existed = files::fileId(path, opened);
    auto db = std::make_unique<Connection>(path);
    if (db->code() != SQLITE_OK) {
      failOn(db->code(), db->systemErrno(), db->message());
      return;
    }
    sqlite3_busy_timeout(db->handle(), options_.busyTimeoutMs);
    int code = SQLITE_OK;
    // SQLite reads nothing of the file until it is needed, so a file that is no database shows
    // here and not at the open. A new file gives version 0.
    const std::string version = db->single("PRAGMA user_version", code);
    std::string detail;
    // The version lies in the file's header, so reading it says nothing about pages missing
    // further on; the length is therefore compared separately.
    if (code == SQLITE_OK && existed && files::shorterThanItsHeaderSays(path)) {
      code = SQLITE_CORRUPT;
      detail = "shorter than its header says";
    }
    if (code == SQLITE_OK && options_.checkWholeFile) {
      // quick_check answers with the single word ok or with complaints, the first of which becomes
      // the detail. It reads the whole file, hence the option.
      const std::string check = db->single("PRAGMA quick_check", code);
      if (code == SQLITE_OK && check != "ok") {
        code = SQLITE_CORRUPT;
        detail = check;
      }
    }
    if (kindOfCode(code) == Kind::Corrupt) {
      // The message belongs to the connection, so it is taken before the reset; the connection is
      // closed before its file is renamed.
      if (detail.empty()) detail = db->message();
      db.reset();
      HistoryProblem problem{Kind::Corrupt, path, {}, detail};
      // Another of our programs may have moved it already and begun a new one, which is not this one's to move.
      if (existed && files::sameFile(path, opened)) {
        const std::string aside = path + ".corrupt-" + timeStamp(nowUnix());
        // The first name has no number, the next ones end in -2 to -100. A taken name leads to the
        // next number; any other error ends the search, since another name would not help.
        for (int number = 1; number <= 100 && problem.movedTo.empty(); ++number) {
          const std::string target = number == 1 ? aside : fmt::format("{}-{}", aside, number);
          const int error = files::renameNoReplace(path, target);
          if (error == 0) {
            problem.movedTo = target;
            // Its log belongs to it: SQLite finds it beside the moved file under the same suffix.
            files::renameNoReplace(path + "-wal", target + "-wal");
            // The shared-memory file is an index that SQLite rebuilds from the log, so it is not
            // kept. Left here, it would lie beside the new database.
            std::remove((path + "-shm").c_str());
          } else if (error != EEXIST) {
            problem.detail += fmt::format("; cannot be moved aside: {}", std::generic_category().message(error));
            break;
          }
        }
        // A damaged file that could not be moved stays where it is and no new one is begun, so
        // nothing of it is overwritten.
        if (problem.movedTo.empty()) {
          fail(std::move(problem));
          return;
        }
      }
      // Tells of the damage even though the next pass may succeed. fail only drops db_, which is
      // not set yet, so the second pass is not disturbed.
      fail(problem);
      continue;
    }
    if (code != SQLITE_OK) {
      failOn(code, db->systemErrno(), db->message());
      return;
    }
    const int found = std::atoi(version.c_str());
    // Checked before the journal mode and the migration, so a file with a newer schema is left
    // without changes from here.
    if (found > kSchemaVersion) {
      fail(HistoryProblem{
          Kind::NewerSchema, path, {}, fmt::format("schema version {}, this one knows {}", found, kSchemaVersion)});
      return;
    }
    if (db->single("PRAGMA journal_mode=WAL", code) != "wal" || code != SQLITE_OK) {
      failOn(code != SQLITE_OK ? code : SQLITE_READONLY, db->systemErrno(), db->message());
      return;
    }
    // A job's batch touches pages all over the indexes; writing them back to the database after every batch (the
    // default, at 1,000 pages of log) wrote the same pages again and again: a 50,000-file re-run took 15 % longer.
    if ((code = db->exec("PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=10000")) != SQLITE_OK) {
      failOn(code, db->systemErrno(), db->message());
      return;
    }
    if (found < kSchemaVersion) {
      // IMMEDIATE takes the write lock at the start, so of two programs migrating at once the
      // second waits here and then reads the version the first has left.
      if ((code = db->exec("BEGIN IMMEDIATE")) != SQLITE_OK) {
        failOn(code, db->systemErrno(), db->message());
        return;
      }
      // Another program may have brought it up to date while this one waited for the lock.
      int current = std::atoi(db->single("PRAGMA user_version", code).c_str());
      // Version 0 runs both steps, version 1 only the step at index 1, and version 2 none.
      for (; code == SQLITE_OK && current < kSchemaVersion; ++current) {
        code = db->exec(kMigrations[current]);
      }
      // The program that held the lock before may have been a newer one; its schema must not be
      // marked with the lower version.
      if (code == SQLITE_OK && current > kSchemaVersion) code = SQLITE_ERROR;
      if (code == SQLITE_OK) code = db->exec(fmt::format("PRAGMA user_version={}", kSchemaVersion).c_str());
      if (code == SQLITE_OK) code = db->exec("COMMIT");
      if (code != SQLITE_OK) {
        // Both are read before the ROLLBACK, which would replace them with its own result.
        const std::string message = db->message();
        const int systemErrno = db->systemErrno();
        db->exec("ROLLBACK");
        failOn(code, systemErrno, message);
        return;
      }
      LOG_INFO("Download history at schema version {}: {}", kSchemaVersion, path);
    }
    if (options_.retentionDays > 0) {
      Connection::Statement prune(db->handle(), "DELETE FROM downloads WHERE at < ?");
      // Thirty days put the limit 2,592,000 seconds back, and a row exactly at the limit stays.
      // The days are widened first, as a 32-bit product would overflow beyond 24,855 days. Zero or
      // less keeps all rows.
      prune.bind(1, nowUnix() - static_cast<std::int64_t>(options_.retentionDays) * 86400);
      if ((code = prune.run()) != SQLITE_OK) {
        failOn(code, db->systemErrno(), db->message());
        return;
      }
      if (const int removed = sqlite3_changes(db->handle()); removed > 0) {
        LOG_INFO("Download history: {} rows older than {} days removed", removed, options_.retentionDays);
      }
    }
    // From here the store counts as available.
    db_ = std::move(db);
    return;
  }
}

// The serial is preferred, then the name, then the mount path, so a recorder with a serial is
// recognised wherever it is mounted. The prefix keeps a name 123 from matching a serial 123. Rows
// keep the key they were written with, so a change of this form would hide older downloads from
// previousDownload.
std::string HistoryStore::recorderKey(const RecorderIdentity& recorder) {
  if (!recorder.usbSerial.empty()) return "serial:" + recorder.usbSerial;
  if (!recorder.name.empty()) return "name:" + recorder.name;
  return "mount:" + recorder.mountPath;
}

// Finds the latest successful copy of a dictation whose path, size and modification time are all
// unchanged. A closed or failing store answers none, just as for a file never copied.
std::optional<PreviousDownload> HistoryStore::previousDownload(const RecorderIdentity& recorder,
                                                               const std::string& dictationPath, std::int64_t size,
                                                               std::int64_t modifiedNs) {
  std::optional<PreviousDownload> found;
  std::vector<HistoryProblem> told;
  {
    std::lock_guard lock(mutex_);
    if (!db_) return std::nullopt;
    // The outcome condition repeats that of the partial index downloads_copied word for word,
    // which lets SQLite use the index. Rows of the same second are decided by the higher id.
    Connection::Statement select(db_->handle(),
                                 "SELECT at, copy_path FROM downloads WHERE recorder_key = ? AND dictation_path = ? "
                                 "AND size = ? AND modified_ns = ? AND outcome IN ('copied', 'renamed') "
                                 "ORDER BY at DESC, id DESC LIMIT 1");
    select.bind(1, recorderKey(recorder)).bind(2, dictationPath).bind(3, size).bind(4, modifiedNs);
    if (select.step()) found = PreviousDownload{select.integer(0), select.text(1)};
    // SQLITE_ROW is the usual result here, because the statement is not stepped on to its end.
    if (select.code() != SQLITE_OK && select.code() != SQLITE_ROW)
      failOn(select.code(), db_->systemErrno(), db_->message());
    told.swap(untold_);
  }
  tell(told);
  return found;
}

// Writes the rows in one transaction, all or none. An error loses the whole batch and closes the
// store, and the caller learns of it through the problem alone.
void HistoryStore::record(const std::vector<HistoryRecord>& rows) {
  if (rows.empty()) return;
  std::vector<HistoryProblem> told;
  {
    std::lock_guard lock(mutex_);
    if (!db_) return;
    int code = db_->exec("BEGIN IMMEDIATE");
    if (code == SQLITE_OK) {
      // One prepared statement serves the whole batch, and the block ends its life before COMMIT.
      // The id is not given, so SQLite assigns it.
      Connection::Statement insert(
          db_->handle(),
          "INSERT INTO downloads (at, recorder_kind, recorder_name, recorder_serial, recorder_mount, recorder_key, "
          "dictation_path, size, modified_ns, header_kind, norvane, license_id, eol, keyword1, keyword2, keyword3, "
          "keyword4, keyword5, outcome, cause, copy_path, original_deleted, copy_hash) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
      code = insert.code();
      for (const auto& row : rows) {
        if (code != SQLITE_OK) break;
        insert.bind(1, row.atUnix)
            .bind(2, row.recorder.kind)
            .bind(3, row.recorder.name)
            .bind(4, row.recorder.usbSerial)
            .bind(5, row.recorder.mountPath)
            .bind(6, recorderKey(row.recorder))
            .bind(7, row.dictationPath)
            .bind(8, row.size)
            .bind(9, row.modifiedNs)
            .bind(10, row.headerKind)
            .bind(11, std::int64_t{row.norvane})
            .bind(12, std::int64_t{row.licenseId})
            .bind(13, std::int64_t{row.eol});
        // The keywords take parameters 14 to 18, while query reads them from columns 13 to 17:
        // parameters count from 1, and the insert has recorder_key but no id.
        for (int k = 0; k < 5; ++k) insert.bind(14 + k, row.keywords[static_cast<std::size_t>(k)]);
        insert.bind(19, std::string(historyOutcomeName(row.outcome)))
            .bind(20, row.cause)
            .bind(21, row.copyPath)
            .bind(22, std::int64_t{row.originalDeleted})
            .bind(23, row.copyHash);
        code = insert.run();
      }
    }
    if (code == SQLITE_OK) code = db_->exec("COMMIT");
    if (code != SQLITE_OK) {
      // Saved before the ROLLBACK for the same reason as in openOnce. When BEGIN itself failed
      // there is nothing to roll back, and the result of that call is not looked at.
      const std::string message = db_->message();
      const int systemErrno = db_->systemErrno();
      db_->exec("ROLLBACK");
      failOn(code, systemErrno, fmt::format("{} ({} rows not written)", message, rows.size()));
    }
    told.swap(untold_);
  }
  tell(told);
}

namespace {

// The WHERE clause of a query and its values, bound in order.
struct Filter {
  std::string sql;
  std::vector<std::string> texts;
  std::vector<std::int64_t> numbers;
  // One entry for each ? in sql, in order: false takes the next of numbers, true the next of
  // texts. A start time and an outcome give false, true.
  std::vector<bool> isText;
};

// Builds the conditions that are set, joined by AND. Each one adds its values at the moment it
// adds its clause, as bindFilter relies on both having the same order.
Filter filterOf(const HistoryQuery& query) {
  Filter filter;
  std::vector<std::string> clauses;
  const auto number = [&](std::int64_t value) {
    filter.numbers.push_back(value);
    filter.isText.push_back(false);
  };
  const auto text = [&](std::string value) {
    filter.texts.push_back(std::move(value));
    filter.isText.push_back(true);
  };
  if (query.sinceUnix) {
    clauses.emplace_back("at >= ?");
    number(*query.sinceUnix);
  }
  if (query.untilUnix) {
    // The end is excluded and the start included, so a row on the border of two adjoining periods
    // falls into the second alone.
    clauses.emplace_back("at < ?");
    number(*query.untilUnix);
  }
  if (query.outcome) {
    clauses.emplace_back("outcome = ?");
    text(historyOutcomeName(*query.outcome));
  }
  // Continues after the last row of the previous page by comparing column and id as a pair. Sorted
  // by size descending after size 500 and id 7, the clause is (size, id) < (500, 7): id 6 of the
  // same size follows, id 8 does not. The value chosen below must come from the column that
  // sortColumn names.
  if (query.after) {
    // Ties in the sort column are ordered by id, as the pages are.
    clauses.push_back(fmt::format("({}, id) {} (?, ?)", sortColumn(query.sortBy), query.descending ? "<" : ">"));
    const HistoryRecord& row = *query.after;
    switch (query.sortBy) {
      case HistoryQuery::Column::When:
        number(row.atUnix);
        break;
      case HistoryQuery::Column::Size:
        number(row.size);
        break;
      case HistoryQuery::Column::Recorder:
        text(row.recorder.name);
        break;
      case HistoryQuery::Column::Dictation:
        text(row.dictationPath);
        break;
      case HistoryQuery::Column::Keyword1:
        text(row.keywords[0]);
        break;
      case HistoryQuery::Column::Outcome:
        text(historyOutcomeName(row.outcome));
        break;
      case HistoryQuery::Column::CopyPath:
        text(row.copyPath);
        break;
    }
    // The id is the second ? of the pair, so it is added after the switch.
    number(row.id);
  }
  if (!query.text.empty()) {
    std::string any;
    for (const char* column : {"recorder_name", "dictation_path", "keyword1", "keyword2", "keyword3", "keyword4",
                               "keyword5", "copy_path", "cause"}) {
      any += fmt::format("{}{} LIKE ? ESCAPE '\\'", any.empty() ? "" : " OR ", column);
      // The pattern is added once for each of the nine columns, since each has a ? of its own.
      text(likePattern(query.text));
    }
    // AND binds tighter than OR; without the parentheses a match in a later column would pass over
    // the other conditions.
    clauses.push_back("(" + any + ")");
  }
  for (std::size_t i = 0; i < clauses.size(); ++i) filter.sql += (i == 0 ? " WHERE " : " AND ") + clauses[i];
  return filter;
}

// Binds the values in the order of their ? and leaves index at the next free parameter: starting
// from 1 with two values it ends at 3, where query puts LIMIT and then OFFSET at 4.
template <class Statement>
void bindFilter(Statement& statement, const Filter& filter, int& index) {
  std::size_t texts = 0;
  std::size_t numbers = 0;
  for (const bool isText : filter.isText) {
    if (isText) {
      statement.bind(index++, filter.texts[texts++]);
    } else {
      statement.bind(index++, filter.numbers[numbers++]);
    }
  }
}

}  // namespace

std::vector<HistoryRecord> HistoryStore::query(const HistoryQuery& query) {
  std::vector<HistoryRecord> rows;
  std::vector<HistoryProblem> told;
  {
    std::lock_guard lock(mutex_);
    if (!db_) return rows;
    const Filter filter = filterOf(query);
    const char* direction = query.descending ? "DESC" : "ASC";
    // The id is sorted in the same direction as the column. That makes the order complete, so
    // pages neither repeat nor skip tied rows, and it matches the pair comparison in filterOf.
    Connection::Statement select(
        db_->handle(), fmt::format("SELECT {} FROM downloads{} ORDER BY {} {}, id {} LIMIT ? OFFSET ?", kColumns,
                                   filter.sql, sortColumn(query.sortBy), direction, direction));
    int index = 1;
    bindFilter(select, filter, index);
    select.bind(index, query.limit);
    select.bind(index + 1, query.offset);
    while (select.step()) {
      HistoryRecord row;
      row.id = select.integer(0);
      row.atUnix = select.integer(1);
      row.recorder.kind = select.text(2);
      row.recorder.name = select.text(3);
      row.recorder.usbSerial = select.text(4);
      row.recorder.mountPath = select.text(5);
      row.dictationPath = select.text(6);
      row.size = select.integer(7);
      row.modifiedNs = select.integer(8);
      row.headerKind = select.text(9);
      row.norvane = select.integer(10) != 0;
      row.licenseId = static_cast<std::int32_t>(select.integer(11));
      row.eol = select.integer(12) != 0;
      for (int k = 0; k < 5; ++k) row.keywords[static_cast<std::size_t>(k)] = select.text(13 + k);
      // A name that historyOutcomeFromName does not know is shown as Failed, so the row is not
      // dropped.
      row.outcome = historyOutcomeFromName(select.text(18)).value_or(HistoryOutcome::Failed);
      row.cause = select.text(19);
      row.copyPath = select.text(20);
      row.originalDeleted = select.integer(21) != 0;
      // Null leaves copyHash unset, as record wrote it, which differs from an empty text. The type
      // is asked for first, because SQLite does not define it after a conversion.
      if (!select.isNull(22)) row.copyHash = select.text(22);
      rows.push_back(std::move(row));
    }
    // The loop ran until step was false, so SQLITE_ROW cannot be left over here. After an error
    // the rows read so far are still returned.
    if (select.code() != SQLITE_OK) failOn(select.code(), db_->systemErrno(), db_->message());
    told.swap(untold_);
  }
  tell(told);
  return rows;
}

// Uses the same conditions as query, after included, but no limit or offset; for the total over
// all pages, after has to be unset. A closed or failing store gives 0.
std::int64_t HistoryStore::count(const HistoryQuery& query) {
  std::int64_t found = 0;
  std::vector<HistoryProblem> told;
  {
    std::lock_guard lock(mutex_);
    if (!db_) return 0;
    const Filter filter = filterOf(query);
    Connection::Statement select(db_->handle(), "SELECT count(*) FROM downloads" + filter.sql);
    int index = 1;
    bindFilter(select, filter, index);
    if (select.step()) found = select.integer(0);
    if (select.code() != SQLITE_OK && select.code() != SQLITE_ROW)
      failOn(select.code(), db_->systemErrno(), db_->message());
    told.swap(untold_);
  }
  tell(told);
  return found;
}

}  // namespace lunvik
