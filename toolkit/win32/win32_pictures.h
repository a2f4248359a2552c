#pragma once

// The symbol pictures on Win32: decoded with the Windows Imaging Component at the size that the
// boxes need, and kept so that a change of density scales them again without a second decode.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/toolkit.h"

namespace toolkit::win32 {

// 32-bit BGRA pixels, rows top-down without padding.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bgra;
};

// Pixels in a decoder's own layout, read where they lie: rows `stride` bytes apart, each pixel
// 3 bytes (BGR) or 4 (BGR and alpha, or BGR and an unused byte).
struct PixelView {
  const std::uint8_t* data = nullptr;
  int width = 0;
  int height = 0;
  std::size_t stride = 0;
  int bytesPerPixel = 4;
  bool alpha = true;  // false: opaque, whatever a fourth byte holds
};

// The view's pixels as they are, in the form kept.
Pixels Copy(const PixelView& source);

// Averages each target pixel over the area of the source that it covers, weighted by how much
// of each source pixel it covers, rounded to the nearest level: a clean reduction, the same on
// every Windows (and on Wine, whose imaging scaler only picks nearest pixels). Whole-number
// arithmetic, exact.
Pixels Reduce(const PixelView& source, int width, int height);
Pixels Reduce(const Pixels& source, int width, int height);

// A picture to decode: its bytes in the executable, and the side in device pixels of the largest
// box it must serve (0: in full).
struct PictureJob {
  std::string name;
  const void* bytes = nullptr;
  DWORD size = 0;
  int side = 0;
};

// Decodes each picture at the smallest of its full size, a half, a quarter and an eighth that is
// not below the job's side: scaled by the decoder where it can (WIC's IWICBitmapSourceTransform),
// otherwise decoded in full and averaged down to that size. Runs on any thread: it starts COM
// and an imaging factory of its own. ToolkitError when a picture cannot be decoded.
std::vector<Pixels> DecodePictures(const std::vector<PictureJob>& jobs);

// A decoded picture: the decode itself, and a top-down 32-bit DIB section at the box size of the
// current density that every box showing it paints from. The DIB is made again from the decode,
// not from itself, whenever the box size changes.
class BitmapPicture final : public toolkit::Picture {
 public:
  explicit BitmapPicture(Pixels decoded) : decoded_(std::move(decoded)) {}
  ~BitmapPicture() override;
  BitmapPicture(const BitmapPicture&) = delete;
  BitmapPicture& operator=(const BitmapPicture&) = delete;

  // Makes the DIB for boxes of `side` pixels square, unless it has that size already.
  void ScaleTo(int side) const;

  HBITMAP bitmap() const { return bitmap_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const Pixels& decoded() const { return decoded_; }

 private:
  Pixels decoded_;
  // What the boxes paint from; a cache of the decode at the current density.
  mutable HBITMAP bitmap_ = nullptr;
  mutable int width_ = 0;
  mutable int height_ = 0;
};

}  // namespace toolkit::win32
