// The main window as start-up shows it: its frame, its texts, its layout at the screen's scale and
// its focus.
#include <string>
#include <vector>

#include "tests/behaviour/main_window_fixture.h"

namespace behaviour {
namespace {

// Fixed in size, so nothing to maximise into; minimised on its own; no other window's.
TEST_F(MainWindowTest, IsAFixedMinimisableWindowOfItsOwn) {
  EXPECT_EQ(driver_.WindowFrame(window_), (Frame{.minimiseBox = true, .closeBox = true}));
}

TEST_F(MainWindowTest, FirstDisplayShowsANewGame) {
  EXPECT_TRUE(driver_.WindowShown(window_));
  EXPECT_EQ(driver_.WindowsShown(), std::vector<std::string>{"Zarnel Slots v2"});
  EXPECT_EQ(driver_.Title(window_), "Zarnel Slots v2");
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
  EXPECT_EQ(driver_.Text(window_, "fraImages"), "");
  for (const char* holder : kHolders) {
    EXPECT_FALSE(driver_.Shown(window_, holder)) << holder << " can be seen";
    EXPECT_NE(driver_.PictureShown(window_, holder), 0u) << holder << " holds no picture";
  }
}

// Where each control lies at 96 dpi, in pixels from the client area's top-left corner, as a
// ruler on the screen reads it; at other densities, scaled.
struct Placement {
  const char* name;
  PixelRect at;
};

constexpr Placement kPlacements[] = {
    {"fraImages", {8, 8, 265, 81}},       {"imgFirst", {16, 24, 55, 55}},
    {"imgSecond", {80, 24, 55, 55}},      {"imgThird", {144, 24, 55, 55}},
    {"imgFourth", {208, 24, 55, 55}},     {"cmdPull", {8, 96, 265, 25}},
    {"cmdNewGame", {8, 96, 265, 25}},     {"lblThisTurn", {8, 128, 265, 17}},
    {"lblYourTokens", {8, 152, 265, 17}}, {"fraPayouts", {8, 176, 265, 51}},
    {"lblFour", {16, 192, 249, 17}},      {"lblThree", {16, 208, 249, 17}},
    {"cmdAbout", {8, 240, 121, 17}},      {"cmdExit", {144, 240, 129, 17}},
    {"Image1", {8, 328, 28, 28}},         {"Image2", {40, 328, 28, 28}},
    {"Image3", {72, 328, 28, 28}},        {"Image4", {104, 328, 28, 28}},
};

TEST_F(MainWindowTest, ClientAreaAndControlsHaveTheirSizesAtTheScreensScale) {
  const double scale = driver_.Scale(window_);
  const PixelRect client = driver_.ClientArea(window_);
  EXPECT_TRUE(LaidOutAt({0, 0, client.width, client.height}, {0, 0, 281, 265}, scale));
  for (const Placement& placement : kPlacements) {
    EXPECT_TRUE(LaidOutAt(driver_.Geometry(window_, placement.name), placement.at, scale))
        << placement.name;
  }
}

}  // namespace
}  // namespace behaviour
