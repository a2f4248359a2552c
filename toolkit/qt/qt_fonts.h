#pragma once

#include <QFont>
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
// which decides whether a bitmap face can draw it (see toolkit/window_faces.h). The
// character set is the ANSI one of every definition and needs no setting on Qt.
QFont ToQFont(const toolkit::FontDef& definition, double deviceDotsPerInch);

// Device pixels per inch of the screen that `widget` is on.
double DeviceDotsPerInch(const QWidget& widget);

// True for a bold font whose face has no bold style and which the font engine does not
// embolden (a bitmap face): such text is drawn bold the way Windows does it for these
// faces, each glyph one pixel wider and drawn twice a pixel apart.
bool SimulatesBold(const QFont& font);

}  // namespace toolkit::qt
