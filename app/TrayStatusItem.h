#pragma once

#include <QSystemTrayIcon>

#include "app/IStatusItem.h"

namespace lunvik {

// The status item as a tray icon (StatusNotifierItem or the X11 tray, whichever the desktop offers).
class TrayStatusItem final : public IStatusItem {
 public:
  TrayStatusItem();

  void setMenu(QMenu* menu) override;
  void setImage(const QIcon& image) override;
  bool isVisibleInTray() const override;

 private:
  QSystemTrayIcon icon_;
};

}  // namespace lunvik
