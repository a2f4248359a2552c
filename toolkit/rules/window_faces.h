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
// Line height per em: the bitmap face's strike has a 13 px line on its 11 px em; the stand-in's
// ascent and descent on Windows are 1888 and 431 of its 2048 units.
inline constexpr double kBitmapWindowFaceLine = 13.0 / 11.0;
inline constexpr double kScalableWindowFaceAscent = 1888.0 / 2048.0;
inline constexpr double kScalableWindowFaceDescent = 431.0 / 2048.0;

// Device pixels of the em of a font of `points` at `dotsPerInch` device pixels per inch.
double EmPixels(double points, double dotsPerInch);

// The face to draw `face` with at `emPixels`: the bitmap face only where it is installed and at
// the exact size of its strike, the scalable stand-in anywhere else (where it is missing, the
// system would draw a face of its own choosing, often wider than the layout allows for); any
// other face as it is named.
std::string DrawnFace(std::string_view face, double emPixels, bool bitmapFaceInstalled);

// The stand-in's em in whole device pixels where the bitmap face's would be `emPixels`: the
// largest whose line, its ascent and descent each rounded to whole pixels as font engines
// round them, takes no more rows than the bitmap face's line would cover. The layout leaves
// each line of text that much room, and the stand-in's letters, shorter for their em than
// the bitmap face's, then come out as tall as the scale says ("Pull" 11, 13 and 17 rows at
// 125, 150 and 200 % against 9 at 100 %); a pixel more would push the About window's warning
// out of its four lines.
int StandInPixels(double emPixels);

}  // namespace toolkit
