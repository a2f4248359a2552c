// The reduction that brings a picture decoded in full down to a box: each target pixel the
// area-weighted mean of the source pixels under it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "toolkit/win32/win32_pictures.h"

namespace {

using toolkit::win32::Pixels;
using toolkit::win32::PixelView;

struct ReduceCase {
  std::string name;
  int width;  // of the source
  int height;
  int bytesPerPixel;
  bool alpha;
  std::size_t stride;
  std::vector<std::uint8_t> bytes;
  int targetWidth;
  int targetHeight;
  std::vector<std::uint8_t> expected;  // BGRA
};

TEST(ReduceTest, AveragesByCoveredArea) {
  const ReduceCase cases[] = {
      {"halves",
       4,
       1,
       4,
       true,
       16,
       {0, 0, 0, 255, 100, 0, 0, 255, 200, 0, 0, 255, 255, 0, 0, 255},
       2,
       1,
       {50, 0, 0, 255, 228, 0, 0, 255}},  // 227.5 rounds up
      {"thirds",
       3,
       1,
       4,
       true,
       12,
       {30, 0, 0, 255, 90, 0, 0, 255, 255, 0, 0, 255},
       2,
       1,
       // (2 * 30 + 90) / 3 and (90 + 2 * 255) / 3: the middle pixel is split between the two
       {50, 0, 0, 255, 200, 0, 0, 255}},
      {"both axes",
       2,
       2,
       4,
       true,
       8,
       {10, 0, 0, 255, 20, 0, 0, 255, 30, 0, 0, 255, 41, 0, 0, 255},
       1,
       1,
       {25, 0, 0, 255}},
      {"alpha averaged", 2, 1, 4, true, 8, {0, 0, 0, 0, 0, 0, 0, 255}, 1, 1, {0, 0, 0, 128}},
      // Three bytes a pixel, rows padded (the padding must not count): opaque.
      {"BGR rows",
       2,
       2,
       3,
       false,
       8,
       {1, 2, 3, 3, 4, 6, 0xEE, 0xEE, 1, 2, 3, 3, 4, 6, 0xEE, 0xEE},
       1,
       1,
       {2, 3, 5, 255}},
      // A fourth byte that is not alpha is left out.
      {"BGRX", 2, 1, 4, false, 8, {10, 20, 30, 7, 20, 40, 60, 9}, 1, 1, {15, 30, 45, 255}},
      {"same size is a copy", 1, 1, 3, false, 4, {9, 8, 7, 0xEE}, 1, 1, {9, 8, 7, 255}},
      {"enlarged",
       1,
       1,
       4,
       true,
       4,
       {5, 6, 7, 8},
       2,
       2,
       {5, 6, 7, 8, 5, 6, 7, 8, 5, 6, 7, 8, 5, 6, 7, 8}},
  };
  for (const ReduceCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Pixels reduced = toolkit::win32::Reduce(
        PixelView{c.bytes.data(), c.width, c.height, c.stride, c.bytesPerPixel, c.alpha},
        c.targetWidth, c.targetHeight);
    EXPECT_EQ(reduced.width, c.targetWidth);
    EXPECT_EQ(reduced.height, c.targetHeight);
    EXPECT_EQ(reduced.bgra, c.expected);
  }
}

// The same means worked out another way: each target pixel integrates the source over the
// rectangle it covers, in floating point. Sizes that share no factor split pixels everywhere.
TEST(ReduceTest, MatchesTheAreaIntegralAtAnySize) {
  Pixels source{37, 23, std::vector<std::uint8_t>(37 * 23 * 4)};
  std::uint32_t state = 12345;
  for (std::uint8_t& byte : source.bgra) {
    state = state * 1664525u + 1013904223u;
    byte = static_cast<std::uint8_t>(state >> 24);
  }
  const struct { int width, height; } sizes[] = {{10, 7}, {5, 3}, {36, 22}, {1, 1}, {40, 25}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    const Pixels reduced = toolkit::win32::Reduce(source, size.width, size.height);
    const double sx = static_cast<double>(source.width) / size.width;
    const double sy = static_cast<double>(source.height) / size.height;
    int worst = 0;
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        for (int c = 0; c < 4; ++c) {
          double sum = 0;
          for (int v = 0; v < source.height; ++v) {
            const double dy = std::min(v + 1.0, (y + 1) * sy) - std::max(double(v), y * sy);
            if (dy <= 0) continue;
            for (int u = 0; u < source.width; ++u) {
              const double dx = std::min(u + 1.0, (x + 1) * sx) - std::max(double(u), x * sx);
              if (dx > 0) sum += dx * dy * source.bgra[(v * source.width + u) * 4 + c];
            }
          }
          const int expected = static_cast<int>(std::floor(sum / (sx * sy) + 0.5));
          const int got = reduced.bgra[(y * size.width + x) * 4 + c];
          worst = std::max(worst, std::abs(got - expected));
        }
      }
    }
    // Only a mean that lies on a half can round the other way in floating point.
    EXPECT_LE(worst, 1);
  }
}

}  // namespace
