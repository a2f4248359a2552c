// The face that draws the window font at each density.
#include "toolkit/rules/window_faces.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowFacesTest, BitmapFaceOnlyAtTheSizeOfItsStrikeAndWhereItIsInstalled) {
  struct Case {
    const char* face;
    double dpi;
    bool installed;  // the bitmap face
    const char* drawn;
  };
  const Case cases[] = {
      {"MS Sans Serif", 96, true, "MS Sans Serif"},  // 100 %: as the layout was made
      {"MS Sans Serif", 120, true, "Liberation Sans Narrow"},
      {"MS Sans Serif", 144, true, "Liberation Sans Narrow"},
      {"MS Sans Serif", 192, true, "Liberation Sans Narrow"},
      {"MS Sans Serif", 72, true, "Liberation Sans Narrow"},
      // Missing: the stand-in at its strike's size too, not a face the system picks.
      {"MS Sans Serif", 96, false, "Liberation Sans Narrow"},
      {"MS Sans Serif", 144, false, "Liberation Sans Narrow"},
      {"Arial", 96, true, "Arial"},  // a scalable face is drawn as it is named
      {"Arial", 192, true, "Arial"},
      {"Arial", 96, false, "Arial"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toolkit::DrawnFace(c.face, toolkit::EmPixels(8.25, c.dpi), c.installed), c.drawn)
        << c.face << " at " << c.dpi << " dpi, bitmap face installed: " << c.installed;
  }
}

TEST(WindowFacesTest, FractionalScaleOfExactlyOneKeepsTheBitmapFace) {
  // Qt works out the size as points × logical dpi / 72 × device pixel ratio.
  EXPECT_EQ(toolkit::DrawnFace("MS Sans Serif", 8.25 * 96.0 / 72.0 * 1.0, true), "MS Sans Serif");
  EXPECT_EQ(toolkit::DrawnFace("MS Sans Serif", 8.25 * 96.0 / 72.0 * 1.25, true),
            "Liberation Sans Narrow");
}

TEST(WindowFacesTest, StandInTakesTheLargestSizeWhoseLineFitsTheBitmapFacesRows) {
  struct Case {
    double dpi;
    int pixels;  // rows of the bitmap face's line it fits: 13 × dpi / 96, rounded up
  };
  const Case cases[] = {
      {96, 11},   // 13 rows: 10 + 2, where 12 px would need 11 + 3
      {120, 15},  // 16.25 → 17 rows: 14 + 3; the nearest em, 14, draws "Pull" a row short
      {144, 17},  // 19.5 → 20 rows: 16 + 4; the em rounded up, 18, needs 17 + 4
      {192, 23},  // 26 rows: 21 + 5; 24 px would need 22 + 5
      {240, 29},  // 32.5 → 33 rows: 27 + 6
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toolkit::StandInPixels(toolkit::EmPixels(8.25, c.dpi)), c.pixels) << c.dpi << " dpi";
  }
}

}  // namespace
