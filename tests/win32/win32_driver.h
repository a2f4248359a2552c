#pragma once

#include "tests/behaviour/driver.h"
#include "toolkit/win32/win32_toolkit.h"

namespace behaviour {

// The driver on the Win32 backend: mouse and key messages posted to the real controls and
// handled by the toolkit's own message loop; texts, visibility and focus read from the window
// handles, pixels from the window's device context, themes
// through the system colours.
class Win32Driver final : public Driver {
 public:
  Win32Driver();
  ~Win32Driver() override;
  Win32Driver(const Win32Driver&) = delete;
  Win32Driver& operator=(const Win32Driver&) = delete;

  toolkit::Toolkit& Toolkit() override { return toolkit_; }
  void Pump() override;
  void OnEachTurn(std::function<bool()> step) override;
  bool ProgramEnded() override;
  void Click(toolkit::Form& form, std::string_view control) override;
  void Press(toolkit::Form& form, Key key) override;
  std::string Focused(toolkit::Form& form) override;
  std::string ActiveWindowTitle() override;
  std::string FocusedText() override;
  std::string Title(toolkit::Form& form) override;
  std::string Text(toolkit::Form& form, std::string_view control) override;
  bool WindowShown(toolkit::Form& form) override;
  bool Shown(toolkit::Form& form, std::string_view control) override;
  double Scale(toolkit::Form& form) override;
  PixelRect Geometry(toolkit::Form& form, std::string_view control) override;
  PixelRect ClientArea(toolkit::Form& form) override;
  TextFit MeasureText(toolkit::Form& form, std::string_view control) override;
  std::uint64_t PictureShown(toolkit::Form& form, std::string_view control) override;
  int LiveWindows() override;
  std::vector<std::string> WindowsShown() override;
  Image Grab(toolkit::Form& form, std::string_view control) override;
  Image Grab(toolkit::Form& form) override;
  std::unique_ptr<ThemeInUse> UseTheme(Theme theme) override;
  std::unique_ptr<DensityInUse> UseDensity(double factor) override;
  EtchShades Shades(toolkit::Form& form) override;
  void Minimise(toolkit::Form& form) override;
  void Restore(toolkit::Form& form) override;
  bool Minimised(toolkit::Form& form) override;
  void CloseBox(toolkit::Form& form) override;
  Frame WindowFrame(toolkit::Form& form) override;
  bool TakesInput(toolkit::Form& form) override;
  void QueueClick(toolkit::Form& form, std::string_view control) override;
  std::optional<ErrorReport> ErrorReportShown() override;
  void AcceptErrorReport() override;

  static HWND Handle(toolkit::Form& form);
  static HWND Handle(toolkit::Form& form, std::string_view control);
  static std::string WindowText(HWND hwnd);

 private:
  static LRESULT CALLBACK StepperProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void Activate(toolkit::Form& form);

  toolkit::win32::Win32Toolkit toolkit_{GetModuleHandleW(nullptr)};
  HWND stepper_ = nullptr;  // a message-only window that calls the loop's steps
  std::function<bool()> step_;
};

}  // namespace behaviour
