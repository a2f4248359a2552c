#pragma once

// What the Win32 tests need from the windows that the toolkit built, reached from outside it:
// the window handles behind them, and the toolkit's message loop, one turn at a time.

#include "toolkit/toolkit.h"
#include "toolkit/win32/win32_toolkit.h"

namespace toolkit::win32::testing {

// The handle behind a window or control that the Win32 toolkit built (ToolkitError for any
// other).
HWND NativeHandle(toolkit::Window& window);
HWND NativeHandle(toolkit::Control& control);

// Handles every message that is waiting, as the toolkit's own loop does, and returns. False once
// the program has ended: the quit message is left for the toolkit's Run(), which then returns
// at once with its exit status.
bool PumpMessages();

}  // namespace toolkit::win32::testing
