#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include <QString>

namespace lunvik {

// The folder this user's agent listens in: the session's runtime folder, else one of the user's own under the state
// folder, made for it. Either is used only when it is a folder (no link) that this user owns and no one else may
// enter (mode 0700); empty, and the reason logged, when neither is.
QString sessionSocketFolder();

// Whether the process at the other end of a connected local socket runs as this user.
bool socketPeerIsThisUser(int fd);

// The listening end of the agent's socket. Each connection of this user's is to bring one line; it is handed over
// without its line break, and the connection closed. A connection that brings no whole line in time, or more bytes
// than a line may have, is closed without one. At the bound, each further connection closes the oldest (taking a
// line it brought), so that idle ones never keep a later start out; a connection that cannot be accepted (no
// descriptor left) waits in the queue: the socket stays, so that the next start still finds this agent.
class SessionListener {
 public:
  struct Limits {
    std::size_t connections = 16;
    std::chrono::milliseconds lineTimeout{2000};
    std::size_t lineBytes = 64;
  };

  // onLine runs on the thread of this object's event loop.
  SessionListener(std::function<void(const std::string&)> onLine, Limits limits);
  ~SessionListener();
  SessionListener(const SessionListener&) = delete;
  SessionListener& operator=(const SessionListener&) = delete;

  // Listens at the path; a socket already there is taken to be left over by an agent that ended and is replaced.
  // False, with the reason, when it cannot.
  bool listen(const std::string& path, std::string& error);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lunvik
