#pragma once

// Which face draws a font of a window definition at the size the screen asks for.
// The definitions name "MS Sans Serif", whose free version is a bitmap face: its strikes
// draw it right at the pixel size it was made for and nowhere else, where it comes out at
// the wrong size or with its glyphs spread apart. Both backends choose with this rule.

#include <string>
#include <string_view>

namespace toolkit {

inline constexpr std::string_view kBitmapWindowFace = "MS Sans Serif";
// The em size in device pixels that its first strike serves (8 and 8.25 pt at 96 dpi).
inline constexpr double kBitmapWindowFaceEm = 11.0;
// The scalable face used instead at any other size. Of the free faces measured, the
// narrowest sans whose widths and line height keep every caption of both windows inside
// its control at 100 % to 200 % (the warning text within its four lines needs it).
inline constexpr std::string_view kScalableWindowFace = "Liberation Sans Narrow";

// Device pixels of the em of a font of `points` at `dotsPerInch` device pixels per inch.
double EmPixels(double points, double dotsPerInch);

// The face to draw `face` with at `emPixels`: the bitmap face only at the exact size of its
// strike, the scalable stand-in at any other; any other face as it is named.
std::string DrawnFace(std::string_view face, double emPixels);

}  // namespace toolkit
