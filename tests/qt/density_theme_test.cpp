// What the windows show at the density of the screen (the test runs once per scale factor,
// QT_SCALE_FACTOR) and on dark and high-contrast themes, read back from their pixels.
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "tests/behaviour/main_window_fixture.h"
#include "tests/qt/qt_driver.h"
#include "toolkit/contrast.h"
#include "toolkit/qt/qt_fonts.h"
#include "toolkit/qt/qt_style.h"

namespace behaviour {
namespace {

// A control's pixels as the screen shows them, in device pixels.
QImage Pixels(QWidget& widget) {
  return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

toolkit::Rgb ToRgb(QRgb pixel) {
  return {static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
          static_cast<std::uint8_t>(qBlue(pixel))};
}

// The colour that most of the image has.
QRgb Background(const QImage& image) {
  std::map<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y) & 0xFFFFFF];
  }
  return std::max_element(counts.begin(), counts.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

using QtDensityTest = MainWindowTest;

// Pixels that stand out from the background: the text's ink.
bool IsInk(QRgb pixel, QRgb background) {
  return toolkit::ContrastRatio(ToRgb(pixel), ToRgb(background)) >= 2.0;
}

struct InkBox {
  int top = -1, bottom = -1, left = -1, right = -1;  // inclusive; -1 when there is none
  int height() const { return top < 0 ? 0 : bottom - top + 1; }
};

InkBox InkOf(const QImage& image, QRect area = {}) {
  if (area.isNull()) area = image.rect();
  const QRgb background = Background(image);
  InkBox box;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (!IsInk(image.pixel(x, y), background)) continue;
      if (box.top < 0) box.top = y;
      box.bottom = y;
      box.left = box.left < 0 ? x : std::min(box.left, x);
      box.right = std::max(box.right, x);
    }
  }
  return box;
}

double Scale() {
  return qApp->primaryScreen() ? qApp->primaryScreen()->devicePixelRatio() : 1.0;
}

// "Pull" as the window font draws it at 100 %, for comparison.
int PullInkAtOneHundredPercent() {
  const QFont font = toolkit::qt::ToQFont({"MS Sans Serif", 8.25, toolkit::kFontWeightBold}, 96);
  QImage image(80, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  toolkit::qt::ControlStyle style;
  style.drawItemText(&painter, image.rect(), Qt::AlignCenter, QPalette(), true, "Pull",
                     QPalette::NoRole);
  painter.end();
  return InkOf(image).height();
}

TEST_F(QtDensityTest, WindowFontIsDrawnAtTheScreensScale) {
  const double scale = Scale();
  SCOPED_TRACE("scale " + std::to_string(scale));
  QWidget& pull = QtDriver::Widget(window_, "cmdPull");
  const int atHundred = PullInkAtOneHundredPercent();
  ASSERT_GT(atHundred, 0);
  const QImage pixels = Pixels(pull);
  // The button's own border is ink too: look only inside it.
  const QRect inside = pixels.rect().adjusted(pixels.width() / 4, static_cast<int>(4 * scale),
                                              -pixels.width() / 4, -static_cast<int>(4 * scale));
  const int ink = InkOf(pixels, inside).height();
  // The scalable face's glyphs are a little shorter for their size than the bitmap face's.
  EXPECT_GE(ink, 0.85 * scale * atHundred) << ink << " device pixels against " << atHundred;
  if (scale >= 2) {
    EXPECT_GE(ink, 1.8 * atHundred);
  }
  // The bold caption stays bold: a bold face, or the bitmap face's drawn-twice bold.
  const QFont font = pull.font();
  EXPECT_TRUE(QFontInfo(font).bold() || toolkit::qt::SimulatesBold(font));
  if (scale == 1.0) {
    EXPECT_EQ(QFontInfo(QtDriver::Widget(window_, "lblYourTokens").font()).family(),
              "MS Sans Serif");
  }
}

TEST_F(QtDensityTest, PayoutAmountsEndTogetherOnOneLine) {
  const double scale = Scale();
  SCOPED_TRACE("scale " + std::to_string(scale));
  std::map<std::string, InkBox> ink;
  for (const char* label : {"lblFour", "lblThree"}) {
    const QImage pixels = Pixels(QtDriver::Widget(window_, label));
    ink[label] = InkOf(pixels);
    // One line: ink no taller than the face's line.
    EXPECT_LE(ink[label].height(),
              QFontMetrics(QtDriver::Widget(window_, label).font()).height() * scale + 1)
        << label;
  }
  EXPECT_NEAR(ink["lblFour"].right, ink["lblThree"].right, 1);
}

// The colour in the middle of a horizontal line of the About window's surface.
QRgb LineColour(const QImage& surface, const toolkit::LineDef& line) {
  const double scale = Scale();
  const double middle = toolkit::TwipsToPixels(line.y1) + line.widthPixels / 2.0;
  return surface.pixel(static_cast<int>(toolkit::TwipsToPixels(2000) * scale),
                       static_cast<int>(middle * scale)) &
         0xFFFFFF;
}

// The About window's separators: gray with white below, twice.
constexpr toolkit::LineDef kGray1{"Line1", 2, 240, 1110, 4200, 1110, {128, 128, 128}, 1};
constexpr toolkit::LineDef kWhite1{"Line1", 3, 240, 1125, 4200, 1125, {255, 255, 255}, 2};
constexpr toolkit::LineDef kGray2{"Line1", 1, 90, 2205, 4200, 2205, {128, 128, 128}, 1};
constexpr toolkit::LineDef kWhite2{"Line1", 0, 105, 2220, 4200, 2220, {255, 255, 255}, 2};

// Palettes as real users set them: a dark scheme, and black high contrast.
QPalette DarkPalette() {
  QPalette palette(QColor(53, 53, 53));
  palette.setColor(QPalette::WindowText, Qt::white);
  palette.setColor(QPalette::ButtonText, Qt::white);
  palette.setColor(QPalette::Text, Qt::white);
  palette.setColor(QPalette::Base, QColor(42, 42, 42));
  return palette;
}

QPalette HighContrastPalette() {
  QPalette palette(Qt::black);
  palette.setColor(QPalette::WindowText, Qt::white);
  palette.setColor(QPalette::ButtonText, Qt::white);
  palette.setColor(QPalette::Text, Qt::white);
  palette.setColor(QPalette::Base, Qt::black);
  palette.setColor(QPalette::Light, Qt::white);
  palette.setColor(QPalette::Dark, QColor(128, 128, 128));
  return palette;
}

// Sets the application's palette for one test and puts the old one back.
class ThemeScope {
 public:
  explicit ThemeScope(const QPalette& palette) : old_(QApplication::palette()) {
    QApplication::setPalette(palette);
  }
  ~ThemeScope() { QApplication::setPalette(old_); }
  ThemeScope(const ThemeScope&) = delete;
  ThemeScope& operator=(const ThemeScope&) = delete;

 private:
  QPalette old_;
};

constexpr const char* kMainTexts[] = {"cmdPull",  "lblYourTokens", "fraPayouts", "lblFour",
                                      "lblThree", "cmdAbout",      "cmdExit"};
constexpr const char* kAboutTexts[] = {"lblTitle", "lblVersion", "lblDescription", "lblDisclaimer",
                                       "cmdOK"};

// The strongest contrast between a control's ink and its background.
double ContrastShown(QWidget& widget) {
  const QImage pixels = Pixels(widget);
  const QRgb background = Background(pixels);
  double best = 1.0;
  for (int y = 0; y < pixels.height(); ++y) {
    for (int x = 0; x < pixels.width(); ++x) {
      best = std::max(best, toolkit::ContrastRatio(ToRgb(pixels.pixel(x, y)), ToRgb(background)));
    }
  }
  return best;
}

class QtThemeTest : public MainWindowTest, public testing::WithParamInterface<const char*> {};

TEST_P(QtThemeTest, EveryTextReadsOnTheTheme) {
  const std::string theme = GetParam();
  ThemeScope scope(theme == "dark" ? DarkPalette() : HighContrastPalette());
  driver_.Click(window_, "cmdAbout");
  ASSERT_NE(window_.about(), nullptr);
  QWidget& about = QtDriver::TopLevel(*window_.about());
  for (const char* control : kMainTexts) {
    EXPECT_GE(ContrastShown(QtDriver::Widget(window_, control)), toolkit::kMinimumTextContrast)
        << control;
  }
  for (const char* control : kAboutTexts) {
    EXPECT_GE(ContrastShown(QtDriver::Widget(*window_.about(), control)),
              toolkit::kMinimumTextContrast)
        << control;
  }
  // The separators are drawn in the theme's own shades, not as bright bars.
  const QImage surface = Pixels(about);
  const QRgb shadow = about.palette().color(QPalette::Dark).rgb() & 0xFFFFFF;
  const QRgb light = about.palette().color(QPalette::Light).rgb() & 0xFFFFFF;
  EXPECT_EQ(LineColour(surface, kGray1), shadow);
  EXPECT_EQ(LineColour(surface, kWhite1), light);
  EXPECT_EQ(LineColour(surface, kGray2), shadow);
  EXPECT_EQ(LineColour(surface, kWhite2), light);
}

INSTANTIATE_TEST_SUITE_P(Themes, QtThemeTest, testing::Values("dark", "high contrast"),
                         [](const auto& theme) {
                           return std::string(theme.param) == "dark" ? "Dark" : "HighContrast";
                         });

// On the standard light palette the definitions' colours are drawn exactly as they are.
TEST_F(QtDensityTest, LightThemeKeepsTheDefinedColours) {
  driver_.Click(window_, "cmdAbout");
  ASSERT_NE(window_.about(), nullptr);
  for (const char* black : {"lblTitle", "lblDescription", "lblDisclaimer"}) {
    QWidget& label = QtDriver::Widget(*window_.about(), black);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0, 0, 0)) << black;
  }
  const QImage surface = Pixels(QtDriver::TopLevel(*window_.about()));
  EXPECT_EQ(LineColour(surface, kGray1), 0x808080u);
  EXPECT_EQ(LineColour(surface, kWhite1), 0xFFFFFFu);
  EXPECT_EQ(LineColour(surface, kGray2), 0x808080u);
  EXPECT_EQ(LineColour(surface, kWhite2), 0xFFFFFFu);
}

}  // namespace
}  // namespace behaviour
