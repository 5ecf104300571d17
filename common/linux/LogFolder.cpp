#include <cstdlib>
#include <string>

#include "common/Log.h"

namespace lunvik::log {

// The XDG base directories' place for state that outlives a run.
std::string defaultLogFolder() {
  if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && state[0] == '/') {
    return std::string(state) + "/lunvik/logs";
  }
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : "/tmp") + "/.local/state/lunvik/logs";
}

}  // namespace lunvik::log
