// What the toolkit draws on a window's own surface: straight lines of a width and colour.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "tests/qt/qt_driver.h"
#include "toolkit/qt/qt_toolkit.h"

namespace behaviour {
namespace {

class LinesForm final : public toolkit::Form {
 public:
  explicit LinesForm(toolkit::Toolkit& toolkit) : toolkit::Form(toolkit) {}

 private:
  const toolkit::FormDef& Definition() const override {
    // Filled field by field: GCC 12 takes a designated initializer of this aggregate's strings
    // in a static for possibly uninitialized (-Wmaybe-uninitialized in optimised builds).
    static const toolkit::FormDef definition = [] {
      toolkit::FormDef form;
      form.name = "frmLines";
      form.caption = "Lines";
      form.clientWidth = 1500;
      form.clientHeight = 1500;
      form.font.face = "MS Sans Serif";
      form.lines = {{"Line1", 0, 150, 300, 1200, 300, {128, 128, 128}, 1},
                    {"Line1", 1, 150, 315, 1200, 315, {255, 255, 255}, 2},
                    {"Line1", 2, 600, 600, 600, 1200, {255, 0, 0}, 3}};
      return form;
    }();
    return definition;
  }
};

// An etched separator: the gray line keeps its row, the 2-pixel white line takes the two
// rows below it; a wide vertical line lies right of its x; lines end before their end point.
TEST(WindowSurfaceTest, LinesCoverTheirRowsBelowAndRightOfTheirCoordinates) {
  QtDriver driver;
  LinesForm form(driver.Toolkit());
  form.Show();
  const QImage surface = QtDriver::Client(form).grab().toImage();
  const QColor gray(128, 128, 128), white(255, 255, 255), red(255, 0, 0);
  EXPECT_EQ(surface.pixelColor(40, 20), gray);
  EXPECT_EQ(surface.pixelColor(40, 21), white);
  EXPECT_EQ(surface.pixelColor(40, 22), white);
  EXPECT_NE(surface.pixelColor(40, 19), gray);
  EXPECT_NE(surface.pixelColor(40, 23), white);
  EXPECT_EQ(surface.pixelColor(10, 20), gray);
  EXPECT_NE(surface.pixelColor(80, 20), gray);
  for (const int x : {40, 41, 42}) EXPECT_EQ(surface.pixelColor(x, 60), red) << x;
  EXPECT_NE(surface.pixelColor(39, 60), red);
  EXPECT_NE(surface.pixelColor(43, 60), red);
}

}  // namespace
}  // namespace behaviour
