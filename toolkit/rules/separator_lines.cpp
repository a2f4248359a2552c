/*
 * Turns a line definition in twips into device pixels at a density: the ends are scaled by
 * dpi/1440 and the width by dpi/96, the colour is chosen against the theme, and a level or upright
 * line also gets the band it fills.
 */
#include "toolkit/rules/separator_lines.h"

#include <algorithm>
#include <cstdlib>

#include "toolkit/rules/contrast.h"

namespace toolkit {
namespace {

// `value` × `numerator` / `denominator`, to the nearest whole number, halves away from zero.
int Scaled(int value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  const long long half = denominator / 2;
  // E.g. -22 twips at 96 dpi gives (-2112 - 720) / 1440 = -1, mirroring 22, which gives (2112 +
  // 720) / 1440 = 1.
  return static_cast<int>((product >= 0 ? product + half : product - half) / denominator);
}

}  // namespace

SeparatorPixels SeparatorAt(const LineDef& line, int dpi, const SeparatorTheme& theme) {
  SeparatorPixels pixels;
  pixels.x1 = Scaled(line.x1, dpi, 1440);
  pixels.y1 = Scaled(line.y1, dpi, 1440);
  pixels.x2 = Scaled(line.x2, dpi, 1440);
  pixels.y2 = Scaled(line.y2, dpi, 1440);
  pixels.width = std::max(1, Scaled(line.widthPixels, dpi, 96));
  pixels.color = SeparatorColor(line.color, theme.background, theme.shadow, theme.light);
  if (pixels.y1 == pixels.y2) {
    // The band starts at y1 and grows down by the width; a line whose ends coincide also lands
    // here, with a band of zero width.
    pixels.band = PixelBand{std::min(pixels.x1, pixels.x2), pixels.y1,
                            std::abs(pixels.x2 - pixels.x1), pixels.width};
  } else if (pixels.x1 == pixels.x2) {
    pixels.band = PixelBand{pixels.x1, std::min(pixels.y1, pixels.y2), pixels.width,
                            std::abs(pixels.y2 - pixels.y1)};
  }
  return pixels;
}

}  // namespace toolkit
