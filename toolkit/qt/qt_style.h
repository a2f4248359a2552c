#pragma once

#include <QHash>
#include <QProxyStyle>
#include <QString>

namespace toolkit::qt {

// The platform's style, except for how the window font's text is drawn: in a bold bitmap font
// that the font engine cannot embolden it is drawn twice a pixel apart (see SimulatesBold), on
// a surface of fewer than 24 bits a pixel a bitmap face goes through a 32-bit image, and the
// scalable stand-in is drawn in whole device pixels (see DrawnFont). Every control of the
// backend uses it.
class ControlStyle final : public QProxyStyle {
 public:
  ControlStyle() = default;

  void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                    bool enabled, const QString& text,
                    QPalette::ColorRole textRole = QPalette::NoRole) const override;

 private:
  struct FaceTraits {
    bool simulatesBold = false;
    bool bitmap = false;
  };
  void DrawText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                bool enabled, const QString& text, QPalette::ColorRole textRole,
                bool simulatesBold) const;
  void DrawLaidOut(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                   bool enabled, const QString& text, QPalette::ColorRole textRole,
                   bool simulatesBold) const;
  FaceTraits TraitsOf(const QFont& font) const;

  // What a family and weight need; asking the font database on every paint would be
  // wasteful.
  mutable QHash<QString, FaceTraits> traits_;
};

}  // namespace toolkit::qt
