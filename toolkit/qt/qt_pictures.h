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
// the smallest size not below `size` in either direction (toolkit/rules/picture_decode_size.h),
// which is cheaper than decoding in full; an invalid size decodes in full. `name` goes into the
// error's text. Safe on any thread. Pictures decoded in turn may share `memory` (see
// JpegCoefficientMemory). ToolkitError when the file cannot be decoded.
QImage DecodeScaled(const QByteArray& file, std::string_view name, QSize size = {},
                    JpegCoefficientMemory* memory = nullptr);

// The decoded picture smoothly scaled to `displaySize` at a density (the decoded picture itself
// where it has that size already).
QImage ScaledForDisplay(const QImage& decoded, QSize displaySize, qreal devicePixelRatio);

}  // namespace toolkit::qt
