#include <exception>

#include "app/startup.h"
#include "toolkit/win32/win32_toolkit.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  // The program takes no command line and reads nothing but its own resources.
  try {
    toolkit::win32::Win32Toolkit toolkit(instance);
    return app::RunProgram(toolkit);
  } catch (const std::exception& error) {
    // The toolkit itself could not start, so there is no toolkit to report through.
    MessageBoxW(nullptr, toolkit::win32::Widen(error.what()).c_str(), L"Zarnel Slots",
                MB_OK | MB_ICONERROR);
    return 1;
  }
}
