#pragma once

// The live window and controls behind a toolkit::Form on Win32. Internal to toolkit/win32.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "toolkit/picture_decodes.h"
#include "toolkit/rules/handler_focus.h"
#include "toolkit/win32/registration.h"
#include "toolkit/win32/win32_accessibility.h"
#include "toolkit/win32/win32_toolkit.h"

namespace toolkit::win32 {

class FormWindow;

using FontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;

class ControlWindow final : public toolkit::Control {
 public:
  // `placement` is in twips from the window's client area (frames already resolved).
  ControlWindow(FormWindow& form, toolkit::ControlDef definition, toolkit::TwipsRect placement,
                int id, std::size_t index);

  void Create(HWND parent, HINSTANCE instance, const wchar_t* pictureClass, bool isDefault);

  void SetCaption(const std::string& text) override;
  void SetVisible(bool visible) override;
  void SetPicture(toolkit::PictureRef picture) override;
  toolkit::PictureRef Picture() const override;
  // A picture box's name is its window text, which it never draws: the system's accessible
  // objects for the box take it from there.
  void SetAccessibleName(const std::string& name) override;

  HWND hwnd() const { return hwnd_; }
  FormWindow& form() const { return form_; }
  int id() const { return id_; }
  std::string Caption() const;
  // The control's own visibility flag, whether or not its window is on the screen.
  bool Visible() const;
  // The control's place in its window's definition.
  std::size_t index() const { return index_; }
  // A push button has taken the keyboard focus.
  void TookFocus();
  const toolkit::ControlDef& definition() const { return definition_; }
  const toolkit::TwipsRect& placement() const { return placement_; }
  bool IsButton() const { return definition_.kind == toolkit::ControlKind::PushButton; }
  // The on-screen control is about to go with its window: what it registered goes now.
  void Forget();
  // The picture that the window decoded for this box when it was built.
  void HoldPicture(toolkit::PictureRef picture) { picture_ = std::move(picture); }

 private:
  FormWindow& form_;
  toolkit::ControlDef definition_;
  toolkit::TwipsRect placement_;
  int id_;
  std::size_t index_;
  HWND hwnd_ = nullptr;
  std::vector<Registration> registrations_;
  toolkit::PictureRef picture_;
};

class FormWindow final : public toolkit::Window {
 public:
  FormWindow(Win32Toolkit& toolkit, const toolkit::FormDef& definition,
             toolkit::WindowEvents& events, const wchar_t* formClass, const wchar_t* pictureClass);
  ~FormWindow() override;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  toolkit::Control& FindControl(std::string_view name) override;
  void SetCaption(const std::string& text) override;
  void Show() override;
  void Announce(const std::string& text) override;
  void HandlerStarts() override { focus_.HandlerStarts(); }
  void HandlerReturned() override;

  HWND hwnd() const { return hwnd_; }
  Win32Toolkit& toolkit() const { return toolkit_; }
  // The density the window is laid out for.
  UINT dpi() const { return dpi_; }
  // Takes the on-screen window and its controls down now; the object stays until its form
  // lets it go.
  void DestroyNow();
  LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // The next button in the focus order after `from` (or the first, for null) that is shown,
  // wrapping around; null when there is no other.
  HWND NextFocus(const ControlWindow* from, bool backwards = false) const;
  // Whether `button` has the window's focus, or gets it back when the window is activated.
  bool HoldsFocus(const ControlWindow& button) const;
  // Called before `button`, which holds the window's focus, hides. The focus never stays on a
  // hidden button: outside a handler the next shown button of the order takes it now; inside
  // one the button stays shown and focused (Held) until the handler returns.
  enum class Hiding { Now, Held };
  Hiding FocusedHiding(const ControlWindow& button);
  void Showing(const ControlWindow& control);
  // Only the focused button looks like the default one: Enter presses it.
  void ShowAsDefault(const ControlWindow& focused);

 private:
  enum class Placement { Initial, Keep, Suggested };

  using PictureDecodes = toolkit::PictureDecodes<PictureJob, Pixels>;

  // The steps of building the window, in order.
  PictureDecodes StartDecodingPictures() const;
  void CreateFrame(const wchar_t* formClass);
  void CreateControls(const wchar_t* pictureClass);
  void StackControls();
  void HoldPictures(PictureDecodes& decodes);

  int Px(int twips) const { return MulDiv(twips, static_cast<int>(dpi_), 1440); }
  // The window's outer rectangle around its client area at the current density.
  RECT FrameRect() const;
  void ApplyDpi(UINT dpi, Placement placement, const RECT* suggested);
  // Has the decoded pictures ready at the size of every box that can show them, so that
  // showing one scales nothing.
  void KeepPictureSizes();
  // The font at the window's density, in the face that draws it there.
  HFONT Font(const toolkit::FontDef& font);
  FontHandle CreateFace(const toolkit::FontDef& font, const std::string& face, int pixels,
                        BYTE quality) const;
  // Whether `font`, asked for at `em` pixels in the bitmap face, draws that face's strike for
  // the size: its line no taller than the strike's.
  bool DrawsItsStrike(HFONT font, double em) const;
  HFONT FontOf(const ControlWindow& control);
  // A control's text colour: a fixed one where it reads on the dialog colour, else the
  // system's dialog text colour.
  COLORREF TextColor(const ControlWindow* control) const;
  // Frames drawn by the visual style where its caption colour reads on the dialog colour, and
  // unthemed, in TextColor, where it does not.
  void MatchFrameThemes();
  // A one-line label with a two-column caption (toolkit/rules/padded_caption.h).
  void DrawPaddedLabel(ControlWindow& label, const DRAWITEMSTRUCT& item);
  void Paint();
  void RestoreFocus();
  // The control that has the window's focus, or gets it back when the window is activated.
  HWND WindowFocus() const;
  void MoveWindowFocus(HWND target);
  bool CanTakeFocus(std::size_t control) const;
  toolkit::FocusOrder::Shown CanTakeFocus() const;
  HWND HwndOf(std::optional<std::size_t> control) const;
  ControlWindow* ControlByHwnd(HWND hwnd) const;
  ControlWindow* ControlById(int id) const;
  ControlWindow* ButtonNamed(const std::string& name) const;
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  // The messages that Handle passes on, one each.
  void OnCommand(WPARAM wParam, LPARAM lParam);
  LRESULT DefaultButtonId() const;
  void OnNextDialogControl(WPARAM wParam, LPARAM lParam);
  void OnActivate(WPARAM wParam);
  LRESULT StaticColors(HDC dc, HWND control) const;
  LRESULT DrawItem(const DRAWITEMSTRUCT* item);
  void OnColorsChanged(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT AccessibleObject(WPARAM wParam, LPARAM lParam) const;

  Win32Toolkit& toolkit_;
  toolkit::FormDef definition_;
  toolkit::WindowEvents& events_;
  HWND hwnd_ = nullptr;
  std::vector<Registration> registrations_;
  DWORD style_ = 0;
  DWORD exStyle_ = 0;
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  bool framesUnthemed_ = false;
  std::vector<std::unique_ptr<ControlWindow>> controls_;  // definition order
  toolkit::HandlerFocus focus_;
  struct CachedFont {
    toolkit::FontDef font;
    FontHandle handle;
  };
  std::vector<CachedFont> fonts_;
  HWND savedFocus_ = nullptr;
  std::unique_ptr<LiveStatus> status_;
};

}  // namespace toolkit::win32
