#include <gtest/gtest.h>

#include <QApplication>

// The behaviour tests need one QApplication for the whole run; listing the tests needs none,
// so that the build can list them without a display.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zarnel Slots"));
  return RUN_ALL_TESTS();
}
