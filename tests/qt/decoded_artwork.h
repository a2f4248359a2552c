#pragma once

// The symbol pictures as the program's decoder makes them, scaled to the size a check needs:
// what the tests compare the boxes and other decoders with.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <string_view>

#include "toolkit/qt/qt_pictures.h"

namespace behaviour {

// DecodeScaled, then one smooth scaling to exactly `size` (when valid).
inline QImage DecodeToSize(const QByteArray& file, std::string_view name, QSize size = {}) {
  QImage image = toolkit::qt::DecodeScaled(file, name, size);
  if (size.isValid() && image.size() != size) {
    image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return image;
}

// DecodeToSize of a picture that the program carries.
inline QImage DecodeArtwork(std::string_view name, QSize size = {}) {
  return DecodeToSize(toolkit::qt::EmbeddedPictureBytes(name), name, size);
}

}  // namespace behaviour
