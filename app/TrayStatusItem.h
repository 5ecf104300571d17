#pragma once

#include <functional>

#include <QSystemTrayIcon>

#include "app/IStatusItem.h"

namespace lunvik {

// The status item as a tray icon (StatusNotifierItem or the X11 tray, whichever the desktop offers).
class TrayStatusItem final : public IStatusItem {
 public:
  TrayStatusItem();

  void setMenu(QMenu* menu) override;
  void setImage(const QIcon& image) override;
  void setToolTip(const QString& text) override;
  void setOpenPreferences(std::function<void()> open) override;
  bool isVisibleInTray() const override;

  // A click pops the menu up at the pointer, as most hosts only do on a right click; a double or middle click, which
  // hosts without a menu of their own still send, opens the preferences.
  void onActivated(QSystemTrayIcon::ActivationReason reason);
  const QSystemTrayIcon& icon() const { return icon_; }

 private:
  QPoint menuPosition() const;

  QSystemTrayIcon icon_;
  QMenu* menu_ = nullptr;
  std::function<void()> openPreferences_;
};

}  // namespace lunvik
