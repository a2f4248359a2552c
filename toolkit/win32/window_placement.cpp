#include "toolkit/win32/window_placement.h"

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

}  // namespace toolkit::win32
