// What a Wayland compositor asks of the two fixed-size windows, on a real one (headless Weston;
// tests/qt/CMakeLists.txt). Elsewhere these tests are skipped.
#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>
#include <string>

#include "tests/behaviour/main_window_fixture.h"
#include "tests/qt/qt_driver.h"

namespace behaviour {
namespace {

class WaylandWindowTest : public MainWindowTest {
 protected:
  void SetUp() override {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
      GTEST_SKIP() << "a Wayland compositor's rules, tested on one";
    }
  }

  static QWidget* AboutWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() == "frmAbout" && widget->isVisible()) return widget;
    }
    return nullptr;
  }

  // Long enough for the compositor to answer and for the windows to repaint: a compositor that
  // ends the program does it at the repaint after its answer.
  static void LetTheCompositorAnswer(QWidget& window) {
    QTest::qWait(300);
    window.update();
    QTest::qWait(300);
  }
};

// Qt's own title bar offers a maximise button on both windows, and its click asks exactly this.
TEST_F(WaylandWindowTest, AMaximiseRequestLeavesBothWindowsAtTheirSizeAndTheGamePlaying) {
  Draw({1, 2, 3, 4});
  driver_.Click(window_, "cmdPull");
  const std::string balance = Balance();
  driver_.Click(window_, "cmdAbout");
  QWidget* about = AboutWindow();
  ASSERT_NE(about, nullptr);

  for (QWidget* window : {&QtDriver::TopLevel(window_), about}) {
    SCOPED_TRACE(window->objectName().toStdString());
    const QSize fixed = window->size();
    window->windowHandle()->setWindowStates(Qt::WindowMaximized);
    LetTheCompositorAnswer(*window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), fixed);
    EXPECT_EQ(window->windowHandle()->windowStates() & Qt::WindowMaximized, Qt::WindowNoState);
  }

  EXPECT_EQ(Balance(), balance);
  Draw({4, 4, 4, 4});
  driver_.Click(window_, "cmdPull");
  EXPECT_NE(Balance(), balance);
}

}  // namespace
}  // namespace behaviour
