#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>

// The panel's widgets need an application object. Offscreen also when the test list is read without ctest's
// environment, so that no display is ever needed.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
