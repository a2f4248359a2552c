#pragma once

#include <QHash>
#include <QProxyStyle>
#include <QString>

namespace toolkit::qt {

// The platform's style, except for how a bitmap face's text is drawn: in a bold font that
// the font engine cannot embolden it is drawn twice a pixel apart (see SimulatesBold), and
// on a surface of fewer than 24 bits a pixel it goes through a 32-bit image. Every control
// of the backend uses it.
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
  FaceTraits TraitsOf(const QFont& font) const;

  // What a family and weight need; asking the font database on every paint would be
  // wasteful.
  mutable QHash<QString, FaceTraits> traits_;
};

}  // namespace toolkit::qt
