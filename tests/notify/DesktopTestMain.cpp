#include <gtest/gtest.h>

#include <QCoreApplication>

// D-Bus answers and signals arrive through the application's event loop.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
