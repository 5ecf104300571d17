#pragma once

#include <functional>
#include <memory>

class QMenu;

namespace lunvik {

class ILocalizer;

// What the status menu's items do.
struct MenuletActions {
  std::function<void()> openDownloadFolder;
  std::function<void()> downloadNow;
  std::function<void()> stopDownload;
  std::function<void()> openLogFolder;
  std::function<void()> showPreferences;
  std::function<void()> quit;
};

// Object names of the items, by which the program finds them whatever language their texts are in.
namespace menulet {
inline constexpr const char* kOpenDownloadFolder = "openDownloadFolder";
inline constexpr const char* kDownloadNow = "downloadNow";
inline constexpr const char* kStopDownload = "stopDownload";
// Each "Eject NAME" item, one per connected recorder downloaded from, added by the delegate after "Download Now".
inline constexpr const char* kEject = "eject";
inline constexpr const char* kOpenLogFolder = "openLogFolder";
inline constexpr const char* kPreferences = "preferences";
inline constexpr const char* kQuit = "quit";
}  // namespace menulet

// The status menu: "Open Download Folder", "Download Now", "Stop Download", "Open Log Folder", a separator,
// "Preferences…" and "Quit Lunvik", in the localizer's texts. Empty actions do nothing.
std::unique_ptr<QMenu> makeMenuletMenu(const ILocalizer& localizer, MenuletActions actions);

}  // namespace lunvik
