// What a Wayland compositor asks of the two fixed-size windows, on a real one (headless Weston;
// tests/qt/CMakeLists.txt). Elsewhere these tests are skipped.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/behaviour/main_window_fixture.h"
#include "tests/qt/qt_driver.h"
#include "toolkit/rules/contrast.h"
#include "ui/frmAbout.h"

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

  static toolkit::Rgb ToRgb(const QColor& color) {
    return {static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
            static_cast<std::uint8_t>(color.blue())};
  }

  // Long enough for the compositor to answer and for the windows to repaint: a compositor that
  // ends the program does it at the repaint after its answer.
  static void LetTheCompositorAnswer(QWidget& window) {
    QTest::qWait(300);
    window.update();
    QTest::qWait(300);
  }
};

// Qt's own title bar there offers a maximise button whatever a window's flags say, and About a
// minimise button too: both windows go without it and offer the buttons of the other builds on a
// bar of their own, above the client area as it is elsewhere.
TEST_F(WaylandWindowTest, EachWindowsOwnBarOffersJustItsButtonsAboveTheSameClientArea) {
  struct Row {
    toolkit::Form& form;
    std::vector<std::string> buttons;
    QSize client;  // at 96 dpi
  };
  const Row rows[] = {{window_, {"Minimise", "Close"}, {281, 265}},
                      {OpenAbout(), {"Close"}, {289, 191}}};
  for (const Row& row : rows) {
    QWidget& top = QtDriver::TopLevel(row.form);
    SCOPED_TRACE(top.objectName().toStdString());
    EXPECT_TRUE(top.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(QtDriver::OwnTitleBarButtons(top), row.buttons);
    // The compositor still has the window's title, for its task list.
    EXPECT_EQ(top.windowHandle()->title().toStdString(), driver_.Title(row.form));

    const QWidget& client = QtDriver::Client(row.form);
    ASSERT_NE(&client, &top);
    EXPECT_EQ(client.size(), row.client);
    // A one-pixel outline round the bar and the client area.
    const int bar = client.y() - 1;
    EXPECT_GT(bar, 0);
    EXPECT_EQ(client.x(), 1);
    EXPECT_EQ(top.size(), QSize(row.client.width() + 2, row.client.height() + bar + 2));
    EXPECT_EQ(top.minimumSize(), top.maximumSize());
  }
}

// The bar takes its colours from the theme, so that its caption reads on each of them.
TEST_F(WaylandWindowTest, TheBarsCaptionReadsOnEveryTheme) {
  for (const Theme theme : {Theme::Light, Theme::Dark, Theme::HighContrast}) {
    SCOPED_TRACE(static_cast<int>(theme));
    const auto inUse = driver_.UseTheme(theme);
    QWidget& top = QtDriver::TopLevel(window_);
    const int bar = QtDriver::Client(window_).y();
    const QImage shown = top.grab().toImage();
    const double scale = top.devicePixelRatioF();
    // Left of the caption, inside the outline: the bar's ground.
    const QColor ground =
        shown.pixelColor(static_cast<int>(3 * scale), static_cast<int>(3 * scale));
    double strongest = 1;
    for (int y = 0; y < static_cast<int>(bar * scale); ++y) {
      for (int x = 0; x < shown.width() / 2; ++x) {
        const QColor ink = shown.pixelColor(x, y);
        strongest = std::max(strongest, toolkit::ContrastRatio(ToRgb(ink), ToRgb(ground)));
      }
    }
    EXPECT_GE(strongest, toolkit::kMinimumTextContrast);
    EXPECT_NE(ground,
              shown.pixelColor(static_cast<int>(3 * scale), static_cast<int>(bar * scale) + 1))
        << "the bar does not stand apart from the client area";
  }
}

// What a screen reader finds: the window named by its title, the bar's buttons by what they do,
// and the window's controls as they are elsewhere.
TEST_F(WaylandWindowTest, AScreenReaderFindsTheBarsButtonsAndTheControlsUnderIt) {
  const auto find = [](QAccessibleInterface* in, QAccessible::Role role, const QString& name,
                       const auto& self) -> QAccessibleInterface* {
    if (in->role() == role && in->text(QAccessible::Name) == name) return in;
    for (int i = 0; i < in->childCount(); ++i) {
      if (QAccessibleInterface* found = self(in->child(i), role, name, self)) return found;
    }
    return nullptr;
  };
  struct Row {
    toolkit::Form& form;
    QAccessible::Role role;
    std::vector<QString> buttons;
  };
  const Row rows[] = {{window_, QAccessible::Window, {"Minimise", "Close", "Pull", "About"}},
                      {OpenAbout(), QAccessible::Dialog, {"Close", "OK"}}};
  for (const Row& row : rows) {
    QAccessibleInterface* window =
        QAccessible::queryAccessibleInterface(&QtDriver::TopLevel(row.form));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), row.role);
    EXPECT_EQ(window->text(QAccessible::Name).toStdString(), driver_.Title(row.form));
    for (const QString& button : row.buttons) {
      EXPECT_NE(find(window, QAccessible::Button, button, find), nullptr) << button.toStdString();
    }
    EXPECT_EQ(find(window, QAccessible::Button, "Maximise", find), nullptr);
  }
  EXPECT_EQ(find(QAccessible::queryAccessibleInterface(&QtDriver::TopLevel(*window_.about())),
                 QAccessible::Button, "Minimise", find),
            nullptr);
}

TEST_F(WaylandWindowTest, TheBarsCloseButtonUnloadsAboutAsOKDoes) {
  Draw({1, 2, 3, 4});
  driver_.Click(window_, "cmdPull");
  const std::string balance = Balance();
  ui::frmAbout& about = OpenAbout();
  QAbstractButton* close = QtDriver::OwnTitleBarButton(QtDriver::TopLevel(about), "Close");
  ASSERT_NE(close, nullptr);
  QTest::mouseClick(close, Qt::LeftButton);
  driver_.Pump();
  EXPECT_FALSE(about.IsLoaded());
  EXPECT_EQ(window_.about(), &about);
  EXPECT_EQ(driver_.WindowsShown(), std::vector<std::string>{"Zarnel Slots v2"});
  EXPECT_FALSE(driver_.ProgramEnded());
  EXPECT_EQ(Balance(), balance);
  // Built anew from its definition, as after OK.
  EXPECT_EQ(driver_.Title(OpenAbout()), "About Zarnel Slots");
}

TEST_F(WaylandWindowTest, TheMainWindowsCloseButtonEndsTheProgramAsItsCloseBoxDoes) {
  QAbstractButton* close = QtDriver::OwnTitleBarButton(QtDriver::TopLevel(window_), "Close");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(driver_.RunLoop([close] {
    QTest::mouseClick(close, Qt::LeftButton);
    return false;
  }),
            0);
  EXPECT_FALSE(window_.IsLoaded());
  EXPECT_EQ(driver_.WindowsShown(), std::vector<std::string>{});
}

// The protocol never tells a client that its window is minimised: what the button asks of Qt.
TEST_F(WaylandWindowTest, TheMainWindowsMinimiseButtonAsksToMinimise) {
  QWidget& top = QtDriver::TopLevel(window_);
  QAbstractButton* minimise = QtDriver::OwnTitleBarButton(top, "Minimise");
  ASSERT_NE(minimise, nullptr);
  std::vector<Qt::WindowState> asked;
  QObject::connect(top.windowHandle(), &QWindow::windowStateChanged, minimise,
                   [&asked](Qt::WindowState state) { asked.push_back(state); });
  QTest::mouseClick(minimise, Qt::LeftButton);
  EXPECT_EQ(asked, std::vector<Qt::WindowState>{Qt::WindowMinimized});
  LetTheCompositorAnswer(top);
  EXPECT_FALSE(driver_.ProgramEnded());
  EXPECT_TRUE(top.isVisible());
}

// A compositor may still ask a window to maximise (a key of its own), which is what Qt's own
// title bar asked on both windows.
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
