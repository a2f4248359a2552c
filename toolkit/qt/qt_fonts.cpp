#include "toolkit/qt/qt_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QString>
#include <QStringList>
#include <algorithm>

#include "toolkit/window_faces.h"

namespace toolkit::qt {
namespace {

const QString kMsSansSerif = QStringLiteral("MS Sans Serif");
// Debian's fonts-wine: the face with the strikes of Windows' own 8, 10 and 12 point sizes,
// so that texts measure and wrap as the layout was made for.
const QString kMsSansSerifFile = QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf");

}  // namespace

void RegisterWindowFaces() {
  if (QFontDatabase::families().contains(kMsSansSerif)) return;
  // When the file is missing, Qt falls back to its default sans face; texts may then be cut.
  QFontDatabase::addApplicationFont(kMsSansSerifFile);
}

QFont ToQFont(const toolkit::FontDef& definition, double deviceDotsPerInch) {
  const double em = toolkit::EmPixels(definition.points, deviceDotsPerInch);
  QFont font(QString::fromStdString(toolkit::DrawnFace(definition.face, em)));
  font.setPointSizeF(definition.points);
  font.setWeight(static_cast<QFont::Weight>(std::clamp(definition.weight, 1, 1000)));
  // Said explicitly, so that a control's font does not inherit its frame's spacing.
  font.setLetterSpacing(QFont::AbsoluteSpacing, SimulatesBold(font) ? 1 : 0);
  font.setWordSpacing(0);
  return font;
}

double DeviceDotsPerInch(const QWidget& widget) {
  return widget.logicalDpiY() * widget.devicePixelRatioF();
}

bool SimulatesBold(const QFont& font) {
  if (font.weight() < QFont::DemiBold) return false;
  const QString family = QFontInfo(font).family();
  if (QFontDatabase::isSmoothlyScalable(family)) return false;  // the engine emboldens these
  const QStringList styles = QFontDatabase::styles(family);
  return std::none_of(styles.begin(), styles.end(), [&family](const QString& style) {
    return QFontDatabase::weight(family, style) >= QFont::DemiBold;
  });
}

}  // namespace toolkit::qt
