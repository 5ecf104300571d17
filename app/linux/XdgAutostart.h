#pragma once

#include <optional>
#include <string>

namespace lunvik {

// The XDG autostart entry behind the login item: $XDG_CONFIG_HOME/autostart/lunvik.desktop (else
// ~/.config/autostart), a desktop entry that starts the program.
class XdgAutostart {
 public:
  // What an entry's text says, as far as the login item cares.
  struct Entry {
    bool valid = false;    // a [Desktop Entry] group with an Exec key
    bool enabled = false;  // neither Hidden=true nor X-GNOME-Autostart-enabled=false
    // The program when Exec names one and nothing else, as this program's own entries do.
    std::optional<std::string> program;
  };

  static std::string autostartFile();
  // The entry's text for the program.
  static std::string desktopEntry(const std::string& executable);
  static Entry read(const std::string& text);
  // The text with the entry switched on or off, every other line kept as it is. Off is Hidden=true, which every
  // desktop honours; on takes that and X-GNOME-Autostart-enabled=false away again.
  static std::string withEnabled(const std::string& text, bool enabled);
};

}  // namespace lunvik
