#include <gtest/gtest.h>

#include <QCoreApplication>

// The Qt shell's core needs an application object for its event loop and translations.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
