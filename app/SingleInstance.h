#pragma once

#include <functional>
#include <memory>

#include <QString>

class QLocalServer;

namespace lunvik {

// One agent per user: the first start listens on a local socket only its user can reach; a later start asks it to
// show its preferences window (or, with --quit, to quit) and then ends.
class SingleInstance {
 public:
  enum class Request { ShowPreferences, Quit };

  // The socket's name; in $XDG_RUNTIME_DIR when the session has one, which only the user can enter.
  static QString serverName();

  explicit SingleInstance(QString name = serverName());
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when another agent of this user runs and has been sent the request.
  bool askRunningInstance(Request request = Request::ShowPreferences);
  // Starts listening; onShowPreferences runs on the main thread for every later start, onQuit for every request to
  // quit. False when it cannot listen or another agent of this user already does.
  bool listen(std::function<void()> onShowPreferences, std::function<void()> onQuit = {});

 private:
  QString name_;
  std::unique_ptr<QLocalServer> server_;
};

}  // namespace lunvik
