/*
 * Maps toolkit windows and controls to their Win32 handles by downcasting, and empties the message
 * queue once: messages whose top-level window is of the program's class go through the dialog
 * manager first, the rest are translated and dispatched.
 */
#include "tests/win32/toolkit_peer.h"

#include <string_view>

#include "toolkit/win32/form_window.h"

namespace toolkit::win32::testing {
namespace {

// The class of the program's windows, in which Tab, Enter and Esc work the dialog way.
bool IsProgramWindow(HWND hwnd) {
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  return std::wstring_view(name) == L"ZarnelSlotsForm";
}

}  // namespace

HWND NativeHandle(toolkit::Window& window) {
  auto* form = dynamic_cast<FormWindow*>(&window);
  if (!form) throw toolkit::ToolkitError("The window was not built by the Win32 toolkit");
  return form->hwnd();
}

HWND NativeHandle(toolkit::Control& control) {
  auto* native = dynamic_cast<ControlWindow*>(&control);
  if (!native) throw toolkit::ToolkitError("The control was not built by the Win32 toolkit");
  return native->hwnd();
}

bool PumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // Posting the quit message again leaves it queued, so the toolkit's own loop still sees it
      // and ends.
      PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    // Thread messages carry no window, so they skip the dialog manager.
    HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    // A message that IsDialogMessageW handled must not be dispatched a second time.
    if (root && IsProgramWindow(root) && IsDialogMessageW(root, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return true;
}

}  // namespace toolkit::win32::testing
