// The four symbol pictures decoded as the program decodes them when its main window is built,
// beside the least work that libjpeg-turbo needs to make the same pixels of the same embedded
// bytes at the same DCT scale: the floor (at the eighth scale, the DC scans alone).
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/libjpeg_decode.h"
#include "toolkit/qt/jpeg_coefficient_memory.h"
#include "toolkit/qt/qt_pictures.h"
#include "toolkit/qt/qt_toolkit.h"
#include "toolkit/toolkit.h"
#include "ui/frmSlots.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::array<const char*, 4> kPictures{"symbol1", "symbol2", "symbol3", "symbol4"};
constexpr int kPictureSize = 820;

// The bytes that the executable carries, read back from its resources.
std::array<Bytes, 4> EmbeddedPictures() {
  std::array<Bytes, 4> pictures;
  for (std::size_t i = 0; i < kPictures.size(); ++i) {
    QFile file(toolkit::qt::EmbeddedPicturePath(kPictures[i]));
    if (!file.open(QIODevice::ReadOnly))
      throw std::runtime_error("no embedded " + std::string(kPictures[i]));
    const QByteArray bytes = file.readAll();
    pictures[i].assign(bytes.begin(), bytes.end());
  }
  return pictures;
}

// What the main window's definition asks of its pictures: the box size they are decoded for.
int DisplayTwips() {
  for (const toolkit::ControlDef& control : ui::frmSlots::WindowDefinition().controls) {
    if (!control.picture.empty()) return control.pictureDisplayTwips;
  }
  throw std::logic_error("the main window holds no picture");
}

// The side in pixels that the toolkit decodes for, on this screen.
int DecodePixels() {
  const toolkit::qt::QtToolkit toolkit;
  return toolkit.SizesFor(DisplayTwips()).decode.width();
}

void BM_DecodePictures(benchmark::State& state) {
  toolkit::qt::QtToolkit toolkit;
  const toolkit::qt::QtToolkit::PictureSizes sizes = toolkit.SizesFor(DisplayTwips());
  std::array<QByteArray, 4> files;
  for (std::size_t i = 0; i < kPictures.size(); ++i) {
    files[i] = toolkit::qt::EmbeddedPictureBytes(kPictures[i]);
  }
  int decodedSide = 0;
  for (auto _ : state) {
    // As the main window decodes them: in turn, in one coefficient memory.
    toolkit::qt::JpegCoefficientMemory memory;
    for (std::size_t i = 0; i < kPictures.size(); ++i) {
      QImage decoded = toolkit::qt::DecodeScaled(files[i], kPictures[i], sizes.decode, &memory);
      decodedSide = decoded.width();
      toolkit::PictureRef picture = toolkit.MakePicture(std::move(decoded), sizes);
      benchmark::DoNotOptimize(picture.get());
    }
  }
  state.SetLabel(std::to_string(decodedSide) + "x" + std::to_string(decodedSide) + " decoded");
}
BENCHMARK(BM_DecodePictures)->Unit(benchmark::kMillisecond);

void BM_DecodeLibjpegTurbo(benchmark::State& state) {
  const std::array<Bytes, 4> pictures = EmbeddedPictures();
  const int scale = bench::DctScaleFor(kPictureSize, DecodePixels());
  for (auto _ : state) {
    toolkit::qt::JpegCoefficientMemory memory;
    for (const Bytes& jpeg : pictures) {
      bench::DecodedImage image = bench::DecodeWithLibjpeg(jpeg, scale, &memory);
      benchmark::DoNotOptimize(image.bgra.data());
    }
  }
  const bench::DecodedImage sample = bench::DecodeWithLibjpeg(pictures[0], scale);
  state.SetLabel(std::to_string(scale) + (scale == 1 ? "/8 scale DC scans, " : "/8 scale, ") +
                 std::to_string(sample.width) + "x" + std::to_string(sample.height));
}
BENCHMARK(BM_DecodeLibjpegTurbo)->Unit(benchmark::kMillisecond);

}  // namespace
