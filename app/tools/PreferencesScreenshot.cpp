// Renders the preferences window with the registered defaults into a PNG, for the documentation.
// Run: lunvik_preferences_screenshot OUTPUT.png (on the offscreen platform, or under Xvfb).

#include <QApplication>
#include <QDialog>
#include <QPixmap>

#include "app/PreferencesWindowController.h"
#include "common/MemorySettings.h"
#include "common/SettingsKeys.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  lunvik::MemorySettings store;
  store.registerDefaults(lunvik::settings::defaultSettings("/home/alex/Documents"));
  lunvik::PreferencesWindowController controller(store);
  controller.showWindow();
  QApplication::processEvents();
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("preferences.png");
  return controller.window()->grab().save(out) ? 0 : 1;
}
