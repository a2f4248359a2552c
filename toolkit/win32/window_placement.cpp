/*
 * Decides the command for a window's first show from the start-up state, whether a given show
 * activates, and how a window rectangle is slid back onto a monitor's work area. MovedInto does
 * the arithmetic one axis at a time; KeptOnWorkArea only finds the work area to hand to it.
 */
#include "toolkit/win32/window_placement.h"

#include <algorithm>

namespace toolkit::win32 {

int FirstShowCommand(int startShow, bool canMinimise) {
  switch (startShow) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      return canMinimise ? startShow : SW_SHOWNORMAL;
    case SW_FORCEMINIMIZE:  // meant for another thread's windows: the same as minimising here
      return canMinimise ? SW_SHOWMINNOACTIVE : SW_SHOWNORMAL;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
      return startShow;
    default:  // normal, default, restore, maximise, hide
      return SW_SHOWNORMAL;
  }
}

bool ShowActivates(int command) {
  return command != SW_SHOWMINNOACTIVE && command != SW_SHOWNOACTIVATE && command != SW_SHOWNA &&
         command != SW_MINIMIZE && command != SW_HIDE;
}

RECT MovedInto(const RECT& window, const RECT& area) {
  // The far edge is pulled in first, then the near edge wins. With area 0..1920, a window at
  // 1800..2100 moves by -180 to 1620..1920; one at 0..2500 in area 100..1920 shifts -580, then
  // 100, ending at 100..2600.
  const auto shift = [](LONG low, LONG high, LONG areaLow, LONG areaHigh) {
    LONG by = 0;
    if (high > areaHigh) by = areaHigh - high;
    if (low + by < areaLow) by = areaLow - low;
    return by;
  };
  const LONG dx = shift(window.left, window.right, area.left, area.right);
  const LONG dy = shift(window.top, window.bottom, area.top, area.bottom);
  return {window.left + dx, window.top + dy, window.right + dx, window.bottom + dy};
}

RECT KeptOnWorkArea(const RECT& window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  // When the monitor cannot be queried, the window is returned unchanged.
  if (!GetMonitorInfoW(MonitorFromRect(&window, MONITOR_DEFAULTTONEAREST), &monitor)) {
    return window;
  }
  return MovedInto(window, monitor.rcWork);
}

}  // namespace toolkit::win32
