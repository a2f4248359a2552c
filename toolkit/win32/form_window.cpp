#include "toolkit/win32/form_window.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string_view>
#include <utility>

#include "toolkit/rules/contrast.h"
#include "toolkit/rules/padded_caption.h"
#include "toolkit/rules/picture_decode_size.h"
#include "toolkit/rules/separator_lines.h"
#include "toolkit/rules/window_faces.h"
#include "toolkit/win32/group_box.h"
#include "toolkit/win32/window_placement.h"

namespace toolkit::win32 {
namespace {

// Control identifiers start clear of IDOK and IDCANCEL, which the dialog keys send.
constexpr int kFirstControlId = 1000;

std::string WindowText(HWND hwnd) {
  if (!hwnd) return {};
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return Narrow(text);
}

bool OwnVisibleFlag(HWND hwnd) {
  return hwnd && (GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

COLORREF ToColorRef(const toolkit::Rgb& color) {
  return RGB(color.red, color.green, color.blue);
}

toolkit::Rgb FromColorRef(COLORREF color) {
  return {GetRValue(color), GetGValue(color), GetBValue(color)};
}

toolkit::Rgb SystemRgb(int index) {
  return FromColorRef(GetSysColor(index));
}

// A label defined to keep one line draws itself, in two columns where its caption has them
// (FormWindow::DrawPaddedLabel).
bool IsPaddedLabel(const toolkit::ControlDef& definition) {
  return definition.kind == toolkit::ControlKind::Label && definition.singleLine;
}

// A push button tells its window when it takes the focus, which a plain button tells no one.
LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR button) {
  const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
  if (message == WM_SETFOCUS) reinterpret_cast<ControlWindow*>(button)->TookFocus();
  return result;
}

// A frame paints itself (group_box.h), at its window's density, which a move to a monitor of
// another density changes for the window before the system would tell the control.
LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR frame) {
  if (message != WM_PAINT && message != WM_PRINTCLIENT) {
    return DefSubclassProc(hwnd, message, wParam, lParam);
  }
  FormWindow& form = reinterpret_cast<ControlWindow*>(frame)->form();
  PAINTSTRUCT paint{};
  HDC dc = message == WM_PAINT ? BeginPaint(hwnd, &paint) : reinterpret_cast<HDC>(wParam);
  // Nothing may unwind through the window system's frames.
  try {
    PaintGroupBox(hwnd, dc, form.dpi());
  } catch (const std::exception& error) {
    form.toolkit().ReportUnhandledError(error.what());
  }
  if (message == WM_PAINT) EndPaint(hwnd, &paint);
  return 0;
}

// The window's data points at an object of ours, which its class's procedure finds there, until
// the registration goes.
Registration PointerIn(HWND hwnd) {
  return Registration([hwnd] { SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0); });
}

// Subclasses `hwnd` with `proc`, which finds `control` in its reference data, until the
// registration goes; `failure` says what did not work otherwise.
Registration Subclass(HWND hwnd, SUBCLASSPROC proc, ControlWindow& control,
                      const std::string& failure) {
  if (!SetWindowSubclass(hwnd, proc, 0, reinterpret_cast<DWORD_PTR>(&control))) {
    throw toolkit::ToolkitError(failure);
  }
  return Registration([hwnd, proc] { RemoveWindowSubclass(hwnd, proc, 0); });
}

}  // namespace

// ---------------------------------------------------------------------------------------------

ControlWindow::ControlWindow(FormWindow& form, toolkit::ControlDef definition,
                             toolkit::TwipsRect placement, int id, std::size_t index)
    : form_(form),
      definition_(std::move(definition)),
      placement_(placement),
      id_(id),
      index_(index) {}

void ControlWindow::Create(HWND parent, HINSTANCE instance, const wchar_t* pictureClass,
                           bool isDefault) {
  DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  const wchar_t* windowClass = L"BUTTON";
  switch (definition_.kind) {
    case toolkit::ControlKind::PushButton:
      style |= WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
      break;
    case toolkit::ControlKind::Label:
      windowClass = L"STATIC";
      // Both alignments wrap at word boundaries; what does not fit below is cut off.
      style |= SS_NOPREFIX;
      if (IsPaddedLabel(definition_)) {
        style |= SS_OWNERDRAW;
      } else {
        style |= definition_.align == toolkit::TextAlign::Center ? SS_CENTER : SS_LEFT;
      }
      break;
    case toolkit::ControlKind::Frame:
      style |= BS_GROUPBOX;
      break;
    case toolkit::ControlKind::PictureBox:
      windowClass = pictureClass;
      break;
  }
  hwnd_ =
      CreateWindowExW(0, windowClass, Widen(definition_.caption).c_str(), style, 0, 0, 0, 0, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)), instance, nullptr);
  if (!hwnd_) throw toolkit::ToolkitError("Creating the control " + definition_.name + " failed");
  if (definition_.kind == toolkit::ControlKind::PictureBox) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    registrations_.push_back(PointerIn(hwnd_));
  }
  if (definition_.kind == toolkit::ControlKind::PushButton) {
    registrations_.push_back(Subclass(hwnd_, ButtonProc, *this,
                                      "Watching the focus of " + definition_.name + " failed"));
  }
  if (definition_.kind == toolkit::ControlKind::Frame) {
    registrations_.push_back(
        Subclass(hwnd_, FrameProc, *this, "Painting the frame " + definition_.name + " failed"));
  }
}

void ControlWindow::Forget() {
  registrations_.clear();
  hwnd_ = nullptr;
}

void ControlWindow::TookFocus() {
  form_.ShowAsDefault(*this);
}

void ControlWindow::SetCaption(const std::string& text) {
  if (hwnd_ && !SetWindowTextW(hwnd_, Widen(text).c_str())) {
    throw toolkit::ToolkitError("Setting the caption of " + definition_.name + " failed");
  }
}

std::string ControlWindow::Caption() const {
  // A picture box has no caption; its window text is its accessible name.
  if (definition_.kind == toolkit::ControlKind::PictureBox) return {};
  return WindowText(hwnd_);
}

void ControlWindow::SetAccessibleName(const std::string& name) {
  if (definition_.kind != toolkit::ControlKind::PictureBox) {
    throw toolkit::ToolkitError(definition_.name + " is named by its caption");
  }
  if (hwnd_ && !SetWindowTextW(hwnd_, Widen(name).c_str())) {
    throw toolkit::ToolkitError("Naming " + definition_.name + " failed");
  }
}

void ControlWindow::SetVisible(bool visible) {
  if (!hwnd_) return;
  if (visible) {
    form_.Showing(*this);
  } else if (form_.HoldsFocus(*this) && form_.FocusedHiding(*this) == FormWindow::Hiding::Held) {
    return;  // it hides when the handler has returned
  }
  ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
}

bool ControlWindow::Visible() const {
  return OwnVisibleFlag(hwnd_);
}

void ControlWindow::SetPicture(toolkit::PictureRef picture) {
  if (definition_.kind != toolkit::ControlKind::PictureBox) {
    throw toolkit::ToolkitError(definition_.name + " cannot show a picture");
  }
  picture_ = std::move(picture);
  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

toolkit::PictureRef ControlWindow::Picture() const {
  if (definition_.kind != toolkit::ControlKind::PictureBox) {
    throw toolkit::ToolkitError(definition_.name + " shows no picture");
  }
  return picture_;
}

// ---------------------------------------------------------------------------------------------

namespace {

DWORD FrameStyle(const toolkit::FormDef& definition) {
  DWORD style = definition.border == toolkit::BorderStyle::FixedSingle
                    ? WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU
                    : WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  if (definition.minButton) style |= WS_MINIMIZEBOX;
  if (definition.maxButton) style |= WS_MAXIMIZEBOX;
  return style;
}

DWORD FrameExStyle(const toolkit::FormDef& definition) {
  DWORD exStyle = definition.border == toolkit::BorderStyle::FixedSingle ? 0 : WS_EX_DLGMODALFRAME;
  if (definition.taskbarButton) exStyle |= WS_EX_APPWINDOW;
  return exStyle;
}

// Frames hold their controls by offset; this is the control's place in the client area. The
// form has checked that each container is a frame defined before what it holds.
toolkit::TwipsRect ClientPlacement(const toolkit::FormDef& form,
                                   const toolkit::ControlDef& control) {
  toolkit::TwipsRect placement = control.rect;
  if (control.container.empty()) return placement;
  const auto frame =
      std::find_if(form.controls.begin(), form.controls.end(),
                   [&](const toolkit::ControlDef& c) { return c.name == control.container; });
  if (frame != form.controls.end()) {
    placement.left += frame->rect.left;
    placement.top += frame->rect.top;
  }
  return placement;
}

}  // namespace

FormWindow::FormWindow(Win32Toolkit& toolkit, const toolkit::FormDef& definition,
                       toolkit::WindowEvents& events, const wchar_t* formClass,
                       const wchar_t* pictureClass)
    : toolkit_(toolkit),
      definition_(definition),
      events_(events),
      style_(FrameStyle(definition)),
      exStyle_(FrameExStyle(definition)),
      focus_(toolkit::FocusOrder(definition)) {
  PictureDecodes pictures = StartDecodingPictures();
  CreateFrame(formClass);
  try {
    CreateControls(pictureClass);
    StackControls();
    MatchFrameThemes();
    ApplyDpi(GetDpiForWindow(hwnd_), Placement::Initial, nullptr);
    status_ = std::make_unique<LiveStatus>(hwnd_, toolkit_.instance());
    HoldPictures(pictures);
  } catch (...) {
    // A window that was never built is no window of the program: taking it down must not end
    // the program, which would close the report of this very error as soon as it opens.
    DestroyNow();
    throw;
  }
  toolkit_.WindowCreated(this);
  registrations_.emplace_back([this] { toolkit_.WindowDestroyed(this); });
}

FormWindow::PictureDecodes FormWindow::StartDecodingPictures() const {
  return PictureDecodes(
      definition_,
      [this](const toolkit::ControlDef& box) {
        // Its bytes lie in the executable's image, which outlives the decoding thread.
        return toolkit_.PictureJobFor(
            box.picture, toolkit::PictureSideNeeded(box.pictureDisplayTwips,
                                                    static_cast<int>(Win32Toolkit::PicturesDpi())));
      },
      DecodePictures);
}

void FormWindow::HoldPictures(PictureDecodes& decodes) {
  const std::vector<toolkit::PictureRef> pictures =
      decodes.Take([](Pixels&& decoded) -> toolkit::PictureRef {
        return std::make_shared<const BitmapPicture>(std::move(decoded));
      });
  for (std::size_t index = 0; index < pictures.size(); ++index) {
    if (pictures[index]) controls_[index]->HoldPicture(pictures[index]);
  }
  KeepPictureSizes();
}

RECT FormWindow::FrameRect() const {
  RECT frame{0, 0, Px(definition_.clientWidth), Px(definition_.clientHeight)};
  AdjustWindowRectExForDpi(&frame, style_, FALSE, exStyle_, dpi_);
  return frame;
}

void FormWindow::CreateFrame(const wchar_t* formClass) {
  // Created at its size for the system density, then laid out again for the density of the
  // monitor that it landed on.
  dpi_ = GetDpiForSystem();
  const RECT outer = FrameRect();
  int x = CW_USEDEFAULT;
  int y = CW_USEDEFAULT;
  if (definition_.screenPosition) {
    x = Px(definition_.screenPosition->left) + outer.left;
    y = Px(definition_.screenPosition->top) + outer.top;
  }
  hwnd_ = CreateWindowExW(exStyle_, formClass, Widen(definition_.caption).c_str(), style_, x, y,
                          outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                          toolkit_.instance(), this);
  if (!hwnd_) throw toolkit::ToolkitError("Creating the window " + definition_.name + " failed");
  registrations_.push_back(PointerIn(hwnd_));  // put there with the window's first message
}

void FormWindow::CreateControls(const wchar_t* pictureClass) {
  for (std::size_t index = 0; index < definition_.controls.size(); ++index) {
    const toolkit::ControlDef& control = definition_.controls[index];
    controls_.push_back(
        std::make_unique<ControlWindow>(*this, control, ClientPlacement(definition_, control),
                                        kFirstControlId + static_cast<int>(index), index));
    controls_.back()->Create(hwnd_, toolkit_.instance(), pictureClass,
                             control.name == definition_.defaultButton);
  }
}

void FormWindow::StackControls() {
  // The stacking order is the order that Tab follows: the controls by tab index, frames at the
  // bottom so that what lies inside them is drawn over them.
  std::vector<ControlWindow*> stacking;
  for (const auto& control : controls_) stacking.push_back(control.get());
  std::stable_sort(stacking.begin(), stacking.end(), [](ControlWindow* a, ControlWindow* b) {
    const auto rank = [](ControlWindow* c) {
      const bool isFrame = c->definition().kind == toolkit::ControlKind::Frame;
      return std::pair{isFrame ? 1 : 0, c->definition().tabIndex.value_or(1 << 30)};
    };
    return rank(a) < rank(b);
  });
  HWND above = HWND_TOP;
  for (ControlWindow* control : stacking) {
    SetWindowPos(control->hwnd(), above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    above = control->hwnd();
  }
}

FormWindow::~FormWindow() {
  DestroyNow();
}

void FormWindow::DestroyNow() {
  if (!hwnd_) return;
  const HWND hwnd = std::exchange(hwnd_, nullptr);
  // Whatever the window registered goes before the window does: from here on its messages are
  // the system's alone, and this object may be half gone.
  registrations_.clear();
  status_.reset();
  for (const auto& control : controls_) control->Forget();
  savedFocus_ = nullptr;
  DestroyWindow(hwnd);
  fonts_.clear();  // only now that no control uses them
}

toolkit::Control& FormWindow::FindControl(std::string_view name) {
  for (const auto& control : controls_) {
    if (control->definition().name == name) return *control;
  }
  throw toolkit::ToolkitError("The window " + definition_.name + " has no control " +
                              std::string(name));
}

void FormWindow::SetCaption(const std::string& text) {
  if (hwnd_ && !SetWindowTextW(hwnd_, Widen(text).c_str())) {
    throw toolkit::ToolkitError("Setting the caption of " + definition_.name + " failed");
  }
}

void FormWindow::Announce(const std::string& text) {
  if (status_) status_->Announce(Widen(text));
}

void FormWindow::Show() {
  if (!hwnd_) return;
  if (!IsWindowVisible(hwnd_)) {
    const int command = toolkit_.TakeShowCommand(definition_.minButton);
    ShowWindow(hwnd_, command);
    // Left inactive, as the start asked: the focus comes with the first activation.
    if (!ShowActivates(command)) return;
  } else {
    if (IsIconic(hwnd_)) ShowWindow(hwnd_, SW_RESTORE);
    SetForegroundWindow(hwnd_);
  }
  // Showing activates the window, which puts the focus in it; where the system does not
  // hand over the foreground, the focus still goes to this window's first button.
  HWND focus = GetFocus();
  if (!focus || (focus != hwnd_ && !IsChild(hwnd_, focus))) RestoreFocus();
  UpdateWindow(hwnd_);
}

bool FormWindow::CanTakeFocus(std::size_t control) const {
  HWND hwnd = controls_[control]->hwnd();
  return OwnVisibleFlag(hwnd) && IsWindowEnabled(hwnd);
}

toolkit::FocusOrder::Shown FormWindow::CanTakeFocus() const {
  return [this](std::size_t control) { return CanTakeFocus(control); };
}

HWND FormWindow::HwndOf(std::optional<std::size_t> control) const {
  return control ? controls_[*control]->hwnd() : nullptr;
}

HWND FormWindow::NextFocus(const ControlWindow* from, bool backwards) const {
  return HwndOf(focus_.order().Next(from ? std::optional(from->index()) : std::nullopt,
                                    CanTakeFocus(), backwards));
}

HWND FormWindow::WindowFocus() const {
  HWND focus = GetFocus();
  if (focus && ControlByHwnd(focus)) return focus;
  return savedFocus_;
}

void FormWindow::MoveWindowFocus(HWND target) {
  if (!target) return;
  HWND focus = GetFocus();
  // An inactive window keeps the focus for when it is activated again; setting it would
  // activate the window.
  if (focus && (focus == hwnd_ || IsChild(hwnd_, focus))) {
    SetFocus(target);
  } else {
    savedFocus_ = target;
  }
}

bool FormWindow::HoldsFocus(const ControlWindow& button) const {
  return button.IsButton() && WindowFocus() == button.hwnd();
}

FormWindow::Hiding FormWindow::FocusedHiding(const ControlWindow& button) {
  const toolkit::HandlerFocus::Hiding hiding = focus_.FocusedHides(button.index(), CanTakeFocus());
  if (hiding.held) return Hiding::Held;
  // Moved before the button hides, which would move it to the window in between.
  MoveWindowFocus(HwndOf(hiding.focus));
  return Hiding::Now;
}

void FormWindow::Showing(const ControlWindow& control) {
  focus_.Showing(control.index());
}

void FormWindow::HandlerReturned() {
  const toolkit::HandlerFocus::Settled settled = focus_.HandlerReturned(CanTakeFocus());
  MoveWindowFocus(HwndOf(settled.focus));
  if (HWND held = HwndOf(settled.hide)) ShowWindow(held, SW_HIDE);
}

void FormWindow::ShowAsDefault(const ControlWindow& focused) {
  for (const auto& control : controls_) {
    if (!control->IsButton() || !control->hwnd()) continue;
    const LONG style = GetWindowLongW(control->hwnd(), GWL_STYLE) & BS_TYPEMASK;
    const LONG wanted = control.get() == &focused ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    if (style != wanted) SendMessageW(control->hwnd(), BM_SETSTYLE, wanted, TRUE);
  }
}

void FormWindow::RestoreFocus() {
  ControlWindow* saved = ControlByHwnd(savedFocus_);
  HWND target = nullptr;
  if (saved && OwnVisibleFlag(saved->hwnd()) && IsWindowEnabled(saved->hwnd())) {
    target = saved->hwnd();
  } else {
    target = NextFocus(saved);
  }
  if (target) SetFocus(target);
}

void FormWindow::ApplyDpi(UINT dpi, Placement placement, const RECT* suggested) {
  dpi_ = dpi;
  auto oldFonts = std::move(fonts_);
  fonts_.clear();
  for (const auto& control : controls_) {
    const toolkit::TwipsRect& at = control->placement();
    SetWindowPos(control->hwnd(), nullptr, Px(at.left), Px(at.top), Px(at.width), Px(at.height),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(control->hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(*control)), FALSE);
  }
  oldFonts.clear();
  KeepPictureSizes();

  const RECT frame = FrameRect();
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  int x = 0;
  int y = 0;
  if (placement == Placement::Initial && definition_.screenPosition) {
    // At its defined place where it fits on the screen, moved just onto it where it would not.
    const int left = Px(definition_.screenPosition->left) + frame.left;
    const int top = Px(definition_.screenPosition->top) + frame.top;
    const RECT kept = KeptOnWorkArea({left, top, left + width, top + height});
    x = kept.left;
    y = kept.top;
  } else if (placement == Placement::Suggested && suggested) {
    x = suggested->left;
    y = suggested->top;
  } else {
    flags |= SWP_NOMOVE;
  }
  SetWindowPos(hwnd_, nullptr, x, y, width, height, flags);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void FormWindow::KeepPictureSizes() {
  // The sizes of the boxes that can be seen, each as its client area comes out at this density:
  // boxes defined a few twips apart can round to sizes a pixel apart. The holders lie outside.
  std::vector<BoxSize> sizes;
  for (const auto& control : controls_) {
    const toolkit::ControlDef& def = control->definition();
    const toolkit::TwipsRect& at = control->placement();
    if (def.kind != toolkit::ControlKind::PictureBox || at.left >= definition_.clientWidth ||
        at.top >= definition_.clientHeight) {
      continue;
    }
    RECT client{};
    GetClientRect(control->hwnd(), &client);
    if (client.right > 0 && client.bottom > 0) sizes.push_back({client.right, client.bottom});
  }
  // Every picture the window decoded serves them all; the reel boxes share these pictures.
  for (const auto& control : controls_) {
    if (control->definition().picture.empty()) continue;
    if (const auto* picture = dynamic_cast<const BitmapPicture*>(control->Picture().get())) {
      picture->KeepSizes(sizes);
    }
  }
}

HFONT FormWindow::Font(const toolkit::FontDef& font) {
  for (const CachedFont& cached : fonts_) {
    if (cached.font == font) return cached.handle.get();
  }
  // A bitmap face only at the size of its strike, where the system has it; elsewhere its
  // scalable stand-in.
  const double em = toolkit::EmPixels(font.points, dpi_);
  const std::string face = toolkit::DrawnFace(font.face, em, toolkit_.BitmapFaceInstalled());
  FontHandle handle;
  if (face == font.face) {
    // Point sizes such as 8.25 are kept exact: the height is worked out in hundredths, and
    // rounded down, so that no density makes a glyph larger than the layout allows for.
    const int hundredths = static_cast<int>(std::lround(font.points * 100));
    handle = CreateFace(font, face, std::max(1, hundredths * static_cast<int>(dpi_) / 7200),
                        DEFAULT_QUALITY);
    // The system installs the bitmap face's strikes for its own density: on a screen of
    // another density than the system's, the size asked for can come from a taller strike.
    if (face == toolkit::kBitmapWindowFace && !DrawsItsStrike(handle.get(), em)) handle.reset();
  }
  if (!handle) {
    // Its line in the room the bitmap face's would take here. The stand-in is smoothed, as the
    // Qt build draws it and Windows' own ClearType would.
    toolkit_.RegisterEmbeddedFaces();
    handle = CreateFace(font, std::string(toolkit::kScalableWindowFace), toolkit::StandInPixels(em),
                        ANTIALIASED_QUALITY);
  }
  fonts_.push_back({font, std::move(handle)});
  return fonts_.back().handle.get();
}

FontHandle FormWindow::CreateFace(const toolkit::FontDef& font, const std::string& face, int pixels,
                                  BYTE quality) const {
  HFONT handle =
      CreateFontW(-pixels, 0, 0, 0, font.weight, FALSE, FALSE, FALSE,
                  static_cast<BYTE>(font.charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, quality,
                  DEFAULT_PITCH | FF_DONTCARE, Widen(face).c_str());
  if (!handle) throw toolkit::ToolkitError("Creating the font " + face + " failed");
  return FontHandle(handle);
}

bool FormWindow::DrawsItsStrike(HFONT font, double em) const {
  HDC dc = GetDC(hwnd_);
  const HGDIOBJ previous = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  const bool measured = GetTextMetricsW(dc, &metrics) != 0;
  SelectObject(dc, previous);
  ReleaseDC(hwnd_, dc);
  const int strikeLine = static_cast<int>(std::lround(em * toolkit::kBitmapWindowFaceLine));
  return measured && metrics.tmHeight <= strikeLine;
}

HFONT FormWindow::FontOf(const ControlWindow& control) {
  return Font(control.definition().font.value_or(definition_.font));
}

COLORREF FormWindow::TextColor(const ControlWindow* control) const {
  const toolkit::Rgb system = SystemRgb(COLOR_BTNTEXT);
  if (!control || !control->definition().foreColor) return ToColorRef(system);
  return ToColorRef(toolkit::ReadableTextColor(*control->definition().foreColor,
                                               SystemRgb(COLOR_BTNFACE), system));
}

// A themed group box draws its caption in the style's colour, whatever the reply to
// WM_CTLCOLORSTATIC asks for: black on a dark or high-contrast scheme under a light style.
void FormWindow::MatchFrameThemes() {
  bool unthemed = false;
  if (HTHEME theme = OpenThemeData(hwnd_, L"BUTTON")) {
    COLORREF styleText = 0;
    if (SUCCEEDED(GetThemeColor(theme, BP_GROUPBOX, GBS_NORMAL, TMT_TEXTCOLOR, &styleText))) {
      unthemed = toolkit::ContrastRatio(FromColorRef(styleText), SystemRgb(COLOR_BTNFACE)) <
                 toolkit::kMinimumTextContrast;
    }
    CloseThemeData(theme);
  }
  if (unthemed == framesUnthemed_) return;
  framesUnthemed_ = unthemed;
  for (const auto& control : controls_) {
    if (control->definition().kind != toolkit::ControlKind::Frame) continue;
    // A class list that names no class turns the style off for the control (an empty one is
    // taken for none under Wine); null gives the style back.
    const wchar_t* noClass = unthemed ? L" " : nullptr;
    SetWindowTheme(control->hwnd(), noClass, noClass);
  }
}

void FormWindow::DrawPaddedLabel(ControlWindow& label, const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT area = item.rcItem;
  FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, TextColor(&label));
  HGDIOBJ old = SelectObject(dc, FontOf(label));
  const std::string caption = label.Caption();
  const auto draw = [dc](std::string_view text, RECT room, UINT align) {
    const std::wstring wide = Widen(std::string(text));
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &room,
              DT_SINGLELINE | DT_NOPREFIX | DT_TOP | align);
  };
  const std::wstring whole = Widen(caption);
  SIZE natural{};
  GetTextExtentPoint32W(dc, whole.c_str(), static_cast<int>(whole.size()), &natural);
  const auto runs = toolkit::PaddedCaptionRuns(caption, natural.cx, area.right - area.left);
  if (runs) {
    draw(runs->lead, area, DT_LEFT);
    draw(runs->tail, RECT{area.left, area.top, area.left + runs->tailEnd, area.bottom}, DT_RIGHT);
  } else {
    draw(caption, area, DT_LEFT);
  }
  SelectObject(dc, old);
}

void FormWindow::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd_, &paint);
  const toolkit::SeparatorTheme theme{SystemRgb(COLOR_BTNFACE), SystemRgb(COLOR_BTNSHADOW),
                                      SystemRgb(COLOR_BTNHIGHLIGHT)};
  for (const toolkit::LineDef& definition : definition_.lines) {
    const toolkit::SeparatorPixels line =
        toolkit::SeparatorAt(definition, static_cast<int>(dpi_), theme);
    const COLORREF color = ToColorRef(line.color);
    if (line.band) {
      const RECT band{line.band->left, line.band->top, line.band->left + line.band->width,
                      line.band->top + line.band->height};
      HBRUSH brush = CreateSolidBrush(color);
      FillRect(dc, &band, brush);
      DeleteObject(brush);
    } else {
      HPEN pen = CreatePen(PS_SOLID, line.width, color);
      HGDIOBJ old = SelectObject(dc, pen);
      MoveToEx(dc, line.x1, line.y1, nullptr);
      LineTo(dc, line.x2, line.y2);
      SelectObject(dc, old);
      DeleteObject(pen);
    }
  }
  EndPaint(hwnd_, &paint);
}

ControlWindow* FormWindow::ControlByHwnd(HWND hwnd) const {
  if (!hwnd) return nullptr;
  for (const auto& control : controls_) {
    if (control->hwnd() == hwnd) return control.get();
  }
  return nullptr;
}

ControlWindow* FormWindow::ControlById(int id) const {
  const int index = id - kFirstControlId;
  if (index < 0 || index >= static_cast<int>(controls_.size())) return nullptr;
  return controls_[static_cast<std::size_t>(index)].get();
}

ControlWindow* FormWindow::ButtonNamed(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (const auto& control : controls_) {
    if (control->IsButton() && control->definition().name == name) return control.get();
  }
  return nullptr;
}

LRESULT FormWindow::HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!hwnd_) hwnd_ = hwnd;  // messages sent while CreateWindowExW is still running
  // Nothing may unwind through the window system's frames.
  try {
    return Handle(message, wParam, lParam);
  } catch (const std::exception& error) {
    toolkit_.ReportUnhandledError(error.what());
  } catch (...) {
    toolkit_.ReportUnhandledError("An unknown error occurred");
  }
}

LRESULT FormWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(wParam, lParam);
      return 0;
    case DM_GETDEFID:
      return DefaultButtonId();
    case WM_NEXTDLGCTL:
      OnNextDialogControl(wParam, lParam);
      return 0;
    case WM_SYSCOMMAND:
      // Minimising takes the focus away before the window hears that it is inactive: keep
      // the button that had it, for when the window is restored.
      if ((wParam & 0xFFF0) == SC_MINIMIZE && ControlByHwnd(GetFocus())) savedFocus_ = GetFocus();
      return DefWindowProcW(hwnd_, message, wParam, lParam);
    case WM_ACTIVATE:
      OnActivate(wParam);
      return 0;
    case WM_SETFOCUS:
      RestoreFocus();
      return 0;
    case WM_CTLCOLORSTATIC:
      return StaticColors(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DRAWITEM:
      return DrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
    case WM_SETTINGCHANGE:
      OnColorsChanged(message, wParam, lParam);
      return DefWindowProcW(hwnd_, message, wParam, lParam);
    case WM_PAINT:
      Paint();
      return 0;
    case WM_DPICHANGED:
      ApplyDpi(HIWORD(wParam), Placement::Suggested, reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_GETOBJECT:
      if (const LRESULT object = AccessibleObject(wParam, lParam)) return object;
      return DefWindowProcW(hwnd_, message, wParam, lParam);
    case WM_CLOSE:
      // The form unloads the window, which destroys this object: touch nothing after.
      events_.CloseRequested();
      return 0;
    default:
      return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}

void FormWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  ControlWindow* pressed = nullptr;
  if (id == IDCANCEL && !ControlByHwnd(reinterpret_cast<HWND>(lParam))) {
    // Esc: the cancel button, if the window has one that can be pressed.
    pressed = ButtonNamed(definition_.cancelButton);
  } else if (HIWORD(wParam) == BN_CLICKED) {
    pressed = ControlById(id);
  }
  if (pressed && pressed->IsButton() && pressed->Visible() && IsWindowEnabled(pressed->hwnd())) {
    // The handler may unload this window, destroying this object: touch nothing after.
    const std::string name = pressed->definition().name;
    events_.Clicked(name);
  }
}

LRESULT FormWindow::DefaultButtonId() const {
  // Enter presses the focused button, or else the window's default button, or nothing.
  ControlWindow* focused = ControlByHwnd(GetFocus());
  ControlWindow* target =
      focused && focused->IsButton() ? focused : ButtonNamed(definition_.defaultButton);
  if (target && target->Visible()) return MAKELRESULT(target->id(), DC_HASDEFID);
  return 0;
}

void FormWindow::OnNextDialogControl(WPARAM wParam, LPARAM lParam) {
  HWND target = nullptr;
  if (LOWORD(lParam)) {
    target = reinterpret_cast<HWND>(wParam);
  } else {
    target = NextFocus(ControlByHwnd(GetFocus()), wParam != 0);
  }
  if (target) SetFocus(target);
}

void FormWindow::OnActivate(WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE) {
    HWND focus = GetFocus();
    if (ControlByHwnd(focus)) savedFocus_ = focus;
  } else if (!HIWORD(wParam)) {
    RestoreFocus();
  }
}

LRESULT FormWindow::StaticColors(HDC dc, HWND control) const {
  SetTextColor(dc, TextColor(ControlByHwnd(control)));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

LRESULT FormWindow::DrawItem(const DRAWITEMSTRUCT* item) {
  ControlWindow* label = item ? ControlByHwnd(item->hwndItem) : nullptr;
  if (!label) return FALSE;
  DrawPaddedLabel(*label, *item);
  return TRUE;
}

void FormWindow::OnColorsChanged(UINT message, WPARAM wParam, LPARAM lParam) {
  // A new theme or high-contrast scheme: the controls learn of it, and everything is drawn
  // again in its colours.
  if (message == WM_SYSCOLORCHANGE) {
    for (const auto& control : controls_) {
      SendMessageW(control->hwnd(), message, wParam, lParam);
    }
  }
  MatchFrameThemes();
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

LRESULT FormWindow::AccessibleObject(WPARAM wParam, LPARAM lParam) const {
  AccessibleClient client{.role = FormRole(definition_)};
  for (const auto& control : controls_) {
    if (!control->definition().exposed) client.hiddenChildren.push_back(control->hwnd());
  }
  return AnswerGetObject(hwnd_, wParam, lParam, client);
}

}  // namespace toolkit::win32
