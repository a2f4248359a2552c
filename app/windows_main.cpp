#include <exception>

#include "app/startup.h"
#include "toolkit/win32/win32_toolkit.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  // The program takes no command line and reads nothing but its own resources; the state to
  // show its window in (a shortcut set to run minimised) goes to the first window.
  try {
    toolkit::win32::Win32Toolkit toolkit(instance, showCommand);
    return app::RunProgram(toolkit);
  } catch (const std::exception& error) {
    // The toolkit itself could not start, so there is no toolkit to report through.
    MessageBoxW(nullptr, toolkit::win32::Widen(error.what()).c_str(), L"Zarnel Slots",
                MB_OK | MB_ICONERROR);
    return 1;
  }
}
