#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

// The behaviour tests need one QApplication for the whole run; listing the tests needs none,
// so that the build can list them without a display.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zarnel Slots"));
  const int status = RUN_ALL_TESTS();
  if (QGuiApplication::platformName() == QStringLiteral("wayland")) {
    // Qt 6.4's Wayland client can deadlock while tearing its display down (the main thread
    // waits for its event thread, which waits in wl_display_read_events for a read the main
    // thread prepared): about one run in ten hung after every test had passed. The results are
    // in; nothing of the tests runs in the teardown.
    std::fflush(nullptr);
    std::_Exit(status);
  }
  return status;
}
