#pragma once

#include <QHash>
#include <QProxyStyle>
#include <QString>

namespace toolkit::qt {

// The platform's style, except that text in a bold font that the font engine cannot embolden
// is drawn twice a pixel apart (see SimulatesBold). Every control of the backend uses it.
class ControlStyle final : public QProxyStyle {
 public:
  ControlStyle() = default;

  void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                    bool enabled, const QString& text,
                    QPalette::ColorRole textRole = QPalette::NoRole) const override;

 private:
  bool SimulatesBoldCached(const QFont& font) const;

  // Whether a family and weight need the simulation; asking the font database on every
  // paint would be wasteful.
  mutable QHash<QString, bool> simulatesBold_;
};

}  // namespace toolkit::qt
