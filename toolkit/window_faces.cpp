#include "toolkit/window_faces.h"

#include <cmath>

namespace toolkit {

double EmPixels(double points, double dotsPerInch) {
  return points * dotsPerInch / 72.0;
}

std::string DrawnFace(std::string_view face, double emPixels) {
  if (face != kBitmapWindowFace) return std::string(face);
  // 8.25 pt at 96 dpi is 11 px exactly; allow for the rounding of a fractional scale.
  if (std::abs(emPixels - kBitmapWindowFaceEm) < 0.01) return std::string(face);
  return std::string(kScalableWindowFace);
}

double StandInEmPixels(double emPixels) {
  return emPixels * kBitmapWindowFaceLine / kScalableWindowFaceLine;
}

}  // namespace toolkit
