#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace lunvik::testing {

// Adds generated rows to a history the store has made, straight through SQLite: a year of a busy office's downloads
// in a fraction of a second, where the store's own batches would take seconds. Row i (0 the oldest) was written at
// newestAt - (rows - 1 - i) minutes, is "DSS_FLDx/Dnnnnnn.DS2" of one of three recorders, Keyword1 "Author<i % 50>",
// and failed when i % 20 == 0 (no copy), was there already when i % 20 == 1, else was copied to /home/u/Dict.
// False when SQLite refused.
inline bool fillHistory(const std::string& path, int rows, std::int64_t newestAt) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  sqlite3_busy_timeout(db, 5000);
  // Nothing here must survive a crash, and the indexes are filled in memory first.
  sqlite3_exec(db, "PRAGMA synchronous=OFF; PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
  const std::string sql =
      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < " + std::to_string(rows) +
      ") INSERT INTO downloads (at, recorder_kind, recorder_name, recorder_serial, recorder_mount, recorder_key, "
      "dictation_path, size, modified_ns, header_kind, norvane, license_id, eol, keyword1, keyword2, keyword3, "
      "keyword4, keyword5, outcome, cause, copy_path, original_deleted, copy_hash) SELECT " +
      std::to_string(newestAt) + " - (" + std::to_string(rows - 1) +
      " - i) * 60, 'docked', 'DS-' || (9500 + i % 3), 'S' || (i % 3), '/media/u/REC', 'serial:S' || (i % 3), "
      "printf('DSS_FLD%s/D%06d.DS2', char(65 + i % 4), i), 100000 + (i * 7919) % 5000000, (1600000000 + i) * "
      "1000000000, "
      "'DS2', 1, 3, 1, 'Author' || (i % 50), 'Letter', '', '', '', "
      "CASE i % 20 WHEN 0 THEN 'failed' WHEN 1 THEN 'duplicate' ELSE 'copied' END, "
      "CASE i % 20 WHEN 0 THEN 'The disk is full.' ELSE '' END, "
      "CASE i % 20 WHEN 0 THEN '' ELSE printf('/home/u/Dict/DSS_FLD%s/D%06d.DS2', char(65 + i % 4), i) END, 0, NULL "
      "FROM n";
  const bool done = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return done;
}

}  // namespace lunvik::testing
