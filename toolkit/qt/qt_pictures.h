#pragma once

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <string_view>

#include "toolkit/toolkit.h"

namespace toolkit::qt {

class JpegCoefficientMemory;

// A decoded picture, shared by every box that shows it. It keeps the picture as decoded, for
// the densities that the screens asked for when it was made, and draws from one pixmap of the
// box size at the density of the screen it is shown on; a change of density makes that pixmap
// again from the decoded picture, once, never by decoding again.
class QtPicture final : public toolkit::Picture {
 public:
  // `displaySize` in device-independent pixels (empty: the decoded size); `shown`, when not
  // null, is ScaledForDisplay(decoded, displaySize, devicePixelRatio), made beforehand.
  QtPicture(QImage decoded, QSize displaySize, qreal devicePixelRatio, QImage shown = {});

  // The pixmap for a screen of this density (the same object until the density changes).
  const QPixmap& PixmapFor(qreal devicePixelRatio) const;
  // The pixmap made last.
  const QPixmap& pixmap() const { return pixmap_; }
  const QImage& decoded() const { return decoded_; }

 private:
  QImage decoded_;
  QSize displaySize_;
  mutable qreal devicePixelRatio_ = 0;
  mutable QPixmap pixmap_;
};

// Where a picture named in a window definition ("symbol1") lies in the executable's resources.
QString EmbeddedPicturePath(std::string_view name);

// The bytes of an embedded picture, without a copy where it is stored uncompressed.
// ToolkitError when the program does not carry it.
QByteArray EmbeddedPictureBytes(std::string_view name);

// Decodes a JPEG file with libjpeg-turbo, scaling while it decodes (libjpeg's DCT scaling) to
// the smallest size not below `size` in either direction, which is cheaper than decoding in
// full; an invalid size decodes in full. `name` goes into the error's text. Safe on any thread.
// Pictures decoded in turn may share `memory` (see JpegCoefficientMemory).
// ToolkitError when the file cannot be decoded.
QImage DecodeScaled(const QByteArray& file, std::string_view name, QSize size = {},
                    JpegCoefficientMemory* memory = nullptr);

// The size to ask DecodeScaled for, for a picture shown at `shown` device pixels after one
// smooth scaling. A DCT-scaled decode is the picture averaged over blocks, which show as blur
// when reduced from much less than twice the size shown: the symbols at 125 % and 150 % from
// the eighth scale were nearly as soft as pictures stretched up from 100 %. At 100 % and 200 %
// the symbols keep the eighth and the quarter scale.
QSize DecodeSizeFor(QSize shown);

// The decoded picture smoothly scaled to `displaySize` at a density (the decoded picture itself
// where it has that size already).
QImage ScaledForDisplay(const QImage& decoded, QSize displaySize, qreal devicePixelRatio);

// DecodeScaled, then one smooth scaling to exactly `size` (when valid).
QImage DecodePicture(const QByteArray& file, std::string_view name, QSize size = {});

// DecodePicture of an embedded picture.
QImage DecodeEmbeddedPicture(std::string_view name, QSize size = {});

}  // namespace toolkit::qt
