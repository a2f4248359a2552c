// The main window on Qt: its widget tree, fonts and focus chain.
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "tests/behaviour/main_window_fixture.h"
#include "tests/qt/qt_driver.h"
#include "toolkit/qt/qt_fonts.h"

namespace behaviour {
namespace {

using QtMainWindowTest = MainWindowTest;

// Every control in its container, with its font and focus policy.
struct ControlRow {
  const char* name;
  const char* container;  // the window or a frame
  const char* face;       // null: a picture box, which draws no text
  bool bold;
};

constexpr ControlRow kLayout[] = {
    {"fraImages", "frmSlots", "MS Sans Serif", false},
    {"imgFirst", "fraImages", nullptr, false},
    {"imgSecond", "fraImages", nullptr, false},
    {"imgThird", "fraImages", nullptr, false},
    {"imgFourth", "fraImages", nullptr, false},
    {"cmdPull", "frmSlots", "MS Sans Serif", true},
    {"cmdNewGame", "frmSlots", "MS Sans Serif", true},
    {"lblThisTurn", "frmSlots", "MS Sans Serif", false},
    {"lblYourTokens", "frmSlots", "MS Sans Serif", false},
    {"fraPayouts", "frmSlots", "MS Sans Serif", true},
    {"lblFour", "fraPayouts", "Arial", false},
    {"lblThree", "fraPayouts", "Arial", false},
    {"cmdAbout", "frmSlots", "MS Sans Serif", false},
    {"cmdExit", "frmSlots", "MS Sans Serif", false},
    {"Image1", "frmSlots", nullptr, false},
    {"Image2", "frmSlots", nullptr, false},
    {"Image3", "frmSlots", nullptr, false},
    {"Image4", "frmSlots", nullptr, false},
};

TEST_F(QtMainWindowTest, EveryControlHasItsContainerFontAndFocusRank) {
  QWidget& top = QtDriver::TopLevel(window_);
  EXPECT_EQ(top.objectName(), "frmSlots");
  for (const ControlRow& row : kLayout) {
    SCOPED_TRACE(row.name);
    QWidget& widget = QtDriver::Widget(window_, row.name);
    EXPECT_EQ(widget.parentWidget()->objectName().toStdString(), row.container);
    if (row.face) {
      const QFont font = widget.font();
      EXPECT_EQ(font.family().toStdString(), row.face);
      EXPECT_EQ(font.pointSizeF(), 8.25);
      EXPECT_EQ(font.weight(), row.bold ? QFont::Bold : QFont::Normal);
      EXPECT_FALSE(font.italic() || font.underline() || font.strikeOut());
    }
    // Only the buttons take the focus.
    const bool button = std::string(row.name).starts_with("cmd");
    EXPECT_EQ(widget.focusPolicy() != Qt::NoFocus, button);
  }

  // The focus chain among the buttons follows their tab indexes.
  std::vector<std::string> order;
  QWidget* pull = &QtDriver::Widget(window_, "cmdPull");
  QWidget* widget = pull;
  do {
    if (widget->focusPolicy() & Qt::TabFocus) order.push_back(widget->objectName().toStdString());
    widget = widget->nextInFocusChain();
  } while (widget != pull);
  EXPECT_EQ(order, (std::vector<std::string>{"cmdPull", "cmdAbout", "cmdExit", "cmdNewGame"}));
}

// The faces resolve to fonts with the layout's metrics: Wine's MS Sans Serif in its 8-point
// strike (13 pixels from top to bottom, as on Windows) and Liberation Sans for Arial.
TEST_F(QtMainWindowTest, FacesResolveToFontsWithTheLayoutsMetrics) {
  const QFont window = QtDriver::Widget(window_, "lblYourTokens").font();
  EXPECT_EQ(QFontInfo(window).family(), "MS Sans Serif");
  EXPECT_EQ(QFontMetrics(window).height(), 13);
  const QFont payout = QtDriver::Widget(window_, "lblFour").font();
  EXPECT_EQ(QFontInfo(payout).family(), "Liberation Sans");
  EXPECT_EQ(QFontInfo(payout).pixelSize(), 11);
  // The bitmap face has no bold: it is drawn bold the way Windows does, a pixel wider a glyph.
  const QFont bold = QtDriver::Widget(window_, "cmdPull").font();
  EXPECT_TRUE(toolkit::qt::SimulatesBold(bold));
  EXPECT_EQ(bold.letterSpacing(), 1);
  EXPECT_FALSE(toolkit::qt::SimulatesBold(window));
  EXPECT_EQ(window.letterSpacing(), 0);
}

// A button that hides under the focus of a window that is not active hands the focus on at
// once, as in the active window: read without activating the window, which would move it too.
TEST_F(QtMainWindowTest, AButtonHiddenWhileItsWindowIsInactiveLeavesNoFocusBehind) {
  window_.cmdAbout_Click();  // a click on About would take the focus off Pull
  ASSERT_NE(window_.about(), nullptr);
  QtDriver::Activate(QtDriver::TopLevel(*window_.about()));
  const QWidget& top = QtDriver::TopLevel(window_);
  ASSERT_EQ(top.focusWidget(), &QtDriver::Widget(window_, "cmdPull"));
  window_.control("cmdPull").SetVisible(false);
  EXPECT_EQ(top.focusWidget(), &QtDriver::Widget(window_, "cmdAbout"));
  EXPECT_EQ(driver_.Focused(window_), "cmdAbout");
}

}  // namespace
}  // namespace behaviour
