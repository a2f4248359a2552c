#pragma once

// Where a window's straight lines lie in pixels, and in which colour, as Windows draws lines:
// a wide line grows below or right of its coordinates and ends before its end point, so that
// a gray line with a 2-pixel white one a pixel below stays an etched separator.

#include <optional>

#include "toolkit/toolkit.h"

namespace toolkit {

// The theme's colours that a separator is drawn on and with (toolkit/rules/contrast.h).
struct SeparatorTheme {
  Rgb background;
  Rgb shadow;
  Rgb light;
};

struct PixelBand {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelBand&) const = default;
};

struct SeparatorPixels {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int width = 1;
  Rgb color;
  // What a line across or down fills (empty for one of no length); none for a slanted line,
  // which is drawn with a pen `width` pixels wide.
  std::optional<PixelBand> band;
};

// `line` at `dpi` (96: 15 twips to a pixel), on the theme's colours.
SeparatorPixels SeparatorAt(const LineDef& line, int dpi, const SeparatorTheme& theme);

}  // namespace toolkit
