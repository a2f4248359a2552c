// Where a window's lines lie in pixels at each density, and in which colour.
#include "toolkit/rules/separator_lines.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>

#include "toolkit/toolkit.h"

namespace {

using Band = toolkit::PixelBand;

constexpr toolkit::Rgb kGray{128, 128, 128};
constexpr toolkit::Rgb kWhite{255, 255, 255};
const toolkit::SeparatorTheme kLightTheme{{240, 240, 240}, {160, 160, 160}, {255, 255, 255}};

// The About window's etched separator: a gray line and a 2-pixel white one below it.
const toolkit::LineDef kGrayLine{"Line1", 2, 90, 2205, 4200, 2205, kGray, 1};
const toolkit::LineDef kWhiteLine{"Line1", 0, 105, 2220, 4200, 2220, kWhite, 2};

// A gray line between two points, in twips.
toolkit::LineDef Gray(int x1, int y1, int x2, int y2, int width) {
  return {"L", 0, x1, y1, x2, y2, kGray, width};
}

// Where the line lies in pixels: its ends and its width.
struct Ends {
  int x1, y1, x2, y2, width;
};

struct Case {
  const char* name;
  toolkit::LineDef line;
  int dpi;
  Ends ends;
  std::optional<Band> band;
};

// One case a row, its columns in line.
// clang-format off
const Case kCases[] = {
    {"GrayAt100",         kGrayLine,  96,  {6, 147, 280, 147, 1},  Band{6, 147, 274, 1}},
    {"WhiteAt100",        kWhiteLine, 96,  {7, 148, 280, 148, 2},  Band{7, 148, 273, 2}},
    // Coordinates to the nearest pixel (8.75 to 9), the width too (2.5 to 3).
    {"WhiteAt125",        kWhiteLine, 120, {9, 185, 350, 185, 3},  Band{9, 185, 341, 3}},
    {"WhiteAt150HalfAwayFromZero",
                          kWhiteLine, 144, {11, 222, 420, 222, 3}, Band{11, 222, 409, 3}},
    {"WhiteAt200",        kWhiteLine, 192, {14, 296, 560, 296, 4}, Band{14, 296, 546, 4}},
    {"GrayAt200StaysAboveTheWhite",
                          kGrayLine,  192, {12, 294, 560, 294, 2}, Band{12, 294, 548, 2}},
    // Drawn right to left or upwards: the same pixels.
    {"Leftwards",       Gray(1200, 300, 150, 300, 1), 96, {80, 20, 10, 20, 1}, Band{10, 20, 70, 1}},
    {"DownRightOfItsX", Gray(600, 600, 600, 1200, 3), 96, {40, 40, 40, 80, 3}, Band{40, 40, 3, 40}},
    {"Upwards",         Gray(600, 1200, 600, 600, 3), 96, {40, 80, 40, 40, 3}, Band{40, 40, 3, 40}},
    // No length: nothing filled, as Windows draws a line to its own start.
    {"NoLength",          Gray(150, 150, 150, 150, 2), 96, {10, 10, 10, 10, 2}, Band{10, 10, 0, 2}},
    {"NoWidthIsOnePixel", Gray(0, 15, 150, 15, 0),     96, {0, 1, 10, 1, 1},    Band{0, 1, 10, 1}},
    // Slanted: drawn with a pen, no band.
    {"Slanted", Gray(0, 0, 150, 300, 2), 192, {0, 0, 20, 40, 4}, std::nullopt},
};
// clang-format on

// Named in test listings by its name, not its bytes.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class SeparatorLinesTest : public testing::TestWithParam<Case> {};

TEST_P(SeparatorLinesTest, LiesBelowAndRightOfItsCoordinates) {
  const Case& c = GetParam();
  const toolkit::SeparatorPixels pixels = toolkit::SeparatorAt(c.line, c.dpi, kLightTheme);
  EXPECT_EQ(pixels.x1, c.ends.x1);
  EXPECT_EQ(pixels.y1, c.ends.y1);
  EXPECT_EQ(pixels.x2, c.ends.x2);
  EXPECT_EQ(pixels.y2, c.ends.y2);
  EXPECT_EQ(pixels.width, c.ends.width);
  EXPECT_EQ(pixels.band, c.band);
}

INSTANTIATE_TEST_SUITE_P(Cases, SeparatorLinesTest, testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SeparatorLinesTest, FixedColoursOnALightThemeTheThemesShadesOnADarkOne) {
  EXPECT_EQ(toolkit::SeparatorAt(kGrayLine, 96, kLightTheme).color, kGray);
  EXPECT_EQ(toolkit::SeparatorAt(kWhiteLine, 96, kLightTheme).color, kWhite);
  const toolkit::SeparatorTheme dark{{32, 32, 32}, {20, 20, 20}, {90, 90, 90}};
  EXPECT_EQ(toolkit::SeparatorAt(kGrayLine, 96, dark).color, dark.shadow);
  EXPECT_EQ(toolkit::SeparatorAt(kWhiteLine, 96, dark).color, dark.light);
}

}  // namespace
