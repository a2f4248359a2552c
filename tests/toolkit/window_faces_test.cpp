// The face that draws the window font at each density.
#include "toolkit/window_faces.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowFacesTest, BitmapFaceOnlyAtTheSizeOfItsStrike) {
  struct Case {
    const char* face;
    double dpi;
    const char* drawn;
  };
  const Case cases[] = {
      {"MS Sans Serif", 96, "MS Sans Serif"},  // 100 %: as the layout was made
      {"MS Sans Serif", 120, "Liberation Sans Narrow"},
      {"MS Sans Serif", 144, "Liberation Sans Narrow"},
      {"MS Sans Serif", 192, "Liberation Sans Narrow"},
      {"MS Sans Serif", 72, "Liberation Sans Narrow"},
      {"Arial", 96, "Arial"},  // a scalable face is drawn as it is named
      {"Arial", 192, "Arial"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toolkit::DrawnFace(c.face, toolkit::EmPixels(8.25, c.dpi)), c.drawn)
        << c.face << " at " << c.dpi << " dpi";
  }
}

TEST(WindowFacesTest, FractionalScaleOfExactlyOneKeepsTheBitmapFace) {
  // Qt works out the size as points × logical dpi / 72 × device pixel ratio.
  EXPECT_EQ(toolkit::DrawnFace("MS Sans Serif", 8.25 * 96.0 / 72.0 * 1.0), "MS Sans Serif");
  EXPECT_EQ(toolkit::DrawnFace("MS Sans Serif", 8.25 * 96.0 / 72.0 * 1.25),
            "Liberation Sans Narrow");
}

}  // namespace
