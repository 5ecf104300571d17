#pragma once

#include <memory>
#include <optional>
#include <string>

#include "common/UniqueFd.h"

namespace lunvik {

// A copy whose bytes, final bytes and dates are in but which has no name yet. It is named only once its flush
// succeeded; let go unnamed, it leaves nothing behind.
class UnnamedCopy {
 public:
  UnnamedCopy(UniqueFd fd, bool lateWriteErrors, bool linkByDescriptor);
  UnnamedCopy(const UnnamedCopy&) = delete;
  UnnamedCopy& operator=(const UnnamedCopy&) = delete;

  // Flushes the copy, once: zero once it is on stable storage, else the flush's errno.
  int waitFlushed();
  // Gives the flushed copy the name, never replacing an entry (EEXIST then, and it may be named again). Zero, or
  // the errno.
  int name(const std::string& destinationPath);

 private:
  friend class CopyFlusher;

  UniqueFd fd_;
  bool lateWriteErrors_;
  bool linkByDescriptor_;
  std::optional<int> flushError_;
};

// Lets the file system commit the copies of a batch together instead of once a copy. Each copy's bytes are started
// to disk as it is handed over, which puts its blocks into the journal's open transaction; the batch then flushes
// its copies one after the other before naming them, and the first flush commits them all, so that the later ones
// find theirs committed already. (Flushing each copy at once, even on several threads, committed a few copies a
// time: 5,000 x 4 KB took twice as long.)
class CopyFlusher {
 public:
  void flush(const std::shared_ptr<UnnamedCopy>& copy);
};

}  // namespace lunvik
