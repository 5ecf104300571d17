#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "app/SessionSocket.h"

namespace lunvik {

// One agent per user: the first start listens on a local socket only its user can reach; a later start asks it to
// show its preferences window (or, with --quit, to quit) and then ends. A request is one whole line naming a known
// request, alone on its connection; anything else is dropped, and so is a client that says nothing in time.
class SingleInstance {
 public:
  enum class Request { ShowPreferences, Quit };

  // The socket's path, in a folder only this user may enter (see sessionSocketFolder); empty when there is none.
  static QString serverName();

  explicit SingleInstance(QString name = serverName(), SessionListener::Limits limits = {});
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
  SessionListener::Limits limits_;
  std::unique_ptr<SessionListener> listener_;
};

}  // namespace lunvik
