#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QString>

#include "common/ISettings.h"

class QDialog;
class QWidget;

namespace Ui {
class PreferencesWindowController;
}

namespace lunvik {

class SettingsBinding;

// The preferences window: every control is bound to its setting; the one behaviour of its own is choosing the
// download folder. The window is loaded from its Designer file on first access, not at creation.
class PreferencesWindowController : public QObject {
 public:
  // Shows a folder chooser attached to the window and returns at once; calls chosen only when the user confirms.
  using FolderChooser =
      std::function<void(QWidget* window, const QString& startFolder, std::function<void(const QString&)> chosen)>;

  explicit PreferencesWindowController(ISettings& settings, QObject* parent = nullptr);
  ~PreferencesWindowController() override;

  static QString windowNibName() { return QStringLiteral("PreferencesWindowController"); }

  QDialog* window();
  bool isWindowLoaded() const { return window_ != nullptr; }
  // Puts the window in front of all others and activates the program.
  void showWindow();
  // The action of the folder button.
  void selectDirectory();
  // Tests put a chooser here that never blocks.
  void setFolderChooser(FolderChooser chooser) { chooser_ = std::move(chooser); }

 protected:
  virtual void windowDidLoad();

 private:
  void updateEnabledControls();
  void showDownloadFolder();

  ISettings& settings_;
  FolderChooser chooser_;
  std::unique_ptr<Ui::PreferencesWindowController> ui_;
  QDialog* window_ = nullptr;  // owned; deleted with the controller
  SettingsBinding* binding_ = nullptr;
};

// The platform's folder chooser: a window-modal dialog that picks one existing folder.
void showFolderDialog(QWidget* window, const QString& startFolder, std::function<void(const QString&)> chosen);

}  // namespace lunvik
