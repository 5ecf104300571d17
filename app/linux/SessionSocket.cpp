#include "app/SessionSocket.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <list>
#include <system_error>

#include <QDir>
#include <QSocketNotifier>
#include <QTimer>

#include "common/Log.h"
#include "common/UniqueFd.h"

namespace lunvik {

namespace {

// How long to wait before accepting again once no descriptor was left.
constexpr std::chrono::milliseconds kAcceptPause{200};

std::string errorText(int error) { return std::error_code(error, std::system_category()).message(); }

// Where the reason is, when the folder may not hold the socket.
std::string unsafeFolderReason(const std::string& folder) {
  struct stat status {};
  if (::lstat(folder.c_str(), &status) != 0) return errorText(errno);
  if (S_ISLNK(status.st_mode)) return "it is a link";
  if (!S_ISDIR(status.st_mode)) return "it is no folder";
  if (status.st_uid != ::geteuid()) return "it belongs to another user";
  if ((status.st_mode & 07777) != 0700) return fmt::format("its mode is {:o}, not 700", status.st_mode & 07777);
  return {};
}

std::string privateFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  const std::string base = state != nullptr && state[0] == '/' ? std::string(state)
                           : home != nullptr && home[0] == '/' ? std::string(home) + "/.local/state"
                                                               : std::string();
  if (base.empty()) return {};
  const std::string folder = base + "/lunvik/session";
  QDir().mkpath(QString::fromStdString(base + "/lunvik"));
  // Made with its mode at once; one found there is checked like any other.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    LOG_WARN("Cannot make the agent's socket folder {}: {}", folder, errorText(errno));
    return {};
  }
  return folder;
}

}  // namespace

QString sessionSocketFolder() {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty()) {
    const std::string reason = unsafeFolderReason(runtime.toStdString());
    if (reason.empty()) return QString::fromUtf8(runtime);
    LOG_WARN("The session's runtime folder {} is not used for the agent's socket: {}", runtime.toStdString(), reason);
  }
  // The shared temporary folder would let another user take the name first and keep this agent from being found.
  const std::string folder = privateFolder();
  if (folder.empty()) return {};
  if (const std::string reason = unsafeFolderReason(folder); !reason.empty()) {
    LOG_WARN("The agent's socket folder {} is not used: {}", folder, reason);
    return {};
  }
  return QString::fromStdString(folder);
}

bool socketPeerIsThisUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return fd >= 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

class SessionListener::Impl {
 public:
  Impl(std::function<void(const std::string&)> onLine, Limits limits) : onLine_(std::move(onLine)), limits_(limits) {
    retry_.setSingleShot(true);
    retry_.setInterval(kAcceptPause);
    QObject::connect(&retry_, &QTimer::timeout, [this] {
      if (accepting_) accepting_->setEnabled(true);
    });
  }

  bool listen(const std::string& path, std::string& error) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path) {
      error = "the path is too long for a socket";
      return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!fd.valid()) {
      error = errorText(errno);
      return false;
    }
    const auto bind = [&] { return ::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address); };
    if (bind() != 0) {
      // Only a socket is taken away: anything else at the name is no agent's.
      struct stat status {};
      if (errno != EADDRINUSE || ::lstat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode) ||
          ::unlink(path.c_str()) != 0 || bind() != 0) {
        error = errorText(errno == 0 ? EADDRINUSE : errno);
        return false;
      }
    }
    // The folder is this user's alone already; the socket is made so too.
    ::chmod(path.c_str(), 0600);
    if (::listen(fd.get(), SOMAXCONN) != 0) {
      error = errorText(errno);
      return false;
    }
    listening_ = std::move(fd);
    path_ = path;
    accepting_ = std::make_unique<QSocketNotifier>(listening_.get(), QSocketNotifier::Read);
    QObject::connect(accepting_.get(), &QSocketNotifier::activated, [this] { acceptAll(); });
    return true;
  }

  ~Impl() {
    accepting_.reset();
    connections_.clear();
    // A later start that finds no socket starts an agent of its own, as it should once this one has ended.
    struct stat named {};
    if (listening_.valid() && ::lstat(path_.c_str(), &named) == 0 && S_ISSOCK(named.st_mode)) {
      ::unlink(path_.c_str());
    }
  }

 private:
  struct Connection {
    UniqueFd fd;
    std::string line;
    std::unique_ptr<QSocketNotifier> readable;
    std::unique_ptr<QTimer> deadline;
  };

  void acceptAll() {
    for (;;) {
      UniqueFd fd(::accept4(listening_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
      if (!fd.valid()) {
        if (errno == EAGAIN || errno == EWOULDBLOCK) return;
        if (errno == EINTR || errno == ECONNABORTED) continue;
        // Out of descriptors (or memory): the connection stays queued until some are free again.
        if (!paused_) LOG_WARN("Cannot accept a connection on {}: {}; trying again", path_, errorText(errno));
        paused_ = true;
        accepting_->setEnabled(false);
        retry_.start();
        return;
      }
      paused_ = false;
      if (!socketPeerIsThisUser(fd.get())) continue;
      if (connections_.size() >= limits_.connections) {
        if (!full_)
          LOG_WARN("{} connections open on {}: closing the oldest for each further one", connections_.size(), path_);
        full_ = true;
        // Closing the newest instead would let idle connections keep a later start's request out until their time
        // is up, while that start takes its request for delivered. The oldest still hands over a line it brought.
        const auto oldest = connections_.begin();
        if (read(oldest)) close(oldest);
      } else {
        full_ = false;
      }
      open(std::move(fd));
    }
  }

  void open(UniqueFd fd) {
    connections_.emplace_back();
    const auto at = std::prev(connections_.end());
    Connection& connection = *at;
    connection.fd = std::move(fd);
    connection.readable = std::make_unique<QSocketNotifier>(connection.fd.get(), QSocketNotifier::Read);
    connection.deadline = std::make_unique<QTimer>();
    connection.deadline->setSingleShot(true);
    QObject::connect(connection.readable.get(), &QSocketNotifier::activated, [this, at] { read(at); });
    // A line that came in time but was not read yet is still taken.
    QObject::connect(connection.deadline.get(), &QTimer::timeout, [this, at] {
      if (read(at)) close(at);
    });
    connection.deadline->start(limits_.lineTimeout);
  }

  // Reads what the connection has brought; true while it stays open.
  bool read(std::list<Connection>::iterator at) {
    Connection& connection = *at;
    char buffer[256];
    for (;;) {
      const ssize_t n = ::recv(connection.fd.get(), buffer, sizeof buffer, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
      if (n <= 0) break;
      connection.line.append(buffer, static_cast<std::size_t>(n));
      const std::size_t end = connection.line.find('\n');
      if (end != std::string::npos && end < limits_.lineBytes) {
        const std::string line = connection.line.substr(0, end);
        close(at);
        onLine_(line);
        return false;
      }
      if (connection.line.size() >= limits_.lineBytes) break;
    }
    close(at);
    return false;
  }

  void close(std::list<Connection>::iterator at) {
    // Qt may still be delivering the notifier's signal: the connection goes once control is back in the loop.
    at->readable->setEnabled(false);
    at->deadline->stop();
    at->readable.release()->deleteLater();
    at->deadline.release()->deleteLater();
    connections_.erase(at);
    if (paused_) acceptAll();
  }

  std::function<void(const std::string&)> onLine_;
  Limits limits_;
  UniqueFd listening_;
  std::string path_;
  std::unique_ptr<QSocketNotifier> accepting_;
  QTimer retry_;
  bool paused_ = false;
  bool full_ = false;
  std::list<Connection> connections_;
};

SessionListener::SessionListener(std::function<void(const std::string&)> onLine, Limits limits)
    : impl_(std::make_unique<Impl>(std::move(onLine), limits)) {}

SessionListener::~SessionListener() = default;

bool SessionListener::listen(const std::string& path, std::string& error) { return impl_->listen(path, error); }

}  // namespace lunvik
