// press-button WINDOW-CAPTION BUTTON-TEXT: waits for a shown window with that caption and
// presses its button with that text, as a click would. For driving the real program from a
// script, such as the one that takes a screenshot.

#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fwprintf(stderr, L"usage: press-button WINDOW-CAPTION BUTTON-TEXT\n");
    return 2;
  }
  for (int attempt = 0; attempt < 200; ++attempt) {
    HWND window = FindWindowW(nullptr, argv[1]);
    if (window && IsWindowVisible(window)) {
      HWND button = nullptr;
      while ((button = FindWindowExW(window, button, L"Button", nullptr)) != nullptr) {
        wchar_t text[128] = {};
        GetWindowTextW(button, text, 128);
        if (std::wcscmp(text, argv[2]) == 0 && IsWindowVisible(button)) {
          PostMessageW(button, BM_CLICK, 0, 0);
          return 0;
        }
      }
    }
    Sleep(50);
  }
  std::fwprintf(stderr, L"press-button: no button \"%ls\" in a window \"%ls\"\n", argv[2], argv[1]);
  return 1;
}
