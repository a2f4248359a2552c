// The size at which pictures are decoded: for the densities of today's screens, on a decoder that
// scales by every eighth (libjpeg) and on one that only halves (the Windows Imaging Component).
#include "toolkit/rules/picture_decode_size.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr int kArtwork = 820;  // the symbols' side in pixels
constexpr int kReelBox = 825;  // twips: the largest reel box, 55 pixels at 100 %

TEST(PictureDecodeSizeTest, AtLeastSevenQuartersOfTheBoxAtTheHighestDensity) {
  struct Case {
    int dpi;
    int needed;
    int eighths;  // every eighth offered
    int halving;  // halvings only
  };
  const Case cases[] = {
      {96, 97, 1, 1},    // 55 pixels shown: the eighth scale, 103 pixels
      {120, 121, 2, 2},  // 69
      {144, 146, 2, 2},  // 83
      {168, 170, 2, 2},  // 97
      {192, 193, 2, 2},  // 110
      // Above 200 % every eighth comes closer than the halvings.
      {240, 242, 3, 4},  // 138
      {288, 289, 3, 4},  // 165
      {384, 385, 4, 4},  // 220
      {768, 770, 8, 8},  // 440: more than the picture has, so in full
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dpi) + " dpi");
    const int needed = toolkit::PictureSideNeeded(kReelBox, c.dpi);
    EXPECT_EQ(needed, c.needed);
    EXPECT_EQ(toolkit::DecodeEighths(kArtwork, needed, toolkit::kEveryEighth), c.eighths);
    EXPECT_EQ(toolkit::DecodeEighths(kArtwork, needed, toolkit::kHalvings), c.halving);
    EXPECT_GE(toolkit::ScaledSide(kArtwork, c.eighths), std::min(needed, kArtwork));
  }
}

TEST(PictureDecodeSizeTest, ScaledSidesRoundUpAsJpegDecodersDo) {
  struct Case {
    int side;
    int eighths;
    int scaled;
  };
  const Case cases[] = {{820, 1, 103}, {820, 2, 205}, {820, 3, 308}, {820, 4, 410},
                        {820, 8, 820}, {7, 1, 1},     {17, 4, 9},    {1, 1, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(toolkit::ScaledSide(c.side, c.eighths), c.scaled)
        << c.side << " at " << c.eighths << "/8";
  }
}

TEST(PictureDecodeSizeTest, NoBoxSizeOrNothingOfferedDecodesInFull) {
  EXPECT_EQ(toolkit::PictureSideNeeded(0, 96), 0);
  EXPECT_EQ(toolkit::DecodeEighths(kArtwork, 0, toolkit::kEveryEighth), 8);
  EXPECT_EQ(toolkit::DecodeEighths(kArtwork, 103, {}), 8);
  // Exactly an eighth is enough; a pixel more is not.
  EXPECT_EQ(toolkit::DecodeEighths(kArtwork, 103, toolkit::kHalvings), 1);
  EXPECT_EQ(toolkit::DecodeEighths(kArtwork, 104, toolkit::kHalvings), 2);
}

}  // namespace
