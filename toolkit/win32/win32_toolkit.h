#pragma once

// The toolkit layer on the plain Win32 API: top-level windows with BUTTON and STATIC
// controls, group boxes for frames, picture boxes of our own class, lines painted on the
// window, keyboard navigation through IsDialogMessageW. Pictures are decoded with the
// Windows Imaging Component from RCDATA resources named after the picture.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/toolkit.h"
#include "toolkit/win32/win32_faces.h"
#include "toolkit/win32/win32_pictures.h"

namespace toolkit::win32 {

class FormWindow;

class Win32Toolkit final : public toolkit::Toolkit {
 public:
  // Registers the window classes and starts COM on this thread. `startShow`: the show state
  // that the program was started with, for its first window (window_placement.h).
  explicit Win32Toolkit(HINSTANCE instance, int startShow = SW_SHOWNORMAL);
  ~Win32Toolkit() override;
  Win32Toolkit(const Win32Toolkit&) = delete;
  Win32Toolkit& operator=(const Win32Toolkit&) = delete;

  std::unique_ptr<toolkit::Window> BuildWindow(const toolkit::FormDef& definition,
                                               toolkit::WindowEvents& events) override;
  int Run() override;
  void EndProgram() override;
  [[noreturn]] void ReportUnhandledError(const std::string& message) override;

  // For the windows that the toolkit builds.
  HINSTANCE instance() const { return instance_; }
  void WindowCreated(FormWindow* window);
  void WindowDestroyed(FormWindow* window);
  // A picture to decode, found among the program's resources; ToolkitError when it is not there.
  // `side`: the largest box it must serve, in device pixels.
  PictureJob PictureJobFor(const std::string& name, int side) const;
  // The density the pictures are decoded for: the highest among the monitors (and the
  // system's), and at least 200 %, unlike Qt's: WIC under Wine cannot scale while it decodes,
  // and the full picture reduced twice by area from the eighth scale blurred symbol 4's fine
  // detail by 2.9 levels at 100 % (from the quarter scale by at most 1.5).
  static UINT PicturesDpi();
  // The window face's stand-in, which the program carries, from the first font that needs it.
  void RegisterEmbeddedFaces();
  // Whether the system has the window's bitmap face, asked once.
  bool BitmapFaceInstalled();
  // The command that shows a window for the first time: the start-up state for the first
  // window of the program, a plain show for every other.
  int TakeShowCommand(bool canMinimise);

 private:
  void Dispatch(MSG& message);

  HINSTANCE instance_;
  bool comStarted_ = false;
  ATOM formClass_ = 0;
  ATOM pictureClass_ = 0;
  std::vector<FormWindow*> windows_;  // those whose on-screen window exists
  bool ended_ = false;
  bool quitTaken_ = false;
  int exitCode_ = 0;
  std::optional<EmbeddedFaces> embeddedFaces_;
  std::optional<bool> bitmapFaceInstalled_;
  std::optional<int> startShow_;  // until the first window has been shown
};

// UTF-8 <-> UTF-16, as the W functions want it.
std::wstring Widen(const std::string& text);
std::string Narrow(const std::wstring& text);

}  // namespace toolkit::win32
