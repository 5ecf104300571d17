#pragma once

#include <string>

namespace lunvik {

// The session's login item: an XDG autostart entry, $XDG_CONFIG_HOME/autostart/lunvik.desktop (else
// ~/.config/autostart), that starts the given program. Written whole or not at all; never removed here.
class LoginItem {
 public:
  static std::string autostartFile();
  // The entry's text for the program.
  static std::string desktopEntry(const std::string& executable);
  // False when the entry could not be written (nothing is changed then).
  static bool registerExecutable(const std::string& executable);
};

}  // namespace lunvik
