#include "tests/win32/win32_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cwchar>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/win32/toolkit_peer.h"
#include "toolkit/rules/padded_caption.h"
#include "ui/frmAbout.h"
#include "ui/frmSlots.h"

namespace behaviour {
namespace {

using toolkit::win32::Narrow;
using toolkit::win32::Widen;
using toolkit::win32::testing::NativeHandle;
using toolkit::win32::testing::PumpMessages;

constexpr wchar_t kStepperClass[] = L"ZarnelTestStepper";
constexpr UINT kStep = WM_APP + 1;

// The names of the program's windows' controls, to name the control that has the focus.
const toolkit::FormDef* DefinitionOf(toolkit::Form& form) {
  if (dynamic_cast<ui::frmSlots*>(&form)) return &ui::frmSlots::WindowDefinition();
  if (dynamic_cast<ui::frmAbout*>(&form)) return &ui::frmAbout::WindowDefinition();
  return nullptr;
}

// The pixels of a device context's area, read back into memory.
Image ReadPixels(HDC source, int left, int top, int width, int height) {
  Image image{width, height, {}};
  if (width <= 0 || height <= 0) return image;
  HDC memory = CreateCompatibleDC(source);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, source, left, top, SRCCOPY);
  GdiFlush();
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  image.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int i = 0; i < width * height; ++i) {
    const std::uint32_t pixel = pixels[i];
    image.pixels.push_back({static_cast<int>((pixel >> 16) & 0xFF),
                            static_cast<int>((pixel >> 8) & 0xFF), static_cast<int>(pixel & 0xFF)});
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  return image;
}

const toolkit::ControlDef& ControlDefinition(toolkit::Form& form, std::string_view name) {
  if (const toolkit::FormDef* definition = DefinitionOf(form)) {
    for (const toolkit::ControlDef& control : definition->controls) {
      if (control.name == name) return control;
    }
  }
  throw std::logic_error("no control named " + std::string(name));
}

// The room `text` takes in the control's font: on one line, or broken at words to `width`.
SIZE TextExtent(HWND control, const std::string& text, int width, bool wraps) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  const std::wstring wide = Widen(text);
  RECT needed{0, 0, width, 0};
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &needed,
            DT_CALCRECT | DT_NOPREFIX | (wraps ? DT_WORDBREAK : DT_SINGLELINE));
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return {needed.right - needed.left, needed.bottom - needed.top};
}

// The system colours that a theme sets, and their names among the user's saved colours.
struct ThemedColour {
  int index;
  const wchar_t* saved;
};
constexpr std::array<ThemedColour, 8> kThemedColours{{
    {COLOR_BTNFACE, L"ButtonFace"},
    {COLOR_3DFACE, L"ButtonFace"},
    {COLOR_BTNTEXT, L"ButtonText"},
    {COLOR_WINDOWTEXT, L"WindowText"},
    {COLOR_BTNSHADOW, L"ButtonShadow"},
    {COLOR_BTNHIGHLIGHT, L"ButtonHilight"},
    {COLOR_WINDOW, L"Window"},
    {COLOR_3DDKSHADOW, L"ButtonDkShadow"},
}};
using Scheme = std::array<COLORREF, kThemedColours.size()>;

Scheme MakeScheme(COLORREF face, COLORREF text, COLORREF shadow, COLORREF light) {
  return {face, face, text, text, shadow, light, face, shadow};
}

Scheme SchemeOf(Theme theme) {
  switch (theme) {
    case Theme::Dark:
      return MakeScheme(RGB(53, 53, 53), RGB(255, 255, 255), RGB(30, 30, 30), RGB(90, 90, 90));
    case Theme::HighContrast:
      return MakeScheme(RGB(0, 0, 0), RGB(255, 255, 255), RGB(128, 128, 128), RGB(255, 255, 255));
    case Theme::Light:
      break;
  }
  // Windows' standard colours.
  return {RGB(240, 240, 240), RGB(240, 240, 240), RGB(0, 0, 0),       RGB(0, 0, 0),
          RGB(160, 160, 160), RGB(255, 255, 255), RGB(255, 255, 255), RGB(105, 105, 105)};
}

// A colour as the user's saved settings hold it ("R G B"), or `otherwise`.
COLORREF SavedColour(const wchar_t* name, COLORREF otherwise) {
  wchar_t text[32] = {};
  DWORD size = sizeof text;
  if (RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\Colors", name, RRF_RT_REG_SZ, nullptr, text,
                   &size) != ERROR_SUCCESS) {
    return otherwise;
  }
  int red = 0, green = 0, blue = 0;
  if (std::swscanf(text, L"%d %d %d", &red, &green, &blue) != 3) return otherwise;
  return RGB(red, green, blue);
}

// The system colours of a theme for as long as it lives. The change holds for every program
// of the session (Wine's server keeps it for the test programs that come after this one), so
// afterwards the user's saved colours come back, not whatever a test that died left behind;
// the colours from before where none are saved.
class Win32ThemeInUse final : public ThemeInUse {
 public:
  explicit Win32ThemeInUse(Theme theme) {
    for (std::size_t i = 0; i < kThemedColours.size(); ++i) {
      indexes_[i] = kThemedColours[i].index;
      restore_[i] = SavedColour(kThemedColours[i].saved, GetSysColor(kThemedColours[i].index));
    }
    Set(SchemeOf(theme));
  }
  ~Win32ThemeInUse() override { Set(restore_); }
  Win32ThemeInUse(const Win32ThemeInUse&) = delete;
  Win32ThemeInUse& operator=(const Win32ThemeInUse&) = delete;

 private:
  void Set(const Scheme& colours) {
    SetSysColors(static_cast<int>(indexes_.size()), indexes_.data(), colours.data());
  }
  std::array<int, kThemedColours.size()> indexes_{};
  Scheme restore_{};
};

// A move of the program's windows to a monitor of another density, told to each of them as
// Windows tells it, with the window rectangle that the new density suggests.
class Win32DensityInUse final : public DensityInUse {
 public:
  explicit Win32DensityInUse(double factor) {
    EnumThreadWindows(GetCurrentThreadId(), &Win32DensityInUse::Collect,
                      reinterpret_cast<LPARAM>(&moved_));
    for (Moved& window : moved_) {
      GetWindowRect(window.hwnd, &window.rect);
      const auto scaled = [&](LONG length) {
        return static_cast<LONG>(std::lround(static_cast<double>(length) * factor));
      };
      RECT suggested = window.rect;
      suggested.right = suggested.left + scaled(window.rect.right - window.rect.left);
      suggested.bottom = suggested.top + scaled(window.rect.bottom - window.rect.top);
      Tell(window.hwnd, static_cast<UINT>(std::lround(window.dpi * factor)), suggested);
    }
  }
  ~Win32DensityInUse() override {
    for (const Moved& window : moved_) {
      if (IsWindow(window.hwnd)) Tell(window.hwnd, window.dpi, window.rect);
    }
  }
  Win32DensityInUse(const Win32DensityInUse&) = delete;
  Win32DensityInUse& operator=(const Win32DensityInUse&) = delete;

 private:
  struct Moved {
    HWND hwnd;
    UINT dpi;
    RECT rect;
  };
  // The program's top-level windows, shown or not; not the test's message-only stepper.
  static BOOL CALLBACK Collect(HWND hwnd, LPARAM found) {
    wchar_t className[64] = {};
    GetClassNameW(hwnd, className, 64);
    if (std::wcscmp(className, kStepperClass) != 0 &&
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(hwnd, GWLP_HINSTANCE)) ==
            GetModuleHandleW(nullptr)) {
      reinterpret_cast<std::vector<Moved>*>(found)->push_back({hwnd, GetDpiForWindow(hwnd), {}});
    }
    return TRUE;
  }
  static void Tell(HWND hwnd, UINT dpi, RECT suggested) {
    SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  }
  std::vector<Moved> moved_;
};

Colour SystemColour(int index) {
  const COLORREF colour = GetSysColor(index);
  return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

}  // namespace

std::unique_ptr<Driver> MakeDriver() {
  return std::make_unique<Win32Driver>();
}

Win32Driver::Win32Driver() {
  WNDCLASSEXW stepper{};
  stepper.cbSize = sizeof stepper;
  stepper.lpfnWndProc = StepperProc;
  stepper.hInstance = GetModuleHandleW(nullptr);
  stepper.lpszClassName = kStepperClass;
  RegisterClassExW(&stepper);  // fails harmlessly when an earlier driver registered it
  stepper_ = CreateWindowExW(0, kStepperClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  if (!stepper_) throw std::runtime_error("cannot create the test's stepper window");
  SetWindowLongPtrW(stepper_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32Driver::~Win32Driver() {
  DestroyWindow(stepper_);
}

LRESULT CALLBACK Win32Driver::StepperProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* driver = reinterpret_cast<Win32Driver*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == kStep && driver && driver->step_) {
    if (driver->step_()) PostMessageW(hwnd, kStep, 0, 0);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND Win32Driver::Handle(toolkit::Form& form) {
  return NativeHandle(form.window());
}

HWND Win32Driver::Handle(toolkit::Form& form, std::string_view control) {
  return NativeHandle(form.control(control));
}

std::string Win32Driver::WindowText(HWND hwnd) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return Narrow(text);
}

void Win32Driver::Pump() {
  PumpMessages();
}

void Win32Driver::OnEachTurn(std::function<bool()> step) {
  step_ = std::move(step);
  PostMessageW(stepper_, kStep, 0, 0);
}

bool Win32Driver::ProgramEnded() {
  // The toolkit ends the program as its last window goes, and Exit takes every window down:
  // ended, the quit message is waiting, or the loop has taken it and no window is left.
  return !PumpMessages() || LiveWindows() == 0;
}

void Win32Driver::Activate(toolkit::Form& form) {
  HWND window = Handle(form);
  if (GetActiveWindow() != window) {
    SetForegroundWindow(window);
    SetActiveWindow(window);
    Pump();
  }
}

void Win32Driver::Click(toolkit::Form& form, std::string_view control) {
  HWND button = Handle(form, control);
  ASSERT_TRUE(Shown(form, control)) << "a user cannot click " << control << ": it is not shown";
  RECT client{};
  GetClientRect(button, &client);
  const LPARAM centre = MAKELPARAM(client.right / 2, client.bottom / 2);
  PostMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, centre);
  PostMessageW(button, WM_LBUTTONUP, 0, centre);
  Pump();
}

void Win32Driver::Press(toolkit::Form& form, Key key) {
  Activate(form);
  HWND focus = GetFocus();
  ASSERT_NE(focus, nullptr) << "no window of ours has the focus";
  WPARAM code = VK_TAB;
  switch (key) {
    case Key::Tab:
    case Key::ShiftTab:
      code = VK_TAB;
      break;
    case Key::Space:
      code = VK_SPACE;
      break;
    case Key::Enter:
      code = VK_RETURN;
      break;
    case Key::Escape:
      code = VK_ESCAPE;
      break;
  }
  // The dialog manager reads Shift from the keyboard state, as it is when the key arrives.
  BYTE keys[256] = {};
  const bool shift = key == Key::ShiftTab;
  if (shift) {
    GetKeyboardState(keys);
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
  }
  PostMessageW(focus, WM_KEYDOWN, code, 1);
  PostMessageW(focus, WM_KEYUP, code, static_cast<LPARAM>(0xC0000001));
  Pump();
  if (shift) {
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
  }
}

std::string Win32Driver::Focused(toolkit::Form& form) {
  Activate(form);
  HWND focus = GetFocus();
  if (!focus || focus == Handle(form) || !IsChild(Handle(form), focus)) return "";
  if (const toolkit::FormDef* definition = DefinitionOf(form)) {
    for (const toolkit::ControlDef& control : definition->controls) {
      if (Handle(form, control.name) == focus) return control.name;
    }
  }
  return "(unknown control " + WindowText(focus) + ")";
}

std::string Win32Driver::ActiveWindowTitle() {
  HWND active = GetActiveWindow();
  return active ? WindowText(active) : "";
}

std::string Win32Driver::FocusedText() {
  HWND focus = GetFocus();
  return focus ? WindowText(focus) : "";
}

std::string Win32Driver::Title(toolkit::Form& form) {
  return WindowText(Handle(form));
}

std::string Win32Driver::Text(toolkit::Form& form, std::string_view control) {
  return WindowText(Handle(form, control));
}

bool Win32Driver::WindowShown(toolkit::Form& form) {
  return form.IsLoaded() && IsWindowVisible(Handle(form));
}

bool Win32Driver::Shown(toolkit::Form& form, std::string_view control) {
  if (!IsWindowVisible(Handle(form, control))) return false;
  const PixelRect at = Geometry(form, control);
  const PixelRect client = ClientArea(form);
  return at.left < client.width && at.top < client.height && at.left + at.width > 0 &&
         at.top + at.height > 0;
}

double Win32Driver::Scale(toolkit::Form& form) {
  return GetDpiForWindow(Handle(form)) / 96.0;
}

PixelRect Win32Driver::Geometry(toolkit::Form& form, std::string_view control) {
  RECT box{};
  GetWindowRect(Handle(form, control), &box);
  MapWindowPoints(HWND_DESKTOP, Handle(form), reinterpret_cast<POINT*>(&box), 2);
  return {box.left, box.top, box.right - box.left, box.bottom - box.top};
}

PixelRect Win32Driver::ClientArea(toolkit::Form& form) {
  HWND window = Handle(form);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  RECT client{};
  GetClientRect(window, &client);
  return {origin.x, origin.y, client.right, client.bottom};
}

TextFit Win32Driver::MeasureText(toolkit::Form& form, std::string_view control) {
  HWND hwnd = Handle(form, control);
  const toolkit::ControlDef& definition = ControlDefinition(form, control);
  RECT client{};
  GetClientRect(hwnd, &client);
  const std::string text = WindowText(hwnd);
  const int line = TextExtent(hwnd, "X", client.right, false).cy;
  const int inset = MulDiv(8, static_cast<int>(GetDpiForWindow(hwnd)), 96);
  switch (definition.kind) {
    case toolkit::ControlKind::Label: {
      // A label kept to one line draws a caption in two columns as the lead, at least a space
      // and the tail (toolkit/rules/padded_caption.h); any other label wraps at words.
      const auto padded = toolkit::SplitPaddedCaption(text);
      const std::string drawn = definition.singleLine && padded
                                    ? std::string(padded->lead) + " " + std::string(padded->tail)
                                    : text;
      const SIZE needed = TextExtent(hwnd, drawn, client.right, !definition.singleLine);
      return {needed.cx, needed.cy, client.right, client.bottom, line};
    }
    case toolkit::ControlKind::PushButton: {
      // Inside the button's raised edge.
      const int edge = GetSystemMetricsForDpi(SM_CXEDGE, GetDpiForWindow(hwnd));
      const SIZE needed = TextExtent(hwnd, text, client.right, false);
      return {needed.cx, needed.cy, client.right - 2 * edge, client.bottom - 2 * edge, line};
    }
    case toolkit::ControlKind::Frame: {
      // The caption sits on the top edge, as far in from the right edge as from the left.
      const SIZE needed = TextExtent(hwnd, text, client.right, false);
      return {needed.cx, needed.cy, client.right - 2 * inset, line, line};
    }
    case toolkit::ControlKind::PictureBox:
      break;
  }
  throw std::logic_error(std::string(control) + " shows no text");
}

std::uint64_t Win32Driver::PictureShown(toolkit::Form& form, std::string_view control) {
  // What the box paints from: the picture object it holds.
  return reinterpret_cast<std::uintptr_t>(form.control(control).Picture().get());
}

int Win32Driver::LiveWindows() {
  int count = 0;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM counter) -> BOOL {
        // Only the program's windows: the system makes windows of its own on the thread too.
        wchar_t name[64] = {};
        GetClassNameW(hwnd, name, 64);
        if (std::wstring(name) != L"ZarnelSlotsForm") return TRUE;
        ++*reinterpret_cast<int*>(counter);
        // Every descendant too: the controls live in their window's tree.
        EnumChildWindows(
            hwnd,
            [](HWND, LPARAM inner) -> BOOL {
              ++*reinterpret_cast<int*>(inner);
              return TRUE;
            },
            counter);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

std::vector<std::string> Win32Driver::WindowsShown() {
  std::vector<std::string> titles;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM found) -> BOOL {
        wchar_t name[64] = {};
        GetClassNameW(hwnd, name, 64);
        if (std::wstring(name) == L"ZarnelSlotsForm" && IsWindowVisible(hwnd)) {
          reinterpret_cast<std::vector<std::string>*>(found)->push_back(WindowText(hwnd));
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&titles));
  std::sort(titles.begin(), titles.end());
  return titles;
}

Image Win32Driver::Grab(toolkit::Form& form, std::string_view control) {
  const PixelRect at = Geometry(form, control);
  const Image window = Grab(form);
  Image image{at.width, at.height, {}};
  for (int y = at.top; y < at.top + at.height; ++y) {
    for (int x = at.left; x < at.left + at.width; ++x) {
      const bool inside = x >= 0 && y >= 0 && x < window.width && y < window.height;
      image.pixels.push_back(inside ? window.at(x, y) : Colour{});
    }
  }
  return image;
}

Image Win32Driver::Grab(toolkit::Form& form) {
  HWND window = Handle(form);
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  RECT client{};
  GetClientRect(window, &client);
  // The whole client area with its child controls, as the screen shows it.
  HDC dc = GetDCEx(window, nullptr, DCX_WINDOW | DCX_CACHE);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  RECT frame{};
  GetWindowRect(window, &frame);
  Image image =
      ReadPixels(dc, origin.x - frame.left, origin.y - frame.top, client.right, client.bottom);
  ReleaseDC(window, dc);
  return image;
}

std::unique_ptr<ThemeInUse> Win32Driver::UseTheme(Theme theme) {
  auto inUse = std::make_unique<Win32ThemeInUse>(theme);
  Pump();
  return inUse;
}

std::unique_ptr<DensityInUse> Win32Driver::UseDensity(double factor) {
  return std::make_unique<Win32DensityInUse>(factor);
}

EtchShades Win32Driver::Shades(toolkit::Form& /*form*/) {
  return {SystemColour(COLOR_BTNSHADOW), SystemColour(COLOR_BTNHIGHLIGHT)};
}

// The frame's minimise button and the task-bar button send these commands.
void Win32Driver::Minimise(toolkit::Form& form) {
  PostMessageW(Handle(form), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  Pump();
}

void Win32Driver::Restore(toolkit::Form& form) {
  PostMessageW(Handle(form), WM_SYSCOMMAND, SC_RESTORE, 0);
  Pump();
}

bool Win32Driver::Minimised(toolkit::Form& form) {
  return IsIconic(Handle(form)) != 0;
}

void Win32Driver::CloseBox(toolkit::Form& form) {
  PostMessageW(Handle(form), WM_SYSCOMMAND, SC_CLOSE, 0);
  Pump();
}

Frame Win32Driver::WindowFrame(toolkit::Form& form) {
  HWND window = Handle(form);
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  // The frame's buttons come with its window menu.
  const bool menu = (style & WS_SYSMENU) != 0;
  const bool noClose = (GetClassLongPtrW(window, GCL_STYLE) & CS_NOCLOSE) != 0;
  return {menu && (style & WS_MINIMIZEBOX) != 0, menu && (style & WS_MAXIMIZEBOX) != 0,
          menu && !noClose, (style & WS_THICKFRAME) != 0,
          (style & WS_CHILD) != 0 || GetWindow(window, GW_OWNER) != nullptr};
}

bool Win32Driver::TakesInput(toolkit::Form& form) {
  return IsWindowEnabled(Handle(form)) != 0;
}

void Win32Driver::QueueClick(toolkit::Form& form, std::string_view control) {
  if (!form.IsLoaded()) return;
  HWND button = Handle(form, control);
  if (!IsWindow(button)) return;  // gone with its window: nothing to click any more
  RECT client{};
  GetClientRect(button, &client);
  const LPARAM centre = MAKELPARAM(client.right / 2, client.bottom / 2);
  PostMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, centre);
  PostMessageW(button, WM_LBUTTONUP, 0, centre);
}

namespace {

// A message box is a dialog of the system's class; the error report is the only one the
// program shows.
HWND ReportBox() {
  HWND found = nullptr;
  while ((found = FindWindowExW(nullptr, found, L"#32770", nullptr)) != nullptr) {
    DWORD process = 0;
    GetWindowThreadProcessId(found, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(found)) return found;
  }
  return nullptr;
}

}  // namespace

std::optional<ErrorReport> Win32Driver::ErrorReportShown() {
  HWND box = ReportBox();
  if (!box) return std::nullopt;
  constexpr int kMessageText = 0xFFFF;  // the message box's text control
  wchar_t text[2048] = {};
  GetDlgItemTextW(box, kMessageText, text, 2048);
  return ErrorReport{WindowText(box), Narrow(text)};
}

void Win32Driver::AcceptErrorReport() {
  if (HWND box = ReportBox()) PostMessageW(box, WM_COMMAND, IDOK, 0);
}

}  // namespace behaviour
