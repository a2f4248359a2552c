// Every text fits its control with the fonts that the set-up installs: nothing is cut off,
// and each payout amount is whole on its one line.
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <climits>
#include <string>

#include "tests/behaviour/main_window_fixture.h"
#include "tests/qt/qt_driver.h"
#include "toolkit/qt/qt_fonts.h"

namespace behaviour {
namespace {

// Bold that Windows-style simulation draws twice a pixel apart is a pixel wider in all.
int Extra(const QFont& font) {
  // One pixel is added to a measured text width only when SimulatesBold reports that simulated
  // bold draws the font.
  return toolkit::qt::SimulatesBold(font) ? 1 : 0;
}

// Lays the label's text out in a rectangle as wide as the label and half of INT_MAX high, so that
// the height never cuts the layout short, then compares that size with the label's own.
void ExpectLabelFits(const QLabel& label, bool oneLine) {
  const QFontMetrics metrics(label.font());
  // The label's alignment and its wrapping go into the flags, so that the text wraps in the
  // measurement as it does on screen.
  const int flags = static_cast<int>(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
  const QRect needed =
      metrics.boundingRect(QRect(0, 0, label.width(), INT_MAX / 2), flags, label.text());
  EXPECT_LE(needed.width() + Extra(label.font()), label.width()) << "cut off at the right";
  EXPECT_LE(needed.height(), label.height()) << "cut off below";
  if (oneLine) {
    // A wrapping label could pass the width check by breaking its text, so one-line captions also
    // need their whole fractional advance to fit the width.
    EXPECT_LE(QFontMetricsF(label.font()).horizontalAdvance(label.text()), label.width())
        << "does not fit on one line";
    // One line's height is the height of a single "X" laid out with the same flags; a taller
    // layout means that the text broke onto a second line.
    const int line =
        metrics.boundingRect(QRect(0, 0, label.width(), INT_MAX / 2), flags, QStringLiteral("X"))
            .height();
    EXPECT_LE(needed.height(), line) << "wraps";
  }
}

// Builds the style option from the button itself, so the style works out the contents rectangle,
// the room left inside the frame and margins, as it does when it paints.
void ExpectButtonFits(const QPushButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  option.rect = button.rect();
  const QRect room =
      button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
  const QFontMetrics metrics(button.font());
  EXPECT_LE(metrics.horizontalAdvance(button.text()) + Extra(button.font()), room.width());
  EXPECT_LE(metrics.height(), room.height());
}

using QtTextFitTest = MainWindowTest;

struct Caption {
  const char* control;
  const char* text;  // null: as the window shows it
};

TEST_F(QtTextFitTest, EveryCaptionFitsItsControl) {
  // Text captions are set before measuring; the balance runs from 0 to a five-digit amount.
  // Entries with no text check the caption that the window was built with.
  const Caption captions[] = {
      {"lblThisTurn", "You won 10 tokens!"},
      {"lblThisTurn", "You won 20 tokens!"},
      {"lblYourTokens", "You have 0 tokens remaining"},
      {"lblYourTokens", "You have 32767 tokens remaining"},
      {"lblFour", nullptr},
      {"lblThree", nullptr},
      {"cmdPull", nullptr},
      {"cmdNewGame", nullptr},
      {"cmdAbout", nullptr},
      {"cmdExit", nullptr},
  };
  for (const Caption& caption : captions) {
    SCOPED_TRACE(std::string(caption.control) + " " + (caption.text ? caption.text : ""));
    // The caption is set through the toolkit's control, so the Qt widget holds the new text before
    // it is measured.
    if (caption.text) window_.control(caption.control).SetCaption(caption.text);
    QWidget& widget = QtDriver::Widget(window_, caption.control);
    // Only labels and push buttons are listed, so any control that is not a QLabel is taken as a
    // push button.
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
      ExpectLabelFits(*label, /*oneLine=*/true);
    } else {
      ExpectButtonFits(static_cast<QPushButton&>(widget));
    }
  }

  // The About window's texts, the warning wrapped within its four lines.
  driver_.Click(window_, "cmdAbout");
  // Stops here if About did not open, before the null window is dereferenced.
  ASSERT_NE(window_.about(), nullptr);
  for (const char* label : {"lblTitle", "lblVersion", "lblDescription", "lblDisclaimer"}) {
    SCOPED_TRACE(label);
    // lblDisclaimer may wrap within its height; every other About label must stay on one line.
    ExpectLabelFits(static_cast<QLabel&>(QtDriver::Widget(*window_.about(), label)),
                    std::string(label) != "lblDisclaimer");
  }
  ExpectButtonFits(static_cast<QPushButton&>(QtDriver::Widget(*window_.about(), "cmdOK")));
}

}  // namespace
}  // namespace behaviour
