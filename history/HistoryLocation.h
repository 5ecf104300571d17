#pragma once

#include <string>

namespace lunvik::history_files {

// Where the user's download history lies: $XDG_DATA_HOME/lunvik/history.sqlite3 on Linux.
std::string defaultHistoryPath();
// Makes the folder the history lies in, for the user alone; zero, else the errno.
int makeHistoryFolder(const std::string& path);
// Whether a symbolic link stands at the path.
bool isSymbolicLink(const std::string& path);
// The device and inode at the path (not following a link); none when nothing is there.
struct FileId {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  friend bool operator==(const FileId&, const FileId&) = default;
};
bool sameFile(const std::string& path, const FileId& id);
bool fileId(const std::string& path, FileId& id);
// Whether the file is shorter than the size its SQLite header gives it (the header's page count, where the header
// vouches for it, times its page size): a truncated database. False when there is no such header to go by.
bool shorterThanItsHeaderSays(const std::string& path);
// Renames without replacing anything; zero, else the errno (EEXIST when the target is taken).
int renameNoReplace(const std::string& from, const std::string& to);

}  // namespace lunvik::history_files
