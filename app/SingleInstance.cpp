#include "app/SingleInstance.h"

#include <unistd.h>

#include <QLocalSocket>

#include "common/Log.h"

namespace lunvik {

namespace {
constexpr char kShowPreferences[] = "show-preferences";
constexpr char kQuit[] = "quit";
constexpr int kTimeoutMs = 2000;

// Whether the agent at the other end runs as this user: root may still have put a socket in the user's folder.
bool peerIsThisUser(const QLocalSocket& socket) {
  return socketPeerIsThisUser(static_cast<int>(socket.socketDescriptor()));
}
}  // namespace

QString SingleInstance::serverName() {
  const QString folder = sessionSocketFolder();
  if (folder.isEmpty()) return {};
  return folder + QStringLiteral("/lunvik-%1.socket").arg(getuid());
}

SingleInstance::SingleInstance(QString name, SessionListener::Limits limits)
    : name_(std::move(name)), limits_(limits) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::askRunningInstance(Request request) {
  if (name_.isEmpty()) return false;
  QLocalSocket socket;
  socket.connectToServer(name_);
  if (!socket.waitForConnected(kTimeoutMs)) return false;
  if (!peerIsThisUser(socket)) {
    LOG_WARN("Ignoring {}: it belongs to another user", name_.toStdString());
    return false;
  }
  socket.write(QByteArray(request == Request::Quit ? kQuit : kShowPreferences) + '\n');
  socket.waitForBytesWritten(kTimeoutMs);
  socket.disconnectFromServer();
  return true;
}

bool SingleInstance::listen(std::function<void()> onShowPreferences, std::function<void()> onQuit) {
  if (name_.isEmpty()) {
    LOG_WARN("No folder of this user's own for the agent's socket: a later start cannot find this agent");
    return false;
  }
  // An agent started at the same moment may have begun to listen since askRunningInstance: listening would put
  // a socket of this agent's own in the place of that one's.
  {
    QLocalSocket probe;
    probe.connectToServer(name_);
    if (probe.waitForConnected(kTimeoutMs) && peerIsThisUser(probe)) {
      LOG_WARN("Another agent listens on {}", name_.toStdString());
      return false;
    }
  }
  // Nothing answers, so a socket at the name is left over from an agent that ended.
  listener_ = std::make_unique<SessionListener>(
      [onShowPreferences, onQuit](const std::string& line) {
        if (line == kShowPreferences) {
          onShowPreferences();
        } else if (line == kQuit && onQuit) {
          onQuit();
        }
      },
      limits_);
  std::string error;
  if (!listener_->listen(name_.toStdString(), error)) {
    LOG_WARN("Cannot listen on {}: {}", name_.toStdString(), error);
    listener_.reset();
    return false;
  }
  return true;
}

}  // namespace lunvik
