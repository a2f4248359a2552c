/*
 * Finds a symbol picture among the embedded resources and decodes it, scaled when asked, throwing
 * ToolkitError with the reader's reason if decoding fails.
 */
#include "app/qt/qt_pictures.h"

#include <QImageReader>
#include <string>

namespace tkqt {

QString EmbeddedPicturePath(std::string_view name) {
  // For example, "symbol1" becomes ":/symbols/symbol1.jpg".
  return QStringLiteral(":/symbols/") +
         QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) +
         QStringLiteral(".jpg");
}

QImage DecodeEmbeddedPicture(std::string_view name, QSize size) {
  QImageReader reader(EmbeddedPicturePath(name));
  // A default QSize is invalid, so the picture keeps its own size.
  if (size.isValid()) reader.setScaledSize(size);
  QImage image = reader.read();
  if (image.isNull()) {
    throw tk::ToolkitError("The picture " + std::string(name) +
                           " could not be decoded: " + reader.errorString().toStdString());
  }
  return image;
}

}  // namespace tkqt
