// Where a window's lines lie in pixels at each density, and in which colour.
#include "toolkit/rules/separator_lines.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>

#include "toolkit/toolkit.h"

namespace {

using toolkit::PixelBand;

constexpr toolkit::Rgb kGray{128, 128, 128};
constexpr toolkit::Rgb kWhite{255, 255, 255};
const toolkit::SeparatorTheme kLightTheme{{240, 240, 240}, {160, 160, 160}, {255, 255, 255}};

struct Case {
  const char* name;
  toolkit::LineDef line;
  int dpi;
  int x1, y1, x2, y2, width;
  std::optional<PixelBand> band;
};

const Case kCases[] = {
    // The About window's etched separator: a gray line and a 2-pixel white one below it.
    {"GrayAt100",
     {"Line1", 2, 90, 2205, 4200, 2205, kGray, 1},
     96,
     6,
     147,
     280,
     147,
     1,
     PixelBand{6, 147, 274, 1}},
    {"WhiteAt100",
     {"Line1", 0, 105, 2220, 4200, 2220, kWhite, 2},
     96,
     7,
     148,
     280,
     148,
     2,
     PixelBand{7, 148, 273, 2}},
    // Coordinates to the nearest pixel (8.75 to 9), the width too (2.5 to 3).
    {"WhiteAt125",
     {"Line1", 0, 105, 2220, 4200, 2220, kWhite, 2},
     120,
     9,
     185,
     350,
     185,
     3,
     PixelBand{9, 185, 341, 3}},
    {"WhiteAt150HalfAwayFromZero",
     {"Line1", 0, 105, 2220, 4200, 2220, kWhite, 2},
     144,
     11,
     222,
     420,
     222,
     3,
     PixelBand{11, 222, 409, 3}},
    {"WhiteAt200",
     {"Line1", 0, 105, 2220, 4200, 2220, kWhite, 2},
     192,
     14,
     296,
     560,
     296,
     4,
     PixelBand{14, 296, 546, 4}},
    {"GrayAt200StaysAboveTheWhite",
     {"Line1", 2, 90, 2205, 4200, 2205, kGray, 1},
     192,
     12,
     294,
     560,
     294,
     2,
     PixelBand{12, 294, 548, 2}},
    // Drawn right to left or upwards: the same pixels.
    {"Leftwards",
     {"L", 0, 1200, 300, 150, 300, kGray, 1},
     96,
     80,
     20,
     10,
     20,
     1,
     PixelBand{10, 20, 70, 1}},
    {"DownRightOfItsX",
     {"L", 0, 600, 600, 600, 1200, kGray, 3},
     96,
     40,
     40,
     40,
     80,
     3,
     PixelBand{40, 40, 3, 40}},
    {"Upwards",
     {"L", 0, 600, 1200, 600, 600, kGray, 3},
     96,
     40,
     80,
     40,
     40,
     3,
     PixelBand{40, 40, 3, 40}},
    // No length: nothing filled, as Windows draws a line to its own start.
    {"NoLength",
     {"L", 0, 150, 150, 150, 150, kGray, 2},
     96,
     10,
     10,
     10,
     10,
     2,
     PixelBand{10, 10, 0, 2}},
    {"NoWidthIsOnePixel",
     {"L", 0, 0, 15, 150, 15, kGray, 0},
     96,
     0,
     1,
     10,
     1,
     1,
     PixelBand{0, 1, 10, 1}},
    // Slanted: drawn with a pen, no band.
    {"Slanted", {"L", 0, 0, 0, 150, 300, kGray, 2}, 192, 0, 0, 20, 40, 4, std::nullopt},
};

// Named in test listings by its name, not its bytes.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class SeparatorLinesTest : public testing::TestWithParam<Case> {};

TEST_P(SeparatorLinesTest, LiesBelowAndRightOfItsCoordinates) {
  const Case& c = GetParam();
  const toolkit::SeparatorPixels pixels = toolkit::SeparatorAt(c.line, c.dpi, kLightTheme);
  EXPECT_EQ(pixels.x1, c.x1);
  EXPECT_EQ(pixels.y1, c.y1);
  EXPECT_EQ(pixels.x2, c.x2);
  EXPECT_EQ(pixels.y2, c.y2);
  EXPECT_EQ(pixels.width, c.width);
  EXPECT_EQ(pixels.band, c.band);
}

INSTANTIATE_TEST_SUITE_P(Cases, SeparatorLinesTest, testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SeparatorLinesTest, FixedColoursOnALightThemeTheThemesShadesOnADarkOne) {
  const toolkit::LineDef gray{"Line1", 2, 90, 2205, 4200, 2205, kGray, 1};
  const toolkit::LineDef white{"Line1", 0, 105, 2220, 4200, 2220, kWhite, 2};
  EXPECT_EQ(toolkit::SeparatorAt(gray, 96, kLightTheme).color, kGray);
  EXPECT_EQ(toolkit::SeparatorAt(white, 96, kLightTheme).color, kWhite);
  const toolkit::SeparatorTheme dark{{32, 32, 32}, {20, 20, 20}, {90, 90, 90}};
  EXPECT_EQ(toolkit::SeparatorAt(gray, 96, dark).color, dark.shadow);
  EXPECT_EQ(toolkit::SeparatorAt(white, 96, dark).color, dark.light);
}

}  // namespace
