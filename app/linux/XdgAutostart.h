#pragma once

#include <string>

namespace lunvik {

// The XDG autostart entry behind the login item: $XDG_CONFIG_HOME/autostart/lunvik.desktop (else
// ~/.config/autostart), a desktop entry that starts the program.
class XdgAutostart {
 public:
  static std::string autostartFile();
  // The entry's text for the program.
  static std::string desktopEntry(const std::string& executable);
};

}  // namespace lunvik
