#pragma once

namespace app {

// Where no session bus runs (a bare X session), the D-Bus library would start one for Qt
// through X11, and it would outlive the game. Qt is then told that there is none. Call it
// before the QApplication is made.
void StartNoSessionBus();

// Qt reads the accessibility bus's switches once, at start: a screen reader started later, or
// switched on in the settings, would never hear the game. The game is on the accessibility bus
// wherever one runs, as GTK programs are. Call it before the QApplication is made.
void StayOnTheAccessibilityBus();

}  // namespace app
