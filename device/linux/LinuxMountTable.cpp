/*
 * Reads a mountinfo file through libmount into plain entries, in the order the file lists them.
 * The file, the table and the iterator each belong to a unique_ptr whose deleter calls the
 * matching release function, so early returns free them too. A failure gives its error and no
 * entries, not a partial list.
 */
#include "device/linux/LinuxMountTable.h"

#include <cstdio>
#include <memory>

#include <libmount.h>

namespace lunvik {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
struct TableUnref {
  void operator()(libmnt_table* table) const { mnt_unref_table(table); }
};
struct IterFree {
  void operator()(libmnt_iter* iter) const { mnt_free_iter(iter); }
};

bool hasOption(const char* options, const char* name) {
  if (options == nullptr) return false;
  char* value = nullptr;
  std::size_t size = 0;
  // The call gives 0 when the option is found, 1 when it is not and a negative number on an error,
  // so an error counts as absent. Whole names are matched: "ro" is not found in
  // "errors=remount-ro".
  return mnt_optstr_get_option(options, name, &value, &size) == 0;
}

// A line that cannot be parsed fails the whole read rather than silently hiding a mount.
int failOnBadLine(libmnt_table*, const char*, int) { return -1; }

// A std::string must not be built from a null pointer.
std::string orEmpty(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

MountTableRead LinuxMountTable::read() const {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(mountInfoPath_.c_str(), "re"));
  if (!file) return {MountTableError::Open, {}};
  std::unique_ptr<libmnt_table, TableUnref> table(mnt_new_table());
  std::unique_ptr<libmnt_iter, IterFree> iter(mnt_new_iter(MNT_ITER_FORWARD));
  if (!table || !iter) return {MountTableError::Allocate, {}};
  mnt_table_set_parser_errcb(table.get(), failOnBadLine);
  if (mnt_table_parse_stream(table.get(), file.get(), mountInfoPath_.c_str()) != 0) {
    return {MountTableError::Parse, {}};
  }
  MountTableRead result;
  libmnt_fs* fs = nullptr;
  while (mnt_table_next_fs(table.get(), iter.get(), &fs) == 0) {
    const int id = mnt_fs_get_id(fs);
    // A negative id would turn into a huge number in the unsigned field, so it becomes 0.
    result.entries.push_back(MountEntry{
        id > 0 ? static_cast<std::uint64_t>(id) : 0,
        orEmpty(mnt_fs_get_source(fs)),
        orEmpty(mnt_fs_get_target(fs)),
        hasOption(mnt_fs_get_vfs_options(fs), "ro") || hasOption(mnt_fs_get_fs_options(fs), "ro"),
    });
  }
  return result;
}

}  // namespace lunvik
