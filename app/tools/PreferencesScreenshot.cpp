// Renders the preferences window with the registered defaults into a PNG, for the documentation.
// Run: lunvik_preferences_screenshot OUTPUT.png [TYPED_FOLDER] (on the offscreen platform, or under Xvfb). The
// download folder is ~/Documents, which should exist for the window to show no problem with it; a typed folder is
// typed into the folder field, to show what the window says of it.

#include <cstdio>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include "app/DesktopScale.h"
#include "app/PreferencesWindowController.h"
#include "common/MemorySettings.h"
#include "common/SettingsKeys.h"
#include "qtcore/QtLocalizer.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  lunvik::followDesktopScale();
  QApplication app(argc, argv);
  // The window in the language of the environment (LANG, LANGUAGE), as the agent shows it.
  const lunvik::QtLocalizer localizer;
  lunvik::MemorySettings store;
  store.registerDefaults(lunvik::settings::defaultSettings((QDir::homePath() + "/Documents").toStdString()));
  lunvik::PreferencesWindowController controller(store);
  // The session's own login item is neither read nor written for a picture.
  controller.setLoginItemSwitch({[] { return lunvik::LoginItem::State::kMissing; }, [](bool) { return true; }});
  controller.showWindow();
  if (argc > 2) {
    auto* field = controller.window()->findChild<QLineEdit*>(QStringLiteral("downloadFolderField"));
    field->setText(QString::fromLocal8Bit(argv[2]));
    emit field->textEdited(field->text());
  }
  QApplication::processEvents();
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("preferences.png");
  QScreen* screen = controller.window()->screen();
  std::fprintf(stderr, "screen %dx%d, scale %.2f, window %dx%d\n", screen->geometry().width(),
               screen->geometry().height(), screen->devicePixelRatio(), controller.window()->width(),
               controller.window()->height());
  // LUNVIK_SCREENSHOT_SCREEN=1: the whole screen, to show how the window sits on it.
  if (qEnvironmentVariableIntValue("LUNVIK_SCREENSHOT_SCREEN") == 1) {
    // The window manager maps and frames the window in its own time.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 1500) {
      QApplication::processEvents(QEventLoop::AllEvents, 50);
      QThread::msleep(20);
    }
    return screen->grabWindow(0).save(out) ? 0 : 1;
  }
  return controller.window()->grab().save(out) ? 0 : 1;
}
