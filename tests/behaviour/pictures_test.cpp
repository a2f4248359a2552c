// The symbol pictures as the player sees them: each reel box shows its symbol's artwork, the
// very picture object that the symbol's holder keeps; an empty box shows the frame behind it;
// pulls only pass the holders' pictures around.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/behaviour/main_window_fixture.h"
#include "tests/behaviour/symbol_thumbnails.h"

namespace behaviour {
namespace {

// How far a box's pixels are from a symbol's thumbnail: the mean, over the grid's cells and
// the three channels, of the difference between the cell's mean colours.
double DistanceToSymbol(const Image& box, int symbol) {
  double total = 0;
  for (int row = 0; row < kThumbnailGrid; ++row) {
    for (int column = 0; column < kThumbnailGrid; ++column) {
      const int left = column * box.width / kThumbnailGrid;
      const int right = (column + 1) * box.width / kThumbnailGrid;
      const int top = row * box.height / kThumbnailGrid;
      const int bottom = (row + 1) * box.height / kThumbnailGrid;
      double red = 0, green = 0, blue = 0;
      for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
          red += box.at(x, y).red;
          green += box.at(x, y).green;
          blue += box.at(x, y).blue;
        }
      }
      const double count = (right - left) * (bottom - top);
      const Colour& expected =
          kSymbolThumbnails[static_cast<std::size_t>(symbol - 1)]
                           [static_cast<std::size_t>(row * kThumbnailGrid + column)];
      total += std::abs(red / count - expected.red) + std::abs(green / count - expected.green) +
               std::abs(blue / count - expected.blue);
    }
  }
  return total / (kThumbnailGrid * kThumbnailGrid * 3);
}

// Close to its own symbol's artwork, and closer to it than to any other symbol's.
void ExpectBoxShowsSymbol(const Image& box, int symbol, const char* name) {
  ASSERT_GT(box.width, 0) << name;
  const double own = DistanceToSymbol(box, symbol);
  EXPECT_LT(own, 12.0) << name << " does not show the artwork of symbol " << symbol;
  for (int other = 1; other <= 4; ++other) {
    if (other == symbol) continue;
    EXPECT_LT(own, DistanceToSymbol(box, other))
        << name << " looks more like symbol " << other << " than like symbol " << symbol;
  }
}

// Every pixel of the box is the background that the client area shows around the frames.
void ExpectBoxEmpty(const Image& box, const Colour& background, const char* name) {
  ASSERT_GT(box.width, 0) << name;
  int off = 0;
  for (const Colour& pixel : box.pixels) off += pixel != background;
  EXPECT_EQ(off, 0) << name << " is not empty: " << off << " pixels differ from " << background;
}

TEST_F(MainWindowTest, ReelBoxesShowTheirSymbolsArtworkAndTheFrameWhenEmpty) {
  const Colour background = driver_.Grab(window_).at(2, 2);
  for (const char* reel : kReelBoxes) ExpectBoxEmpty(driver_.Grab(window_, reel), background, reel);

  const std::array<std::array<int, 4>, 3> pulls{{{1, 2, 3, 4}, {4, 3, 2, 1}, {3, 3, 3, 1}}};
  for (const auto& pull : pulls) {
    Draw({pull[0], pull[1], pull[2], pull[3]});
    driver_.Click(window_, "cmdPull");
    for (std::size_t reel = 0; reel < 4; ++reel) {
      SCOPED_TRACE("pull " + std::to_string(pull[0]) + std::to_string(pull[1]) +
                   std::to_string(pull[2]) + std::to_string(pull[3]));
      ExpectBoxShowsSymbol(driver_.Grab(window_, kReelBoxes[reel]), pull[reel], kReelBoxes[reel]);
    }
  }

  // Game over keeps the last pull's pictures; New Game empties the boxes again.
  StateOf(window_).intTokens = 5;
  Draw({2, 1, 4, 3});
  driver_.Click(window_, "cmdPull");
  ASSERT_TRUE(NewGameOffered());
  for (std::size_t reel = 0; reel < 4; ++reel) {
    ExpectBoxShowsSymbol(driver_.Grab(window_, kReelBoxes[reel]), std::array{2, 1, 4, 3}[reel],
                         kReelBoxes[reel]);
  }
  driver_.Click(window_, "cmdNewGame");
  for (const char* reel : kReelBoxes) ExpectBoxEmpty(driver_.Grab(window_, reel), background, reel);
}

TEST_F(MainWindowTest, FourEqualSymbolsShowTheHoldersVeryPictureInEveryBox) {
  Draw({2, 2, 2, 2});
  driver_.Click(window_, "cmdPull");
  const toolkit::PictureRef held = window_.control("Image2").Picture();
  ASSERT_NE(held, nullptr);
  for (const char* reel : kReelBoxes) {
    SCOPED_TRACE(reel);
    EXPECT_EQ(window_.control(reel).Picture().get(), held.get()) << "not the same object";
    EXPECT_EQ(driver_.PictureShown(window_, reel), driver_.PictureShown(window_, "Image2"))
        << "does not draw the holder's picture";
  }
}

TEST_F(MainWindowTest, OnlyPictureBoxesTakePictures) {
  const toolkit::PictureRef held = window_.control("Image1").Picture();
  for (const char* control : {"cmdPull", "lblThisTurn", "fraImages"}) {
    SCOPED_TRACE(control);
    EXPECT_THROW(window_.control(control).SetPicture(held), toolkit::ToolkitError);
    EXPECT_THROW(window_.control(control).Picture(), toolkit::ToolkitError);
  }
}

TEST_F(MainWindowTest, AHundredPullsChangeNoHolderAndMoveNoBox) {
  std::vector<toolkit::PictureRef> held;
  std::vector<std::uint64_t> shown;
  for (const char* holder : kHolders) {
    held.push_back(window_.control(holder).Picture());
    shown.push_back(driver_.PictureShown(window_, holder));
  }
  std::vector<PixelRect> boxes;
  for (const char* reel : kReelBoxes) boxes.push_back(driver_.Geometry(window_, reel));

  StateOf(window_).intTokens = 1000;
  random_.SetRepeating(true);
  Draw({1, 2, 3, 4});
  Draw({2, 2, 2, 2});
  Draw({3, 3, 3, 1});
  Draw({4, 4, 1, 4});
  for (int pull = 0; pull < 100; ++pull) driver_.Click(window_, "cmdPull");

  EXPECT_EQ(StateOf(window_).intTokens, 1000 - 500 + 25 * 20 + 50 * 10);
  for (std::size_t i = 0; i < kHolders.size(); ++i) {
    EXPECT_EQ(window_.control(kHolders[i]).Picture(), held[i]) << kHolders[i];
    EXPECT_EQ(driver_.PictureShown(window_, kHolders[i]), shown[i]) << kHolders[i];
    EXPECT_FALSE(driver_.Shown(window_, kHolders[i])) << kHolders[i];
  }
  // The last pull drew 4, 4, 1, 4: the boxes draw the holders' own pictures.
  const std::array<std::size_t, 4> last{3, 3, 0, 3};
  for (std::size_t i = 0; i < kReelBoxes.size(); ++i) {
    EXPECT_EQ(driver_.Geometry(window_, kReelBoxes[i]), boxes[i]) << kReelBoxes[i];
    EXPECT_EQ(driver_.PictureShown(window_, kReelBoxes[i]), shown[last[i]]) << kReelBoxes[i];
  }
}

}  // namespace
}  // namespace behaviour
