#pragma once

#include <string>

namespace lunvik {

// The session's login item: starts the given program when the user logs in. Written whole or not at all. A user
// may switch it off from the desktop's own settings as well as from ours; both are respected.
class LoginItem {
 public:
  enum class State {
    kMissing,     // no item at all
    kRegistered,  // the session starts a program at login
    kDisabled,    // an item the user (or our Preferences) switched off
    kUnusable,    // a file that starts nothing: not an entry, or no program in it
  };

  // What launching does when the user wants the item: writes it where there is none, or where it is this program's
  // own entry for a program path that is no longer ours. An item the user switched off or changed is left alone.
  // False when it could not be written (nothing is changed then).
  static bool registerAtLaunch(const std::string& executable);
  // The user asked for the item: on again if it was switched off, written anew if there is none to switch on.
  static bool registerExecutable(const std::string& executable);
  // The user asked for no item: switched off, the user's other edits kept. True when there is none left.
  static bool unregister();
  static State state();
  // Whether the program is installed (its desktop entry beside it in the installation's share folder), not run
  // from a build tree: only such a program is started at login, a build tree being moved or removed at any time.
  static bool isInstalled(const std::string& executable);
};

}  // namespace lunvik
