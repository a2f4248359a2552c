#include "toolkit/qt/qt_style.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <optional>

#include "toolkit/qt/qt_fonts.h"

namespace toolkit::qt {

void ControlStyle::drawItemText(QPainter* painter, const QRect& rect, int flags,
                                const QPalette& palette, bool enabled, const QString& text,
                                QPalette::ColorRole textRole) const {
  const FaceTraits traits = TraitsOf(painter->font());
  const QPaintDevice* device = painter->device();
  if (traits.bitmap && device && device->depth() < 24 && !text.isEmpty()) {
    // Qt draws a bitmap face's glyphs onto a 16-bit surface from the wrong rows of its glyph
    // cache, smearing copies of the text across the control. Drawn onto a 32-bit image
    // first, and the image onto the surface, the text comes out as on a 24-bit screen.
    const qreal ratio = device->devicePixelRatioF();
    QImage image((QSizeF(rect.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
      QPainter offscreen(&image);
      offscreen.setFont(painter->font());
      offscreen.setPen(painter->pen());
      DrawText(&offscreen, QRect(QPoint(0, 0), rect.size()), flags, palette, enabled, text,
               textRole, traits.simulatesBold);
    }
    painter->drawImage(rect.topLeft(), image);
    return;
  }
  DrawText(painter, rect, flags, palette, enabled, text, textRole, traits.simulatesBold);
}

void ControlStyle::DrawText(QPainter* painter, const QRect& rect, int flags,
                            const QPalette& palette, bool enabled, const QString& text,
                            QPalette::ColorRole textRole, bool simulatesBold) const {
  const QPaintDevice* device = painter->device();
  const std::optional<DrawnFont> drawn =
      device ? std::optional<DrawnFont>(std::in_place, painter->font(), *device) : std::nullopt;
  if (!drawn || !drawn->resized()) {
    DrawLaidOut(painter, rect, flags, palette, enabled, text, textRole, simulatesBold);
    return;
  }
  // Laid out and drawn in the drawn font's own units, so that nothing rounds its size to the
  // layout's pixels.
  painter->save();
  painter->scale(1.0 / drawn->unitsPerLayoutPixel(), 1.0 / drawn->unitsPerLayoutPixel());
  painter->setFont(drawn->font());
  DrawLaidOut(painter, drawn->Map(rect), flags, palette, enabled, text, textRole, simulatesBold);
  painter->restore();
}

void ControlStyle::DrawLaidOut(QPainter* painter, const QRect& rect, int flags,
                               const QPalette& palette, bool enabled, const QString& text,
                               QPalette::ColorRole textRole, bool simulatesBold) const {
  if (simulatesBold) {
    QProxyStyle::drawItemText(painter, rect.translated(1, 0), flags, palette, enabled, text,
                              textRole);
  }
  QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
}

ControlStyle::FaceTraits ControlStyle::TraitsOf(const QFont& font) const {
  const QString key = font.family() + u'/' + QString::number(font.weight());
  const auto known = traits_.constFind(key);
  if (known != traits_.cend()) return *known;
  const FaceTraits traits{SimulatesBold(font),
                          !QFontDatabase::isSmoothlyScalable(QFontInfo(font).family())};
  traits_.insert(key, traits);
  return traits;
}

}  // namespace toolkit::qt
