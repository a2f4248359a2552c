/*
 * Runs the Win32 side of the toolkit. One object starts COM, registers a form class and a picture
 * class, builds FormWindow objects on those classes, and drives the message loop until a quit
 * arrives. Form windows report their creation and destruction back to it. The list it keeps of
 * them decides when the program ends: removing the last one, or EndProgram, posts the quit that
 * Run returns on. An error that cannot travel up through the window system is shown in a
 * task-modal box, and the process then exits at once.
 */
#include "toolkit/win32/win32_toolkit.h"

#include <shellscalingapi.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "toolkit/rules/window_faces.h"
#include "toolkit/win32/form_window.h"
#include "toolkit/win32/win32_accessibility.h"
#include "toolkit/win32/window_placement.h"

namespace toolkit::win32 {
namespace {

constexpr wchar_t kFormClass[] = L"ZarnelSlotsForm";
constexpr wchar_t kPictureClass[] = L"ZarnelSlotsPicture";

// Turns a failed HRESULT into a ToolkitError that names the step and gives the code as eight
// zero-padded upper-case hex digits; success codes, S_FALSE among them, pass through silently.
void Check(HRESULT result, const char* what) {
  if (FAILED(result)) {
    char code[16];
    wsprintfA(code, "%08lX", static_cast<unsigned long>(result));
    throw toolkit::ToolkitError(std::string(what) + " failed (error 0x" + code + ")");
  }
}

// The FormWindow pointer given at creation is stored in the window's user data on WM_NCCREATE.
// Messages that come before it (WM_GETMINMAXINFO is sent first) find zero there and get default
// handling.
LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* window = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!window) return DefWindowProcW(hwnd, message, wParam, lParam);
  return window->HandleMessage(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK PictureProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // While the user data slot holds zero, box is null and every case below ends in DefWindowProcW.
  auto* box = reinterpret_cast<ControlWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (message) {
    case WM_ERASEBKGND:
      // A box with a picture covers itself; an empty one shows the dialog colour behind it.
      if (box && box->Picture()) return 1;
      break;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd, &paint);
      // Only a BitmapPicture is drawn; with no box, no picture or a picture of another type, the
      // paint just validates the area.
      const auto* picture =
          box ? dynamic_cast<const BitmapPicture*>(box->Picture().get()) : nullptr;
      if (picture) {
        // The picture made for exactly this box, copied as it is: stretching one made for
        // another size, even a pixel off, would blur it.
        RECT client;
        GetClientRect(hwnd, &client);
        // A box of zero width or height asks for no bitmap and copies nothing.
        if (client.right > 0 && client.bottom > 0) {
          HBITMAP bitmap = nullptr;
          // Nothing may unwind through the window system's frames.
          try {
            bitmap = picture->BitmapFor({client.right, client.bottom});
          } catch (const std::exception& error) {
            box->form().toolkit().ReportUnhandledError(error.what());
          }
          // The memory DC gets its original object back before DeleteDC, so the bitmap is never
          // left selected into a deleted DC.
          HDC memory = CreateCompatibleDC(dc);
          HGDIOBJ old = SelectObject(memory, bitmap);
          BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
          SelectObject(memory, old);
          DeleteDC(memory);
        }
      }
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_NCHITTEST:
      return HTTRANSPARENT;  // clicks go to what lies behind, as nothing handles them here
    case WM_GETOBJECT:
      if (box) {
        const toolkit::ControlDef& definition = box->definition();
        // A zero from AnswerGetObject means it did not answer, and the message falls through to
        // DefWindowProcW.
        if (const LRESULT object =
                AnswerGetObject(hwnd, wParam, lParam,
                                {.role = ControlRole(definition), .hidden = !definition.exposed})) {
          return object;
        }
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A window class of this program: the arrow cursor and the dialog colour behind everything.
WNDCLASSEXW ClassDefinition(HINSTANCE instance, WNDPROC procedure, const wchar_t* name) {
  WNDCLASSEXW definition{};
  definition.cbSize = sizeof definition;
  definition.lpfnWndProc = procedure;
  definition.hInstance = instance;
  definition.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // Window classes take a system colour as its index plus one.
  definition.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  definition.lpszClassName = name;
  return definition;
}

}  // namespace

Win32Toolkit::Win32Toolkit(HINSTANCE instance, int startShow)
    : instance_(instance), startShow_(startShow) {
  // A single-threaded apartment for this thread only. S_FALSE, meaning COM was already started
  // here, passes Check and still needs the CoUninitialize that comStarted_ lets the destructor
  // make.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  Check(com, "Starting COM");
  comStarted_ = true;

  WNDCLASSEXW form = ClassDefinition(instance_, FormProc, kFormClass);
  // The program's icon group 1; a build without it gets the system's default icon.
  form.hIcon = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXICON),
                                             GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
  form.hIconSm = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  // RegisterClassExW returns 0 on failure, which the test below turns into an error.
  formClass_ = RegisterClassExW(&form);
  const WNDCLASSEXW picture = ClassDefinition(instance_, PictureProc, kPictureClass);
  pictureClass_ = RegisterClassExW(&picture);

  if (!formClass_ || !pictureClass_)
    throw toolkit::ToolkitError("Registering the window classes failed");
}

Win32Toolkit::~Win32Toolkit() {
  // Windows still on the screen belong to forms that outlive us by mistake; take them down
  // before their classes go.
  for (FormWindow* window : std::vector<FormWindow*>(windows_)) window->DestroyNow();
  // Drains every pending message unread, so none reaches a window procedure after its class is
  // unregistered below.
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
  if (pictureClass_) UnregisterClassW(kPictureClass, instance_);
  if (formClass_) UnregisterClassW(kFormClass, instance_);
  // COM goes last, after every window built on it is gone.
  if (comStarted_) CoUninitialize();
}

std::unique_ptr<toolkit::Window> Win32Toolkit::BuildWindow(const toolkit::FormDef& definition,
                                                           toolkit::WindowEvents& events) {
  // The new window creates its frame from the form class and its picture boxes from the picture
  // class.
  return std::make_unique<FormWindow>(*this, definition, events, kFormClass, kPictureClass);
}

void Win32Toolkit::Dispatch(MSG& message) {
  // Tab, Enter and Esc work the dialog way in every window of ours.
  HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  if (root && static_cast<ATOM>(GetClassLongPtrW(root, GCW_ATOM)) == formClass_ &&
      IsDialogMessageW(root, &message)) {
    return;
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

int Win32Toolkit::Run() {
  MSG message;
  // Once WM_QUIT has been taken, a later Run skips the loop and returns the stored code.
  while (!quitTaken_) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    // A failed GetMessageW (-1) ends the process through the error report.
    if (got == -1) ReportUnhandledError("The window system's message queue failed");
    if (got == 0) {
      quitTaken_ = true;
      // A quit posted by this class carries 0, so Run then returns 0.
      exitCode_ = static_cast<int>(message.wParam);
      break;
    }
    Dispatch(message);
  }
  return exitCode_;
}

void Win32Toolkit::EndProgram() {
  // Later calls do nothing. ended_ is set before the windows go, so WindowDestroyed, seeing it,
  // posts no second quit.
  if (ended_) return;
  ended_ = true;
  // The loop walks a copy, so it stays valid if destroying a window erases it from windows_.
  for (FormWindow* window : std::vector<FormWindow*>(windows_)) window->DestroyNow();
  PostQuitMessage(0);
}

void Win32Toolkit::ReportUnhandledError(const std::string& message) {
  // A quit already asked for (the last window went as the error arose) would close the report
  // the moment it opens, before anyone could read it.
  MSG quit;
  // Removes at most one pending WM_QUIT; other messages stay queued.
  PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  // Task-modal: no window of ours takes input while the report is up.
  MessageBoxW(nullptr, Widen(toolkit::UnhandledErrorText(message)).c_str(), L"Zarnel Slots",
              MB_OK | MB_ICONERROR | MB_TASKMODAL);
  // ExitProcess returns nothing and runs no destructors, as [[noreturn]] requires.
  ExitProcess(1);
}

void Win32Toolkit::WindowCreated(FormWindow* window) {
  windows_.push_back(window);
}

void Win32Toolkit::WindowDestroyed(FormWindow* window) {
  // A pointer not in the list leaves it unchanged. With two windows open, closing one leaves one;
  // closing the other empties the list and posts a quit with code 0.
  std::erase(windows_, window);
  // The program ends with its last window.
  if (windows_.empty() && !ended_) {
    ended_ = true;
    PostQuitMessage(0);
  }
}

PictureJob Win32Toolkit::PictureJobFor(const std::string& name, int side) const {
  std::wstring resourceName = Widen(name);
  // The name is upper-cased in place before the RCDATA lookup, so "symbol1" is looked up as
  // "SYMBOL1".
  CharUpperW(resourceName.data());
  HRSRC resource = FindResourceW(instance_, resourceName.c_str(), RT_RCDATA);
  if (!resource) throw toolkit::ToolkitError("The picture " + name + " is not in the program");
  HGLOBAL loaded = LoadResource(instance_, resource);
  // LockResource points into the loaded module image, which needs no freeing; the job is handed
  // that pointer and size.
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  const DWORD size = SizeofResource(instance_, resource);
  if (!bytes || size == 0) throw toolkit::ToolkitError("The picture " + name + " cannot be read");
  return {name, bytes, size, side};
}

UINT Win32Toolkit::PicturesDpi() {
  constexpr UINT kAtLeast = 192;
  // Starts from the larger of the system DPI and 192, then rises to any monitor's effective DPI.
  // With a system at 96 and monitors at 144 and 240, the result is 240; with monitors at 96 and
  // 120, it is 192.
  UINT highest = std::max(GetDpiForSystem(), kAtLeast);
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR monitor, HDC, LPRECT, LPARAM data) -> BOOL {
        UINT x = 0;
        UINT y = 0;
        if (SUCCEEDED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &x, &y))) {
          auto& best = *reinterpret_cast<UINT*>(data);
          best = std::max(best, x);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&highest));
  return highest;
}

void Win32Toolkit::RegisterEmbeddedFaces() {
  // Built on the first call only; later calls leave it as it is.
  if (!embeddedFaces_) embeddedFaces_.emplace(instance_);
}

bool Win32Toolkit::BitmapFaceInstalled() {
  if (!bitmapFaceInstalled_) {
    // Asked only on the first call; every later call returns the cached answer.
    bitmapFaceInstalled_ = FaceInstalled(Widen(std::string(toolkit::kBitmapWindowFace)));
  }
  return *bitmapFaceInstalled_;
}

int Win32Toolkit::TakeShowCommand(bool canMinimise) {
  if (!startShow_) return SW_SHOWNORMAL;
  // std::exchange empties startShow_, so only the first call sees the start-up state. Started
  // minimised with canMinimise false, the first call gives SW_SHOWNORMAL, and so does every later
  // call.
  return FirstShowCommand(*std::exchange(startShow_, std::nullopt), canMinimise);
}

std::wstring Widen(const std::string& text) {
  // Empty text returns early, since a zero-length input makes the conversion call fail. The first
  // call measures the length and the second fills it in, with no terminator added: "é", two UTF-8
  // bytes, becomes one UTF-16 unit.
  if (text.empty()) return {};
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

std::string Narrow(const std::wstring& text) {
  // It uses the same measure-then-fill pair of calls. One UTF-16 unit becomes up to three bytes,
  // and a surrogate pair becomes four.
  if (text.empty()) return {};
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), length,
                      nullptr, nullptr);
  return narrow;
}

}  // namespace toolkit::win32
