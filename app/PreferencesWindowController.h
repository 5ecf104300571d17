#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QObject>
#include <QString>

#include "app/LoginItem.h"
#include "common/ISettings.h"

class QDialog;
class QRect;
class QWidget;

namespace Ui {
class PreferencesWindowController;
}

namespace lunvik {

class SettingsBinding;

// The preferences window: every control is bound to its setting; its behaviours of their own are the download
// folder, chosen or typed and checked, and the login item, switched at once. The window is loaded from its Designer
// file on first access, not at creation.
class PreferencesWindowController : public QObject {
 public:
  // Shows a folder chooser attached to the window and returns at once; calls chosen only when the user confirms.
  using FolderChooser =
      std::function<void(QWidget* window, const QString& startFolder, std::function<void(const QString&)> chosen)>;

  // The login item as the window sees and switches it.
  struct LoginItemSwitch {
    std::function<LoginItem::State()> state;
    std::function<bool(bool on)> set;  // false when it could not be switched
  };

  explicit PreferencesWindowController(ISettings& settings, QObject* parent = nullptr);
  ~PreferencesWindowController() override;

  QDialog* window();
  // Puts the window in front of all others and activates the program.
  void showWindow();
  // Sizes the window to its content where that fits the screen's free area, else to that area, the content then
  // scrolling; the window stays within it.
  void fitWithin(const QRect& available);
  // The action of the folder button.
  void selectDirectory();
  // Tests put a chooser here that never blocks.
  void setFolderChooser(FolderChooser chooser) { chooser_ = std::move(chooser); }
  // What the Download History button opens; without it the button is greyed.
  void setShowHistory(std::function<void()> show);
  // Tests put a login item here that is no file of the session's.
  void setLoginItemSwitch(LoginItemSwitch loginItem) { loginItem_ = std::move(loginItem); }

 protected:
  virtual void setUpWindow();

 private:
  void updateEnabledControls();
  void showDownloadFolder();
  // Checks the typed folder and shows what is wrong with it; the clean absolute path when nothing is.
  std::optional<QString> checkTypedFolder();
  void storeTypedFolder();
  // The action of the Create button, shown while the typed folder does not exist.
  void createTypedFolder();
  void storeDownloadFolder(const QString& folder);
  void showStartAtLogin();
  void switchStartAtLogin(bool on);

  ISettings& settings_;
  FolderChooser chooser_;
  LoginItemSwitch loginItem_;
  std::function<void()> showHistory_;
  std::unique_ptr<Ui::PreferencesWindowController> ui_;
  QDialog* window_ = nullptr;  // owned; deleted with the controller
  SettingsBinding* binding_ = nullptr;
};

// What keeps the typed path from being the download folder, as the window shows it; empty when nothing does.
QString downloadFolderProblem(const QString& typed);

// The platform's folder chooser: a window-modal dialog that picks one existing folder.
void showFolderDialog(QWidget* window, const QString& startFolder, std::function<void(const QString&)> chosen);

}  // namespace lunvik
