#pragma once

#include <memory>

class QIcon;
class QMenu;

namespace lunvik {

// The program's item in the desktop's status area (the tray): an image and a menu.
class IStatusItem {
 public:
  virtual ~IStatusItem() = default;
  // The menu stays the caller's.
  virtual void setMenu(QMenu* menu) = 0;
  virtual void setImage(const QIcon& image) = 0;
  // Whether the desktop shows the item now; a tray that appears later still shows it.
  virtual bool isVisibleInTray() const = 0;
};

}  // namespace lunvik
