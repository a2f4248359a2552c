// The pixmaps that the symbol pictures are drawn from, at the density of the screen and after a
// change of density: the artwork decoded straight to the box's size in device pixels. The
// suite runs at several scale factors (see CMakeLists.txt); what the boxes show on the screen
// at each scale is checked by the behaviour suite.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/behaviour/main_window_fixture.h"
#include "tests/qt/decoded_artwork.h"
#include "tests/qt/qt_driver.h"
#include "toolkit/qt/qt_pictures.h"
#include "toolkit/rules/picture_decode_size.h"
#include "ui/frmSlots.h"

namespace behaviour {
namespace {

using QtMainWindowTest = MainWindowTest;

// The mean difference of two pictures of one size over every colour channel, in levels of 255.
double MeanDifference(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  if (x.size() != y.size()) return 255;
  double sum = 0;
  for (int row = 0; row < x.height(); ++row) {
    for (int column = 0; column < x.width(); ++column) {
      const QRgb p = x.pixel(column, row);
      const QRgb q = y.pixel(column, row);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
             std::abs(qBlue(p) - qBlue(q));
    }
  }
  return sum / (3.0 * x.width() * x.height());
}

// Paints a box as on a screen of this density; what it draws, in device pixels.
QImage Render(QWidget& box, qreal devicePixelRatio) {
  const QSize pixels(static_cast<int>(std::ceil(box.width() * devicePixelRatio)),
                     static_cast<int>(std::ceil(box.height() * devicePixelRatio)));
  QImage image(pixels, QImage::Format_RGB32);
  image.setDevicePixelRatio(devicePixelRatio);
  image.fill(Qt::black);
  QPainter painter(&image);
  box.render(&painter);
  painter.end();
  image.setDevicePixelRatio(1);
  return image;
}

// The artwork decoded in full and scaled by area to `pixels`, the best that a box of that size
// in device pixels can show.
QImage Artwork(const std::string& symbol, QSize pixels) {
  return DecodeArtwork(symbol).scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The artwork decoded as the window decodes it for boxes of `twips` on this screen, and scaled
// to `pixels`.
QImage DecodedFor(const std::string& symbol, int twips, QSize pixels) {
  const int dpi = static_cast<int>(std::lround(qApp->devicePixelRatio() * 96));
  const int side = toolkit::PictureSideNeeded(twips, dpi);
  return toolkit::qt::DecodeScaled(toolkit::qt::EmbeddedPictureBytes(symbol), symbol,
                                   QSize(side, side))
      .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// What the boxes draw from, made for the screen's density, is the artwork decoded for that
// size.
constexpr double kSameAsDecoded = 0.5;
// Symbol 3 made for a density from the decoded picture is 0.2-1.9 levels from the artwork;
// scaled up from a smaller density's pixmap, 2.8 and more.
constexpr double kSharp = 2.0;

// The box size that the main window decodes its pictures for.
int DisplayTwips() {
  for (const toolkit::ControlDef& control : ui::frmSlots::WindowDefinition().controls) {
    if (!control.picture.empty()) return control.pictureDisplayTwips;
  }
  return 0;
}

const toolkit::qt::QtPicture& PictureOf(toolkit::Form& window, const char* holder) {
  return dynamic_cast<const toolkit::qt::QtPicture&>(*window.control(holder).Picture());
}

TEST_F(QtMainWindowTest, ReelBoxesDrawFromTheArtworkDecodedToTheirSize) {
  Draw({1, 2, 3, 4});
  driver_.Click(window_, "cmdPull");
  const qreal ratio = QtDriver::TopLevel(window_).devicePixelRatioF();
  for (int reel = 0; reel < 4; ++reel) {
    const std::string symbol = "symbol" + std::to_string(reel + 1);
    SCOPED_TRACE(std::string(kReelBoxes[reel]) + " at " + std::to_string(ratio));
    QWidget& box = QtDriver::Widget(window_, kReelBoxes[reel]);
    const QPixmap& drawn = PictureOf(window_, kHolders[reel]).PixmapFor(ratio);
    EXPECT_EQ(drawn.width(), static_cast<int>(std::ceil(box.width() * ratio)));
    EXPECT_LT(MeanDifference(drawn.toImage(), DecodedFor(symbol, DisplayTwips(), drawn.size())),
              kSameAsDecoded);
  }
}

// A move to a screen of another density draws the boxes from the picture as it was decoded, not
// from the smaller pixmap of the first screen, and decodes nothing again: the holders keep
// their very pictures, which hold no file to decode.
TEST_F(QtMainWindowTest, ADensityChangeRescalesFromTheDecodedPicture) {
  Draw({3, 3, 3, 3});
  driver_.Click(window_, "cmdPull");
  std::vector<toolkit::PictureRef> held;
  for (const char* holder : kHolders) held.push_back(window_.control(holder).Picture());
  QWidget& box = QtDriver::Widget(window_, "imgFirst");
  const qreal start = QtDriver::TopLevel(window_).devicePixelRatioF();
  for (const qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0, start}) {
    SCOPED_TRACE("from " + std::to_string(start) + " to " + std::to_string(ratio));
    const QImage drawn = Render(box, ratio);
    EXPECT_LT(MeanDifference(drawn, Artwork("symbol3", drawn.size())), kSharp);
  }
  for (std::size_t k = 0; k < held.size(); ++k) {
    EXPECT_EQ(window_.control(kHolders[k]).Picture(), held[k]) << kHolders[k] << " decoded again";
  }
  EXPECT_EQ(driver_.PictureShown(window_, "imgFirst"), driver_.PictureShown(window_, "imgFourth"))
      << "the boxes still share one pixmap";
}

}  // namespace
}  // namespace behaviour
