#include "toolkit/qt/qt_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "toolkit/rules/window_faces.h"

namespace toolkit::qt {
namespace {

const QString kMsSansSerif = QStringLiteral("MS Sans Serif");
// Debian's fonts-wine: the face with the strikes of Windows' own 8, 10 and 12 point sizes,
// so that texts measure and wrap as the layout was made for.
const QString kMsSansSerifFile = QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf");

}  // namespace

void RegisterWindowFaces() {
  if (QFontDatabase::families().contains(kMsSansSerif)) return;
  // When the file is missing, the window font is drawn in the scalable stand-in at every size.
  QFontDatabase::addApplicationFont(kMsSansSerifFile);
}

QFont ToQFont(const toolkit::FontDef& definition, double deviceDotsPerInch) {
  const double em = toolkit::EmPixels(definition.points, deviceDotsPerInch);
  const bool bitmapFaceInstalled = QFontDatabase::families().contains(kMsSansSerif);
  QFont font(QString::fromStdString(toolkit::DrawnFace(definition.face, em, bitmapFaceInstalled)));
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

DrawnFont::DrawnFont(const QFont& font, const QPaintDevice& device) : font_(font) {
  if (font.family() != QLatin1StringView(toolkit::kScalableWindowFace) || font.pointSizeF() <= 0)
    return;
  const double ratio = device.devicePixelRatioF();
  const double em = toolkit::EmPixels(font.pointSizeF(), device.logicalDpiY() * ratio);
  font_.setPixelSize(toolkit::StandInPixels(em));
  // Spacing is given in layout pixels; in device pixels it is that many times more.
  font_.setWordSpacing(font.wordSpacing() * ratio);
  if (font.letterSpacingType() == QFont::AbsoluteSpacing)
    font_.setLetterSpacing(QFont::AbsoluteSpacing, font.letterSpacing() * ratio);
  units_ = ratio;
  resized_ = true;
  // Fitted to the pixel grid, as Windows draws it: Qt leaves text unhinted when it scales
  // layout pixels, which draws "Pull" a row shorter at 150 %.
  font_.setHintingPreference(QFont::PreferFullHinting);
}

QRect DrawnFont::Map(const QRect& layout) const {
  if (units_ == 1.0) return layout;
  const auto edge = [this](int at) { return static_cast<int>(std::lround(at * units_)); };
  const int left = edge(layout.left());
  const int top = edge(layout.top());
  return {left, top, edge(layout.left() + layout.width()) - left,
          edge(layout.top() + layout.height()) - top};
}

double DrawnFont::Advance(const QString& text) const {
  return QFontMetricsF(font_).horizontalAdvance(text) / units_;
}

double DrawnFont::LineHeight() const {
  return QFontMetricsF(font_).height() / units_;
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
