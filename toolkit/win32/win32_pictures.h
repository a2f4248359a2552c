#pragma once

// The symbol pictures on Win32: decoded with the Windows Imaging Component at the size that the
// boxes need, and kept so that a change of density scales them again without a second decode.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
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

// Deletes a GDI object (a bitmap, a font) with its owner.
struct GdiObjectDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};

// A size of a box that shows a picture, in device pixels.
struct BoxSize {
  int width = 0;
  int height = 0;
  bool operator==(const BoxSize&) const = default;
};

// A decoded picture: the decode itself, and a top-down 32-bit DIB section for each size of box
// that shows it, reduced from the decode, which a box copies pixel for pixel. Boxes a pixel
// apart in size each have their own: one DIB squeezed into the other's box is visibly softer.
class BitmapPicture final : public toolkit::Picture {
 public:
  explicit BitmapPicture(Pixels decoded) : decoded_(std::move(decoded)) {}
  BitmapPicture(const BitmapPicture&) = delete;
  BitmapPicture& operator=(const BitmapPicture&) = delete;

  // Keeps DIBs for exactly these sizes: the missing ones are reduced from the decode, those of
  // sizes no longer asked for are dropped. The window calls it whenever its boxes change size,
  // so that showing the picture afterwards scales nothing.
  void KeepSizes(const std::vector<BoxSize>& sizes) const;
  // The DIB for a box of this size, reduced from the decode now and kept if there is none yet.
  HBITMAP BitmapFor(BoxSize size) const;

 private:
  using BitmapHandle = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiObjectDeleter>;
  struct Sized {
    BoxSize size;
    BitmapHandle bitmap;
  };
  // Beyond this many sizes, the one made longest ago goes: boxes come in a size or two.
  static constexpr std::size_t kMostSizes = 4;

  BitmapHandle Make(BoxSize size) const;
  // The DIB kept for this size, or null.
  HBITMAP Kept(BoxSize size) const;

  Pixels decoded_;
  // What the boxes paint from: caches of the decode at the sizes in use.
  mutable std::vector<Sized> bitmaps_;
};

}  // namespace toolkit::win32
