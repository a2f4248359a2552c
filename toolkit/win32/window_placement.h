#pragma once

// How a top-level window first comes onto the screen: the state it is shown in, as Windows
// programs are expected to do it.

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

}  // namespace toolkit::win32
