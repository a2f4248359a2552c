#include "toolkit/rules/picture_decode_size.h"

#include <algorithm>

namespace toolkit {
namespace {

constexpr int kTwipsPerInch = 1440;

// A box's side in device pixels at a density, rounded up: a box that comes out a pixel larger
// is still served.
int DevicePixels(int twips, int dpi) {
  return (twips * dpi + kTwipsPerInch - 1) / kTwipsPerInch;
}

}  // namespace

int PictureSideNeeded(int boxTwips, int highestDpi) {
  if (boxTwips <= 0) return 0;
  const int shown = DevicePixels(boxTwips, std::max(highestDpi, 1));
  return (shown * 7 + 3) / 4;
}

int DecodeEighths(int pictureSide, int needed, std::span<const int> offered) {
  if (needed <= 0) return 8;
  int best = 8;
  for (const int eighths : offered) {
    if (eighths < best && ScaledSide(pictureSide, eighths) >= needed) best = eighths;
  }
  return best;
}

int ScaledSide(int pictureSide, int eighths) {
  return (pictureSide * eighths + 7) / 8;
}

}  // namespace toolkit
