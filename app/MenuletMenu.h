#pragma once

#include <functional>
#include <memory>

class QMenu;

namespace lunvik {

// The status menu: "Preferences..." and "Quit Lunvik".
std::unique_ptr<QMenu> makeMenuletMenu(std::function<void()> showPreferences, std::function<void()> quit);

}  // namespace lunvik
