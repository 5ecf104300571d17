#include "app/SingleInstance.h"

#include <unistd.h>

#include <QLocalServer>
#include <QLocalSocket>

#include "app/SessionSocket.h"
#include "common/Log.h"

namespace lunvik {

namespace {
constexpr char kShowPreferences[] = "show-preferences\n";
constexpr char kQuit[] = "quit\n";
constexpr int kTimeoutMs = 2000;

// Whether the agent at the other end runs as this user. Without a runtime folder the socket lies in the shared
// temporary folder, where another user could put one of their own to keep this agent from starting.
bool peerIsThisUser(const QLocalSocket& socket) {
  return socketPeerIsThisUser(static_cast<int>(socket.socketDescriptor()));
}
}  // namespace

QString SingleInstance::serverName() {
  const QString runtime = sessionRuntimeFolder();
  const QString file = QStringLiteral("lunvik-%1.socket").arg(getuid());
  if (!runtime.isEmpty()) return runtime + QLatin1Char('/') + file;
  return file;
}

SingleInstance::SingleInstance(QString name) : name_(std::move(name)) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::askRunningInstance(Request request) {
  QLocalSocket socket;
  socket.connectToServer(name_);
  if (!socket.waitForConnected(kTimeoutMs)) return false;
  if (!peerIsThisUser(socket)) {
    LOG_WARN("Ignoring {}: it belongs to another user", name_.toStdString());
    return false;
  }
  socket.write(request == Request::Quit ? kQuit : kShowPreferences);
  socket.waitForBytesWritten(kTimeoutMs);
  socket.disconnectFromServer();
  return true;
}

bool SingleInstance::listen(std::function<void()> onShowPreferences, std::function<void()> onQuit) {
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
  server_ = std::make_unique<QLocalServer>();
  // Other users must not reach this agent.
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(name_)) {
    // Nothing answers, so the socket is left over from an agent that ended.
    QLocalServer::removeServer(name_);
    if (!server_->listen(name_)) {
      LOG_WARN("Cannot listen on {}: {}", name_.toStdString(), server_->errorString().toStdString());
      return false;
    }
  }
  QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this, onShowPreferences, onQuit] {
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
      QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
      QObject::connect(peer, &QLocalSocket::readyRead, peer, [peer, onShowPreferences, onQuit] {
        // Only these requests are understood; anything else is ignored.
        while (peer->canReadLine()) {
          const QByteArray line = peer->readLine(64);
          if (line == kShowPreferences) {
            onShowPreferences();
          } else if (line == kQuit && onQuit) {
            onQuit();
          }
        }
        if (peer->bytesAvailable() > 64) peer->abort();
      });
    }
  });
  return true;
}

}  // namespace lunvik
