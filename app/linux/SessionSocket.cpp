#include "app/SessionSocket.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QDir>

namespace lunvik {

QString sessionRuntimeFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  return !runtime.isEmpty() && QDir(runtime).exists() ? runtime : QString();
}

bool socketPeerIsThisUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return fd >= 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

}  // namespace lunvik
