// The main window as start-up shows it: its frame, its layout, fonts and focus order.
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "tests/ui/main_window_fixture.h"
#include "toolkit/qt/qt_fonts.h"

namespace uitest {
namespace {

TEST_F(MainWindowTest, FirstDisplayShowsANewGame) {
  EXPECT_TRUE(driver_.WindowShown(window_));
  EXPECT_EQ(driver_.Title(window_), "Zarnel Slots v2");
  const PixelRect client = driver_.ClientArea(window_);
  EXPECT_EQ(client.width, 281);
  EXPECT_EQ(client.height, 265);

  const Qt::WindowFlags flags = QtDriver::TopLevel(window_).windowFlags();
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  // Fixed size: no resizing, so nothing to maximise into.
  EXPECT_EQ(QtDriver::TopLevel(window_).minimumSize(), QtDriver::TopLevel(window_).maximumSize());
  EXPECT_EQ(QtDriver::TopLevel(window_).parentWidget(), nullptr) << "the window has no owner";

  for (const char* reel : kReelBoxes) {
    EXPECT_TRUE(driver_.Shown(window_, reel)) << reel;
    EXPECT_EQ(driver_.PictureShown(window_, reel), 0u) << reel << " is not empty";
  }
  EXPECT_TRUE(PullOffered());
  EXPECT_EQ(driver_.Focused(window_), "cmdPull");
  EXPECT_EQ(driver_.Text(window_, "lblThisTurn"), "");
  EXPECT_EQ(Balance(), "You have 50 tokens remaining");
  EXPECT_EQ(driver_.Text(window_, "lblFour"),
            "Four of a Kind:" + std::string(42, ' ') + "20 Tokens");
  EXPECT_EQ(driver_.Text(window_, "lblThree"),
            "Three of a Kind:" + std::string(40, ' ') + "10 Tokens");
  EXPECT_TRUE(driver_.Shown(window_, "lblFour"));
  EXPECT_TRUE(driver_.Shown(window_, "lblThree"));
  EXPECT_EQ(driver_.Text(window_, "fraPayouts"), "Payouts");
  for (const char* holder : kHolders) {
    EXPECT_FALSE(driver_.Shown(window_, holder)) << holder << " can be seen";
    EXPECT_NE(driver_.PictureShown(window_, holder), 0u) << holder << " holds no picture";
  }
}

// The window's table: every control where the layout puts it, in pixels at 15 twips each.
struct ControlRow {
  const char* name;
  const char* container;         // the window or a frame
  int left, top, width, height;  // twips
  const char* face;              // null: a picture box, which draws no text
  bool bold;
};

constexpr ControlRow kLayout[] = {
    {"fraImages", "frmSlots", 120, 120, 3975, 1215, "MS Sans Serif", false},
    {"imgFirst", "fraImages", 120, 240, 825, 825, nullptr, false},
    {"imgSecond", "fraImages", 1080, 240, 820, 820, nullptr, false},
    {"imgThird", "fraImages", 2040, 240, 820, 820, nullptr, false},
    {"imgFourth", "fraImages", 3000, 240, 820, 820, nullptr, false},
    {"cmdPull", "frmSlots", 120, 1440, 3975, 375, "MS Sans Serif", true},
    {"cmdNewGame", "frmSlots", 120, 1440, 3975, 375, "MS Sans Serif", true},
    {"lblThisTurn", "frmSlots", 120, 1920, 3975, 255, "MS Sans Serif", false},
    {"lblYourTokens", "frmSlots", 120, 2280, 3975, 255, "MS Sans Serif", false},
    {"fraPayouts", "frmSlots", 120, 2640, 3975, 765, "MS Sans Serif", true},
    {"lblFour", "fraPayouts", 120, 240, 3735, 255, "Arial", false},
    {"lblThree", "fraPayouts", 120, 480, 3735, 255, "Arial", false},
    {"cmdAbout", "frmSlots", 120, 3600, 1815, 255, "MS Sans Serif", false},
    {"cmdExit", "frmSlots", 2160, 3600, 1935, 255, "MS Sans Serif", false},
    {"Image1", "frmSlots", 120, 4920, 420, 420, nullptr, false},
    {"Image2", "frmSlots", 600, 4920, 420, 420, nullptr, false},
    {"Image3", "frmSlots", 1080, 4920, 420, 420, nullptr, false},
    {"Image4", "frmSlots", 1560, 4920, 420, 420, nullptr, false},
};

int Pixels(int twips) {
  return (twips + 7) / 15;
}

TEST_F(MainWindowTest, EveryControlHasItsPlaceFontAndFocusRank) {
  QWidget& top = QtDriver::TopLevel(window_);
  EXPECT_EQ(top.objectName(), "frmSlots");
  for (const ControlRow& row : kLayout) {
    SCOPED_TRACE(row.name);
    QWidget& widget = QtDriver::Widget(window_, row.name);
    EXPECT_EQ(widget.parentWidget()->objectName().toStdString(), row.container);
    EXPECT_EQ(
        driver_.Geometry(window_, row.name),
        (PixelRect{Pixels(row.left), Pixels(row.top), Pixels(row.width), Pixels(row.height)}));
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
TEST_F(MainWindowTest, FacesResolveToFontsWithTheLayoutsMetrics) {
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

}  // namespace
}  // namespace uitest
