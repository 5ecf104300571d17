#pragma once

#include <functional>
#include <memory>

class QIcon;
class QMenu;
class QString;

namespace lunvik {

// The program's item in the desktop's status area (the tray): an image, a tooltip and a menu.
class IStatusItem {
 public:
  virtual ~IStatusItem() = default;
  // The menu stays the caller's.
  virtual void setMenu(QMenu* menu) = 0;
  virtual void setImage(const QIcon& image) = 0;
  virtual void setToolTip(const QString& text) = 0;
  // What a double or middle click on the item does; a click opens the menu.
  virtual void setOpenPreferences(std::function<void()> open) = 0;
  // Whether the desktop shows the item now; a tray that appears later still shows it.
  virtual bool isVisibleInTray() const = 0;
};

}  // namespace lunvik
