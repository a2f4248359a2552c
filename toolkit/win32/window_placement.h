#pragma once

// How a top-level window first comes onto the screen: the state it is shown in and where it
// lies, as Windows programs are expected to do it.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace toolkit::win32 {

// The command for the first show of the program's first window, from the show state that the
// program was started with (wWinMain's nCmdShow: a shortcut set to run minimised, `start /min`).
// A minimised start stays minimised where the window can be minimised, a start without
// activation stays inactive; a window that cannot be maximised, or a start asking for a hidden
// window, which no one could then reach, shows normally.
int FirstShowCommand(int startShow, bool canMinimise);

// Whether showing a hidden window with `command` makes it the active window.
bool ShowActivates(int command);

// `window` (screen pixels) moved just enough to lie on the work area of the monitor that it
// is mostly on, or the nearest one, where it would stick out; left as it is where it fits. A
// window larger than the work area keeps its top left corner on it.
RECT KeptOnWorkArea(const RECT& window);

// `window` moved just enough to lie within `area`; larger than `area`, its top left corner
// at the area's.
RECT MovedInto(const RECT& window, const RECT& area);

}  // namespace toolkit::win32
