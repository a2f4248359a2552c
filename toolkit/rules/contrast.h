#pragma once

// Which colour a colour that a window definition fixes is drawn in, on the system's colours.
// A definition's colours were chosen for the standard light dialog colour; on a dark or
// high-contrast theme the same colours can leave text unreadable and turn an etched
// separator into a bright bar. Both backends draw with these rules.

#include "toolkit/toolkit.h"

namespace toolkit {

// Text below this contrast ratio with its background counts as unreadable.
inline constexpr double kMinimumTextContrast = 4.5;

// Relative luminance of an sRGB colour, 0 for black to 1 for white.
double RelativeLuminance(Rgb color);

// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double ContrastRatio(Rgb a, Rgb b);

// A fixed text colour where it stays readable on `background`; the system's text colour
// where it would not.
Rgb ReadableTextColor(Rgb fixed, Rgb background, Rgb systemText);

// What a fixed line colour stands for on a light dialog surface: the darker half of an
// etched groove (its shadow) or the lighter half (its light).
enum class LineShade { Shadow, Light };
LineShade ShadeOf(Rgb fixed);

// A fixed line colour where the background is a light one, as the definition was drawn for;
// on any other, the theme's own shadow or light colour for the part that the line plays.
Rgb SeparatorColor(Rgb fixed, Rgb background, Rgb themeShadow, Rgb themeLight);

}  // namespace toolkit
