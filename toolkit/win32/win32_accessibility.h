#pragma once

// What screen readers are told about this backend's windows beyond what the system's own
// accessible objects say. Internal to toolkit/win32.

#include <vector>

#include "toolkit/win32/registration.h"
#include "toolkit/win32/win32_toolkit.h"

namespace toolkit::win32 {

// How a window's client object differs from the system's: its role (0: the system's), whether
// it is kept from screen readers, and the child windows that screen readers must not see.
struct AccessibleClient {
  long role = 0;
  bool hidden = false;
  std::vector<HWND> hiddenChildren{};
};

// Answers WM_GETOBJECT: for the client object, the system's object for `hwnd` with `client`'s
// differences; for any other object, 0, which leaves it to the system.
LRESULT AnswerGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam, const AccessibleClient& client);

// The MSAA role of a form's client object: a dialog, or the system's plain client area inside
// the frame (whose window object has the role window).
long FormRole(const toolkit::FormDef& definition);
// The role of a control's client object where the system's does not fit, else 0.
long ControlRole(const toolkit::ControlDef& definition);

// A live status element: a text of no size that a screen reader speaks when it changes, wherever
// the focus is. Its name is the text; each change raises EVENT_OBJECT_LIVEREGIONCHANGED, which
// NVDA speaks as it comes and which Narrator speaks for an element marked live (LiveSetting
// polite, given through the system's annotation service).
class LiveStatus final {
 public:
  // Made inside `parent`; ToolkitError when the window cannot be made. Its window goes with
  // `parent`; let this go before that.
  LiveStatus(HWND parent, HINSTANCE instance);
  LiveStatus(const LiveStatus&) = delete;
  LiveStatus& operator=(const LiveStatus&) = delete;

  void Announce(const std::wstring& text);
  HWND hwnd() const { return hwnd_; }

 private:
  HWND hwnd_ = nullptr;
  Registration annotation_;
};

}  // namespace toolkit::win32
