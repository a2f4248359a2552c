// The symbol pictures on Qt: embedded as resources, decoded with libjpeg-turbo as Qt's own
// reader decodes them, in the form the program expects.
#include <QBuffer>
#include <QByteArray>
#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/qt/decoded_artwork.h"
#include "toolkit/qt/jpeg_coefficient_memory.h"
#include "toolkit/qt/qt_pictures.h"

namespace behaviour {
namespace {

const char* const kSymbols[] = {"symbol1", "symbol2", "symbol3", "symbol4"};

TEST(EmbeddedPicturesTest, EachDecodesSquareAndDiffersFromTheOthers) {
  std::vector<QImage> decoded;
  for (const char* symbol : kSymbols) {
    SCOPED_TRACE(symbol);
    const QImage full = DecodeArtwork(symbol);
    EXPECT_EQ(full.size(), QSize(820, 820));
    // Scaled while decoding, to the size of a reel box.
    EXPECT_EQ(DecodeArtwork(symbol, QSize(55, 55)).size(), QSize(55, 55));
    for (const QImage& other : decoded) EXPECT_NE(full, other);
    decoded.push_back(full);
  }
  EXPECT_THROW(DecodeArtwork("symbol5"), toolkit::ToolkitError);
}

// Up to an eighth of the picture's size each 8 x 8 block becomes one pixel from its DC
// coefficient, and the decode leaves out the scans of AC coefficients; above it every scan is
// read. Either way the pixels must be those that Qt's own JPEG reader makes of the whole file.
TEST(EmbeddedPicturesTest, ScaledDecodesMatchQtsReaderOfTheWholeFile) {
  for (const int side : {55, 102, 205}) {
    for (const char* symbol : kSymbols) {
      SCOPED_TRACE(std::string(symbol) + " at " + std::to_string(side));
      QImageReader reader(toolkit::qt::EmbeddedPicturePath(symbol));
      reader.setScaledSize(QSize(side, side));
      QImage whole = reader.read().convertToFormat(QImage::Format_RGB32);
      ASSERT_EQ(whole.size(), QSize(side, side)) << reader.errorString().toStdString();
      whole.setColorSpace({});  // the reader tags the embedded profile; only pixels count here
      EXPECT_EQ(DecodeArtwork(symbol, QSize(side, side)), whole);
    }
  }
}

QByteArray EmbeddedBytes(const char* symbol) {
  QFile file(toolkit::qt::EmbeddedPicturePath(symbol));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Pictures decoded in turn share one coefficient memory, left as the previous decode left it:
// a decode that reads every scan after one that read only the DC scans, a smaller picture after
// a larger one, a file that fails half way, a baseline file that needs no such memory. Each
// must come out as it does decoded alone.
TEST(JpegCoefficientMemoryTest, PicturesDecodedInTurnMatchThoseDecodedAlone) {
  QByteArray baseline;
  QBuffer buffer(&baseline);
  ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
  QImageWriter writer(&buffer, "jpeg");
  ASSERT_TRUE(writer.write(DecodeArtwork("symbol3", QSize(205, 205))));
  const QByteArray cutShort = EmbeddedBytes("symbol2").left(3000);

  struct Case {
    const char* name;
    QByteArray file;
    int side;  // 0: full size
  };
  const Case cases[] = {
      {"symbol1", EmbeddedBytes("symbol1"), 55},  {"symbol2", EmbeddedBytes("symbol2"), 0},
      {"symbol3", EmbeddedBytes("symbol3"), 205}, {"cut short", cutShort, 55},
      {"symbol4", EmbeddedBytes("symbol4"), 55},  {"baseline", baseline, 0},
      {"symbol1", EmbeddedBytes("symbol1"), 102},
  };
  toolkit::qt::JpegCoefficientMemory memory;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.side));
    const QSize size = c.side > 0 ? QSize(c.side, c.side) : QSize();
    if (c.file == cutShort) {
      EXPECT_THROW(toolkit::qt::DecodeScaled(c.file, c.name, size, &memory), toolkit::ToolkitError);
      continue;
    }
    const QImage shared = toolkit::qt::DecodeScaled(c.file, c.name, size, &memory);
    EXPECT_FALSE(shared.isNull());
    EXPECT_EQ(shared, toolkit::qt::DecodeScaled(c.file, c.name, size));
  }
}

// The start-of-frame segment of a JPEG file: baseline or progressive, size, sampling.
struct FrameHeader {
  std::uint8_t marker = 0;  // 0xC0 baseline, 0xC2 progressive, ...
  int precision = 0;
  int height = 0;
  int width = 0;
  std::vector<int> sampling;  // per component: horizontal * 16 + vertical
};

// Walks the segments from the start of the file; bytes inside other segments (profiles,
// metadata) are never mistaken for a marker.
FrameHeader ReadFrameHeader(const QByteArray& jpeg) {
  const auto byte = [&jpeg](qsizetype at) { return static_cast<std::uint8_t>(jpeg.at(at)); };
  FrameHeader header;
  if (jpeg.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8) return header;
  qsizetype at = 2;
  while (at + 4 <= jpeg.size() && byte(at) == 0xFF) {
    const std::uint8_t marker = byte(at + 1);
    const int length = byte(at + 2) << 8 | byte(at + 3);
    const bool startOfFrame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame && at + 2 + length <= jpeg.size()) {
      header.marker = marker;
      header.precision = byte(at + 4);
      header.height = byte(at + 5) << 8 | byte(at + 6);
      header.width = byte(at + 7) << 8 | byte(at + 8);
      const int components = byte(at + 9);
      for (int c = 0; c < components; ++c) header.sampling.push_back(byte(at + 11 + 3 * c));
      return header;
    }
    at += 2 + length;
  }
  return header;
}

TEST(EmbeddedPicturesTest, AreProgressiveWithoutChromaSubsampling) {
  for (const char* symbol : kSymbols) {
    SCOPED_TRACE(symbol);
    QFile file(toolkit::qt::EmbeddedPicturePath(symbol));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const FrameHeader header = ReadFrameHeader(file.readAll());
    EXPECT_EQ(header.marker, 0xC2) << "not progressive";
    EXPECT_EQ(header.precision, 8);
    EXPECT_EQ(header.width, 820);
    EXPECT_EQ(header.height, 820);
    EXPECT_EQ(header.sampling, (std::vector<int>{0x11, 0x11, 0x11}));
  }
}

}  // namespace
}  // namespace behaviour
