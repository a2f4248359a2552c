#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <string_view>

#include "toolkit/toolkit.h"

namespace toolkit::qt {

// A decoded picture: one QPixmap, shared by every box that shows it.
class QtPicture final : public toolkit::Picture {
 public:
  explicit QtPicture(QPixmap pixmap) : pixmap_(std::move(pixmap)) {}
  const QPixmap& pixmap() const { return pixmap_; }

 private:
  QPixmap pixmap_;
};

// Where a picture named in a window definition ("symbol1") lies in the executable's resources.
QString EmbeddedPicturePath(std::string_view name);

// Decodes an embedded picture with libjpeg-turbo. With a valid size the decoder scales while
// it decodes (libjpeg's DCT scaling) to the smallest size not below it, which is cheaper than
// decoding in full, and one smooth scaling makes the rest. ToolkitError when the picture is
// missing or cannot be decoded.
QImage DecodeEmbeddedPicture(std::string_view name, QSize size = {});

// The same for the bytes of a JPEG file; `name` goes into the error's text.
QImage DecodePicture(const QByteArray& file, std::string_view name, QSize size = {});

}  // namespace toolkit::qt
