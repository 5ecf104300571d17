#pragma once

#include <QString>

namespace lunvik {

// Where this user's session keeps its sockets, which only the user can enter; empty when the session has none.
QString sessionRuntimeFolder();

// Whether the process at the other end of a connected local socket runs as this user.
bool socketPeerIsThisUser(int fd);

}  // namespace lunvik
