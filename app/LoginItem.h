#pragma once

#include <string>

namespace lunvik {

// The session's login item: starts the given program when the user logs in. Written whole or not at all; never
// removed here.
class LoginItem {
 public:
  // False when the item could not be written (nothing is changed then).
  static bool registerExecutable(const std::string& executable);
};

}  // namespace lunvik
