#include "toolkit/rules/window_faces.h"

#include <cmath>

namespace toolkit {

double EmPixels(double points, double dotsPerInch) {
  return points * dotsPerInch / 72.0;
}

std::string DrawnFace(std::string_view face, double emPixels, bool bitmapFaceInstalled) {
  if (face != kBitmapWindowFace) return std::string(face);
  if (!bitmapFaceInstalled) return std::string(kScalableWindowFace);
  // 8.25 pt at 96 dpi is 11 px exactly; allow for the rounding of a fractional scale.
  if (std::abs(emPixels - kBitmapWindowFaceEm) < 0.01) return std::string(face);
  return std::string(kScalableWindowFace);
}

int StandInPixels(double emPixels) {
  // Rows that the bitmap face's line would cover; the tolerance keeps an exact product such
  // as 26 rows at 200 % from counting as a sliver of one more.
  const double rows = std::ceil(emPixels * kBitmapWindowFaceLine - 1e-6);
  const auto line = [](int em) {
    return std::lround(em * kScalableWindowFaceAscent) +
           std::lround(em * kScalableWindowFaceDescent);
  };
  int em = 1;
  while (line(em + 1) <= rows) ++em;
  return em;
}

}  // namespace toolkit
