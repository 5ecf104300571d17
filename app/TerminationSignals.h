#pragma once

#include <functional>
#include <memory>

namespace lunvik {

// While the returned object lives, the session's request to end the program (SIGTERM when the session ends, SIGINT
// from a terminal) calls quit on the main loop instead of killing the program, so that settings and log are
// written out. Null when the platform cannot deliver them so.
class TerminationSignals {
 public:
  virtual ~TerminationSignals() = default;
};

std::unique_ptr<TerminationSignals> quitOnTerminationSignals(std::function<void()> quit);

}  // namespace lunvik
