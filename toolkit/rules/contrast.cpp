/*
 * Turns sRGB channels into linear light, weights them into a luminance, and compares two
 * luminances as a ratio; the text and separator rules keep a fixed colour or fall back to a theme
 * colour by that ratio.
 */
#include "toolkit/rules/contrast.h"

#include <algorithm>
#include <cmath>

namespace toolkit {
namespace {

// Undoes the sRGB curve: a channel of 10 (c ≈ 0.039) lies below the knee and divides linearly,
// while 128 (c ≈ 0.502) goes through the power and gives about 0.216.
double Linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// A background on which the definitions' black text reads is the light surface that their
// colours were made for.
bool IsLightSurface(Rgb background) {
  // Black has luminance 0, so this holds where (L + 0.05) / 0.05 >= 4.5, that is, where the
  // background's luminance is at least 0.175.
  return ContrastRatio(Rgb{0, 0, 0}, background) >= kMinimumTextContrast;
}

}  // namespace

double RelativeLuminance(Rgb color) {
  return 0.2126 * Linear(color.red) + 0.7152 * Linear(color.green) + 0.0722 * Linear(color.blue);
}

double ContrastRatio(Rgb a, Rgb b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb ReadableTextColor(Rgb fixed, Rgb background, Rgb systemText) {
  return ContrastRatio(fixed, background) >= kMinimumTextContrast ? fixed : systemText;
}

LineShade ShadeOf(Rgb fixed) {
  return RelativeLuminance(fixed) < 0.5 ? LineShade::Shadow : LineShade::Light;
}

Rgb SeparatorColor(Rgb fixed, Rgb background, Rgb themeShadow, Rgb themeLight) {
  // On a light surface the fixed colour is kept even where it is the light half of a groove.
  if (IsLightSurface(background)) return fixed;
  return ShadeOf(fixed) == LineShade::Shadow ? themeShadow : themeLight;
}

}  // namespace toolkit
