#include "toolkit/qt/qt_style.h"

#include <QPainter>

#include "toolkit/qt/qt_fonts.h"

namespace toolkit::qt {

void ControlStyle::drawItemText(QPainter* painter, const QRect& rect, int flags,
                                const QPalette& palette, bool enabled, const QString& text,
                                QPalette::ColorRole textRole) const {
  if (SimulatesBoldCached(painter->font())) {
    QProxyStyle::drawItemText(painter, rect.translated(1, 0), flags, palette, enabled, text,
                              textRole);
  }
  QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
}

bool ControlStyle::SimulatesBoldCached(const QFont& font) const {
  const QString key = font.family() + u'/' + QString::number(font.weight());
  const auto known = simulatesBold_.constFind(key);
  if (known != simulatesBold_.cend()) return *known;
  const bool simulates = SimulatesBold(font);
  simulatesBold_.insert(key, simulates);
  return simulates;
}

}  // namespace toolkit::qt
