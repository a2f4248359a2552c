#pragma once

// The size at which the symbol pictures are decoded, on every backend. A decoder that scales
// while it decodes (a JPEG's DCT scaling) averages the picture over blocks, and a picture
// reduced from a decode not much larger than the box shows those blocks as blur: boxes at
// 125 % and 150 % drawn from the eighth scale were nearly as soft as pictures stretched up
// from 100 %. So the decode is at least 7/4 of the box's side at the highest density among
// the screens; at 100 % that is still the eighth scale, whose DC scans alone draw it.

#include <span>

namespace toolkit {

// The scales, in eighths of the full side, at which a decoder can hand a picture out while it
// decodes: libjpeg's DCT scaling offers every eighth, the Windows Imaging Component halvings.
inline constexpr int kEveryEighth[] = {1, 2, 3, 4, 5, 6, 7, 8};
inline constexpr int kHalvings[] = {1, 2, 4, 8};

// The least side in device pixels that pictures shown in boxes of `boxTwips` square are
// decoded to, with `highestDpi` the highest density among the screens (96 at 100 %).
int PictureSideNeeded(int boxTwips, int highestDpi);

// The scale, in eighths, at which a picture `pictureSide` pixels wide is decoded so that it has
// at least `needed` pixels: the smallest of `offered` that reaches it, else 8 (in full). A
// `needed` of 0 or less asks for the full picture.
int DecodeEighths(int pictureSide, int needed, std::span<const int> offered);

// The side of a picture decoded at `eighths` of its full side, rounded up as JPEG decoders do.
int ScaledSide(int pictureSide, int eighths);

}  // namespace toolkit
