// What the two windows show at the density of the screen and on the themes that users pick,
// read back from their pixels. The suite runs at 100 %, 125 %, 150 % and 200 % (one scale per
// test process, see CMakeLists.txt): every caption fits, the window font grows with the
// scale, the payout amounts end together, the reel boxes are as sharp as the artwork at their
// size; on dark and high-contrast themes every text reads, on the light one the defined
// colours are drawn as they are.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/behaviour/main_window_fixture.h"
#include "toolkit/rules/contrast.h"
#include "ui/frmAbout.h"

namespace behaviour {
namespace {

toolkit::Rgb ToRgb(const Colour& c) {
  return {static_cast<std::uint8_t>(c.red), static_cast<std::uint8_t>(c.green),
          static_cast<std::uint8_t>(c.blue)};
}

// A pixel that stands out from the background: text's ink.
bool IsInk(const Colour& pixel, const Colour& background) {
  return toolkit::ContrastRatio(ToRgb(pixel), ToRgb(background)) >= 2.0;
}

struct Area {
  int left, top, right, bottom;  // right and bottom exclusive
};

Area Inside(const Image& image, int marginX, int marginY) {
  return {marginX, marginY, image.width - marginX, image.height - marginY};
}

// The colour that most of the area has: the control's background there.
Colour Background(const Image& image, const Area& area) {
  std::map<std::uint32_t, int> counts;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const Colour& c = image.at(x, y);
      ++counts[static_cast<std::uint32_t>(c.red << 16 | c.green << 8 | c.blue)];
    }
  }
  const auto most =
      std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
      })->first;
  return {static_cast<int>(most >> 16), static_cast<int>(most >> 8 & 0xFF),
          static_cast<int>(most & 0xFF)};
}

struct InkBox {
  int top = -1, bottom = -1, left = -1, right = -1;  // inclusive; -1 when there is none
  int height() const { return top < 0 ? 0 : bottom - top + 1; }
};

// Where the text's ink lies in the area. A row that is ink more than half across is a drawn
// line (the border of a frame behind the control), not text.
InkBox InkOf(const Image& image, const Area& area) {
  const Colour background = Background(image, area);
  InkBox box;
  for (int y = area.top; y < area.bottom; ++y) {
    int inked = 0;
    for (int x = area.left; x < area.right; ++x) inked += IsInk(image.at(x, y), background);
    if (2 * inked > area.right - area.left) continue;
    for (int x = area.left; x < area.right; ++x) {
      if (!IsInk(image.at(x, y), background)) continue;
      if (box.top < 0) box.top = y;
      box.bottom = y;
      box.left = box.left < 0 ? x : std::min(box.left, x);
      box.right = std::max(box.right, x);
    }
  }
  return box;
}

// How wide the strokes of the text in `area` are, in device pixels: along each row, each run
// of ink counts each pixel by how much of the way from the background to the text's colour it
// is (smoothed edges count in part); the median run, so that the odd horizontal bar does not
// count. Bold doubles it.
double StrokeWidth(const Image& image, const Area& area) {
  const double background = toolkit::RelativeLuminance(ToRgb(Background(image, area)));
  double text = background;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const double luminance = toolkit::RelativeLuminance(ToRgb(image.at(x, y)));
      if (std::abs(luminance - background) > std::abs(text - background)) text = luminance;
    }
  }
  if (text == background) return 0;
  std::vector<double> runs;
  for (int y = area.top; y < area.bottom; ++y) {
    double run = 0;
    for (int x = area.left; x <= area.right; ++x) {
      const double coverage =
          x == area.right ? 0
                          : (toolkit::RelativeLuminance(ToRgb(image.at(x, y))) - background) /
                                (text - background);
      if (coverage > 0.1) {
        run += std::min(coverage, 1.0);
      } else if (run > 0) {
        runs.push_back(run);
        run = 0;
      }
    }
  }
  std::sort(runs.begin(), runs.end());
  return runs[runs.size() / 2];
}

// Where a control's own text is drawn on its pixels, clear of borders and of the controls
// inside it: a button's face inside its border and focus rectangle, a frame's caption on its
// top edge, a label's whole area.
Area TextArea(Driver& driver, toolkit::Form& form, std::string_view control, const Image& image) {
  const double scale = driver.Scale(form);
  const int margin = static_cast<int>(4 * scale);
  if (control.starts_with("cmd")) return Inside(image, image.width / 4, margin);
  if (control.starts_with("fra")) {
    const TextFit caption = driver.MeasureText(form, control);
    const int left = static_cast<int>(8 * scale) + 1;
    return {left, 0, std::min(image.width, left + caption.neededWidth), caption.lineHeight};
  }
  return Inside(image, 0, 0);
}

// The contrast with the background that the area's strongest pixels reach in at least `rows`
// of its rows: text shows it over the height of its letters, while a line crossing the area (a
// frame's edge beside its caption) shows it in one or two rows alone.
double ContrastShown(const Image& image, const Area& area, int rows) {
  const toolkit::Rgb background = ToRgb(Background(image, area));
  std::vector<double> rowBest;
  for (int y = area.top; y < area.bottom; ++y) {
    double best = 1.0;
    for (int x = area.left; x < area.right; ++x) {
      best = std::max(best, toolkit::ContrastRatio(ToRgb(image.at(x, y)), background));
    }
    rowBest.push_back(best);
  }
  if (static_cast<int>(rowBest.size()) < rows) return 1.0;
  std::sort(rowBest.begin(), rowBest.end(), std::greater<>());
  return rowBest[static_cast<std::size_t>(rows) - 1];
}

// Every text of both windows has capitals or tall letters, at least this many rows high at
// 100 %.
constexpr int kTextRowsAtHundredPercent = 5;

double TextContrast(Driver& driver, toolkit::Form& form, const char* control) {
  const Image pixels = driver.Grab(form, control);
  const int rows = static_cast<int>(kTextRowsAtHundredPercent * driver.Scale(form));
  return ContrastShown(pixels, TextArea(driver, form, control, pixels), rows);
}

class ScreenTest : public MainWindowTest {
 protected:
  double Scale() { return driver_.Scale(window_); }
};

constexpr const char* kOneLine = "one line";
constexpr const char* kWraps = "wraps";

struct Caption {
  const char* control;
  const char* text;  // null: the one the window shows
  const char* lines;
};

// The longest texts that the game writes, and the fixed ones.
constexpr Caption kMainCaptions[] = {
    {"lblThisTurn", "You won 10 tokens!", kOneLine},
    {"lblThisTurn", "You won 20 tokens!", kOneLine},
    {"lblYourTokens", "You have 0 tokens remaining", kOneLine},
    {"lblYourTokens", "You have 32767 tokens remaining", kOneLine},
    {"lblYourTokens", "You have -32768 tokens remaining", kOneLine},
    {"lblFour", nullptr, kOneLine},
    {"lblThree", nullptr, kOneLine},
    {"fraPayouts", nullptr, kOneLine},
    {"cmdPull", nullptr, kOneLine},
    {"cmdNewGame", nullptr, kOneLine},
    {"cmdAbout", nullptr, kOneLine},
    {"cmdExit", nullptr, kOneLine},
};
constexpr Caption kAboutCaptions[] = {
    {"lblTitle", nullptr, kOneLine},       {"lblVersion", nullptr, kOneLine},
    {"lblDescription", nullptr, kOneLine}, {"lblDisclaimer", nullptr, kWraps},
    {"cmdOK", nullptr, kOneLine},
};

void ExpectFits(Driver& driver, toolkit::Form& form, const Caption& caption) {
  const TextFit fit = driver.MeasureText(form, caption.control);
  EXPECT_LE(fit.neededWidth, fit.roomWidth) << "cut off at the right";
  EXPECT_LE(fit.neededHeight, fit.roomHeight) << "cut off below";
  if (caption.lines == kOneLine) {
    EXPECT_LE(fit.neededHeight, fit.lineHeight) << "wraps";
  }
}

TEST_F(ScreenTest, EveryCaptionFitsItsControl) {
  SCOPED_TRACE("scale " + std::to_string(Scale()));
  for (const Caption& caption : kMainCaptions) {
    SCOPED_TRACE(std::string(caption.control) + " " + (caption.text ? caption.text : ""));
    if (caption.text) window_.control(caption.control).SetCaption(caption.text);
    driver_.Pump();
    ExpectFits(driver_, window_, caption);
  }
  ui::frmAbout& about = OpenAbout();
  driver_.Pump();
  for (const Caption& caption : kAboutCaptions) {
    SCOPED_TRACE(caption.control);
    ExpectFits(driver_, about, caption);
  }
}

// Rows of ink of "Pull" at 100 %: the bitmap face's bold 8-point strike, the same on both
// builds. 100 % is drawn pixel for pixel as it always was, so this figure, measured there,
// is what every other scale is compared with.
constexpr int kPullInkAtHundredPercent = 9;

TEST_F(ScreenTest, WindowFontGrowsWithTheScaleAndBoldStaysBold) {
  const double scale = Scale();
  SCOPED_TRACE("scale " + std::to_string(scale));
  const Image pull = driver_.Grab(window_, "cmdPull");
  const int ink = InkOf(pull, TextArea(driver_, window_, "cmdPull", pull)).height();
  if (scale == 1.0) {
    EXPECT_EQ(ink, kPullInkAtHundredPercent);
  } else {
    EXPECT_GE(ink, 0.9 * scale * kPullInkAtHundredPercent) << ink << " rows";
  }
  if (scale >= 2.0) {
    EXPECT_GE(ink, 1.8 * kPullInkAtHundredPercent) << ink << " rows";
  }
  // Bold strokes against the regular ones of a caption in the same face and size.
  const Image exit = driver_.Grab(window_, "cmdExit");
  const double regular = StrokeWidth(exit, TextArea(driver_, window_, "cmdExit", exit));
  for (const char* bold : {"cmdPull", "fraPayouts"}) {
    const Image pixels = driver_.Grab(window_, bold);
    const double stroke = StrokeWidth(pixels, TextArea(driver_, window_, bold, pixels));
    EXPECT_GE(stroke, 1.15 * regular) << bold << " is not drawn bold";
  }
}

TEST_F(ScreenTest, PayoutAmountsEndTogetherOnOneLine) {
  SCOPED_TRACE("scale " + std::to_string(Scale()));
  // lblThree's top row lies over lblFour's bottom one: only lblFour's own rows count.
  const int overlap = driver_.Geometry(window_, "lblFour").top +
                      driver_.Geometry(window_, "lblFour").height -
                      driver_.Geometry(window_, "lblThree").top;
  std::map<std::string, InkBox> ink;
  std::map<std::string, int> width;
  for (const char* label : {"lblFour", "lblThree"}) {
    const Image pixels = driver_.Grab(window_, label);
    width[label] = pixels.width;
    const int own = label == std::string("lblFour") ? pixels.height - overlap : pixels.height;
    ink[label] = InkOf(pixels, {0, 0, pixels.width, own});
    EXPECT_LE(ink[label].height(), driver_.MeasureText(window_, label).lineHeight)
        << label << " wraps";
  }
  EXPECT_NEAR(ink["lblFour"].right, ink["lblThree"].right, 1);
  // Where the layout has them, at the label's right edge: at 150 % the whole line's run of
  // spaces, rounded to whole pixels, left them some 30 pixels short of it.
  for (const char* label : {"lblFour", "lblThree"}) {
    EXPECT_LE(width[label] - 1 - ink[label].right, 2 * Scale())
        << label << " ends short of its right edge";
  }
}

// The artwork of a symbol decoded by ImageMagick straight to `side` pixels square
// (make-reference-pictures.py), when the build made it for that size.
std::optional<Image> ReferencePicture(int symbol, int side, const char* kind = "") {
  std::ifstream file(std::string(ZARNEL_REFERENCE_PICTURES) + "/symbol" + std::to_string(symbol) +
                         "-" + std::to_string(side) + kind + ".rgb",
                     std::ios::binary);
  if (!file) return std::nullopt;
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
  if (bytes.size() != static_cast<std::size_t>(side * side * 3)) return std::nullopt;
  Image image{side, side, {}};
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    image.pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2]});
  }
  return image;
}

// The mean difference over every colour channel, in levels of 255.
double MeanDifference(const Image& a, const Image& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    sum += std::abs(a.pixels[i].red - b.pixels[i].red) +
           std::abs(a.pixels[i].green - b.pixels[i].green) +
           std::abs(a.pixels[i].blue - b.pixels[i].blue);
  }
  return sum / (3.0 * static_cast<double>(a.pixels.size()));
}

// How far a box is from the artwork decoded to its size, as a share of how far the artwork
// made for the box at 100 % and stretched up to that size is. Measured at 125 % to 200 %:
// boxes drawn pixel for pixel from a picture reduced to their size 0.06 to 0.13 on Qt, 0.06 to
// 0.18 on Win32; a picture made for a box one pixel larger and squeezed into the box 0.35 to
// 0.75; a picture reduced to the box from a decode under 1.5 times its size 0.72 to 0.91.
constexpr double kAsSharpAsTheArtwork = 0.25;
// At 100 % nothing is stretched: the artwork itself, within what the decoders' and scalers'
// filters make different (up to 6.5 levels measured, symbol 4's fine detail the most).
constexpr double kSameArtwork = 8.0;

TEST_F(ScreenTest, ReelBoxesAreAsSharpAsTheArtworkDecodedToTheirSize) {
  SCOPED_TRACE("scale " + std::to_string(Scale()));
  Draw({1, 2, 3, 4});
  driver_.Click(window_, "cmdPull");
  for (std::size_t reel = 0; reel < kReelBoxes.size(); ++reel) {
    SCOPED_TRACE(kReelBoxes[reel]);
    const int symbol = static_cast<int>(reel) + 1;
    const Image shown = driver_.Grab(window_, kReelBoxes[reel]);
    ASSERT_EQ(shown.width, shown.height);
    const std::optional<Image> artwork = ReferencePicture(symbol, shown.width);
    const std::optional<Image> stretched = ReferencePicture(symbol, shown.width, "-stretched");
    ASSERT_TRUE(artwork && stretched) << "no reference pictures of " << shown.width << " pixels";
    const double difference = MeanDifference(shown, *artwork);
    const double stretchedDifference = MeanDifference(*stretched, *artwork);
    if (stretchedDifference == 0) {
      EXPECT_LT(difference, kSameArtwork);
    } else {
      EXPECT_LT(difference / stretchedDifference, kAsSharpAsTheArtwork)
          << difference << " levels from the artwork at " << shown.width
          << " pixels; stretched from 100 %, " << stretchedDifference;
    }
  }
}

// Where a horizontal line of the About window lies on its surface, the middle of its device
// pixels, and the colour there.
Colour LineColour(const Image& surface, double scale, int y1Twips, int widthPixels) {
  const double middle = toolkit::TwipsToPixels(y1Twips) + widthPixels / 2.0;
  return surface.at(static_cast<int>(std::lround(toolkit::TwipsToPixels(2000) * scale)),
                    static_cast<int>(middle * scale));
}

struct Separator {
  int y1Twips;
  int widthPixels;
  bool shadow;  // the gray half of the groove; the white one is its light
};
constexpr Separator kSeparators[] = {
    {1110, 1, true}, {1125, 2, false}, {2205, 1, true}, {2220, 2, false}};

constexpr const char* kMainTexts[] = {"cmdPull",  "lblYourTokens", "fraPayouts", "lblFour",
                                      "lblThree", "cmdAbout",      "cmdExit"};
constexpr const char* kAboutTexts[] = {"lblTitle", "lblVersion", "lblDescription", "lblDisclaimer",
                                       "cmdOK"};

class ThemeTest : public ScreenTest, public testing::WithParamInterface<Theme> {};

TEST_P(ThemeTest, EveryTextReadsAndTheSeparatorsTakeTheThemesShades) {
  SCOPED_TRACE("scale " + std::to_string(Scale()));
  const std::unique_ptr<ThemeInUse> theme = driver_.UseTheme(GetParam());
  ui::frmAbout& about = OpenAbout();
  driver_.Pump();
  for (const char* control : kMainTexts) {
    EXPECT_GE(TextContrast(driver_, window_, control), toolkit::kMinimumTextContrast) << control;
  }
  for (const char* control : kAboutTexts) {
    EXPECT_GE(TextContrast(driver_, about, control), toolkit::kMinimumTextContrast) << control;
  }
  // Etched in the theme's own shades, not as bright bars.
  const EtchShades shades = driver_.Shades(about);
  const Image surface = driver_.Grab(about);
  for (const Separator& line : kSeparators) {
    EXPECT_EQ(LineColour(surface, Scale(), line.y1Twips, line.widthPixels),
              line.shadow ? shades.shadow : shades.light)
        << "the line at " << line.y1Twips << " twips";
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeTest, testing::Values(Theme::Dark, Theme::HighContrast),
                         [](const auto& theme) {
                           return theme.param == Theme::Dark ? "Dark" : "HighContrast";
                         });

// On the standard light theme the definitions' black texts and gray and white lines are drawn
// exactly as they are.
TEST_F(ScreenTest, LightThemeKeepsTheDefinedColours) {
  SCOPED_TRACE("scale " + std::to_string(Scale()));
  const std::unique_ptr<ThemeInUse> theme = driver_.UseTheme(Theme::Light);
  ui::frmAbout& about = OpenAbout();
  driver_.Pump();
  for (const char* black : {"lblTitle", "lblDescription", "lblDisclaimer"}) {
    const Image pixels = driver_.Grab(about, black);
    EXPECT_NE(std::find(pixels.pixels.begin(), pixels.pixels.end(), Colour{0, 0, 0}),
              pixels.pixels.end())
        << black << " shows no black";
  }
  const Image surface = driver_.Grab(about);
  for (const Separator& line : kSeparators) {
    EXPECT_EQ(LineColour(surface, Scale(), line.y1Twips, line.widthPixels),
              line.shadow ? (Colour{128, 128, 128}) : (Colour{255, 255, 255}))
        << "the line at " << line.y1Twips << " twips";
  }
}

}  // namespace
}  // namespace behaviour
