#pragma once

namespace app {

// Where no session bus runs (a bare X session), the D-Bus library would start one for Qt
// through X11, and it would outlive the game. Qt is then told that there is none. Call it
// before the QApplication is made.
void StartNoSessionBus();

}  // namespace app
