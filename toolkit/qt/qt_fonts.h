#pragma once

#include <QFont>
#include <QPaintDevice>
#include <QRect>
#include <QString>
#include <QWidget>

#include "toolkit/toolkit.h"

namespace toolkit::qt {

// Makes the faces that the window definitions name resolve to fonts with their metrics.
// "Arial" needs nothing: fontconfig matches it with the metric-compatible Liberation Sans.
// "MS Sans Serif" is Wine's free bitmap face of that name, which Debian installs where
// fontconfig does not look; it is registered with this program only. Needs a QGuiApplication.
void RegisterWindowFaces();

// The font of a definition: its face by name, its fractional point size and its weight, for
// a screen of `deviceDotsPerInch` device pixels per inch (logical dpi × device pixel ratio),
// which decides whether a bitmap face can draw it (see toolkit/rules/window_faces.h). The
// character set is the ANSI one of every definition and needs no setting on Qt.
QFont ToQFont(const toolkit::FontDef& definition, double deviceDotsPerInch);

// Device pixels per inch of the screen that `widget` is on.
double DeviceDotsPerInch(const QWidget& widget);

// A font as its text is drawn on a paint device. Qt sizes a font in whole layout pixels, so at
// a fractional scale the window font's scalable stand-in would come out shorter than the scale
// says (11 layout pixels draw a 16.5-pixel em at 150 %, where the bitmap face's line asks for
// 17 or more); the stand-in is drawn in whole device pixels instead, at the size that
// toolkit/rules/window_faces.h gives, and text in it is laid out in those pixels. Every other font
// is drawn as it is.
class DrawnFont {
 public:
  DrawnFont(const QFont& font, const QPaintDevice& device);

  // Whether the font is drawn at another size than the layout's.
  bool resized() const { return resized_; }
  // The font to draw with, in units of `unitsPerLayoutPixel()` to a layout pixel.
  const QFont& font() const { return font_; }
  double unitsPerLayoutPixel() const { return units_; }
  // A rectangle of the layout in the drawn font's units, each edge to the nearest one.
  QRect Map(const QRect& layout) const;
  // The width of `text` and the height of a line, in layout pixels.
  double Advance(const QString& text) const;
  double LineHeight() const;

 private:
  QFont font_;
  double units_ = 1.0;
  bool resized_ = false;
};

// True for a bold font whose face has no bold style and which the font engine does not
// embolden (a bitmap face): such text is drawn bold the way Windows does it for these
// faces, each glyph one pixel wider and drawn twice a pixel apart.
bool SimulatesBold(const QFont& font);

}  // namespace toolkit::qt
