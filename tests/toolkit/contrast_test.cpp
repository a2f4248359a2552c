// The colour rules that both backends draw fixed colours with.
#include "toolkit/rules/contrast.h"

#include <gtest/gtest.h>

namespace {

using toolkit::Rgb;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kGray{128, 128, 128};

TEST(ContrastTest, RatiosOfKnownPairs) {
  struct Case {
    Rgb a, b;
    double ratio;
  };
  // The ratio does not depend on the order of the pair: black on white and white on black are both
  // 21:1. Expected values have two decimals and are matched within 0.01.
  const Case cases[] = {
      {kBlack, kWhite, 21.0},       {kWhite, kBlack, 21.0},
      {kGray, kGray, 1.0},          {kGray, kWhite, 3.95},             // 50 % gray on white
      {kBlack, kGray, 5.32},        {{240, 240, 240}, kBlack, 18.43},  // the light dialog colour
      {{53, 53, 53}, kBlack, 1.71},  // a dark theme's window colour
  };
  for (const Case& c : cases) {
    // Every colour here is a gray, so its red channel is enough to tell the failing case.
    EXPECT_NEAR(toolkit::ContrastRatio(c.a, c.b), c.ratio, 0.01)
        << int(c.a.red) << " on " << int(c.b.red);
  }
}

TEST(ContrastTest, FixedTextKeepsItsColourOnlyWhereItReads) {
  struct Case {
    const char* theme;
    Rgb background, systemText, expected;
  };
  // Black is kept only where it reaches a readable ratio on the background, and the system text
  // colour is used otherwise. The two mid gray rows place the cut between 4.49:1 and 4.62:1.
  const Case cases[] = {
      {"Windows light", {240, 240, 240}, kBlack, kBlack},
      {"classic gray", {212, 208, 200}, kBlack, kBlack},
      {"Fusion light", {239, 239, 239}, kBlack, kBlack},
      {"dark", {53, 53, 53}, kWhite, kWhite},
      {"high contrast black", kBlack, kWhite, kWhite},
      {"high contrast white", kWhite, kBlack, kBlack},
      {"mid gray, just readable", {118, 118, 118}, kWhite, kBlack},    // 4.62:1
      {"mid gray, just unreadable", {116, 116, 116}, kWhite, kWhite},  // 4.49:1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toolkit::ReadableTextColor(kBlack, c.background, c.systemText), c.expected)
        << c.theme;
  }
}

TEST(ContrastTest, SeparatorsTakeTheThemesShadesAwayFromALightSurface) {
  // Shadow and light are distinct made-up shades, so the result shows which of the two
  // SeparatorColor picked.
  constexpr Rgb shadow{20, 20, 20}, light{90, 90, 90};
  struct Case {
    const char* theme;
    Rgb background, fixed, expected;
  };
  // On the light ground both fixed colours stay. On a dark or black ground the gray line becomes
  // the theme's shadow and the white line its light, so the etched pair keeps its darker and
  // lighter sides.
  const Case cases[] = {
      {"light, gray line", {240, 240, 240}, kGray, kGray},
      {"light, white line", {240, 240, 240}, kWhite, kWhite},
      {"dark, gray line", {53, 53, 53}, kGray, shadow},
      {"dark, white line", {53, 53, 53}, kWhite, light},
      {"high contrast black, gray line", kBlack, kGray, shadow},
      {"high contrast black, white line", kBlack, kWhite, light},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toolkit::SeparatorColor(c.fixed, c.background, shadow, light), c.expected) << c.theme;
  }
}

}  // namespace
