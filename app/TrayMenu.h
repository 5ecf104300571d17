#pragma once

#include <functional>
#include <memory>

class QMenu;

namespace lunvik {

class ILocalizer;

// What the status menu's items do.
struct TrayMenuActions {
  std::function<void()> openDownloadFolder;
  // Fills the "Recent Downloads" submenu as the menu opens; empty: no such submenu.
  std::function<void(QMenu& submenu)> fillRecentDownloads;
  std::function<void()> showHistory;  // empty: no such item
  std::function<void()> downloadNow;
  std::function<void()> stopDownload;
  std::function<void()> openLogFolder;
  std::function<void()> showPreferences;
  std::function<void()> quit;
};

// Object names of the items, by which the program finds them whatever language their texts are in.
namespace tray_menu {
inline constexpr const char* kOpenDownloadFolder = "openDownloadFolder";
inline constexpr const char* kRecentDownloads = "recentDownloads";
inline constexpr const char* kDownloadHistory = "downloadHistory";
inline constexpr const char* kDownloadNow = "downloadNow";
inline constexpr const char* kStopDownload = "stopDownload";
// Each "Eject NAME" item, one per connected recorder downloaded from, added by the agent after "Download Now".
inline constexpr const char* kEject = "eject";
inline constexpr const char* kOpenLogFolder = "openLogFolder";
inline constexpr const char* kPreferences = "preferences";
inline constexpr const char* kQuit = "quit";
}  // namespace tray_menu

// The status menu: "Open Download Folder", "Recent Downloads", "Download History…", "Download Now", "Stop Download",
// "Open Log Folder", a separator, "Preferences…" and "Quit Lunvik", in the localizer's texts. Empty actions do nothing;
// the history's items are only there with their actions.
std::unique_ptr<QMenu> makeTrayMenu(const ILocalizer& localizer, TrayMenuActions actions);

}  // namespace lunvik
