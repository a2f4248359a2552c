#include "toolkit/win32/group_box.h"

#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>
#include <string>

namespace toolkit::win32 {
namespace {

// In pixels at 96 dpi: where the caption starts from the box's left side, and the room the edge
// leaves on each side of the caption.
constexpr int kCaptionIndent = 8;
constexpr int kCaptionGap = 2;

constexpr UINT kCaptionFormat = DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOPREFIX;

std::wstring CaptionOf(HWND box) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(box, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace

void PaintGroupBox(HWND box, HDC dc, UINT dpi) {
  const int saved = SaveDC(dc);
  HWND parent = GetParent(box);
  auto brush = reinterpret_cast<HBRUSH>(SendMessageW(parent ? parent : box, WM_CTLCOLORSTATIC,
                                                     reinterpret_cast<WPARAM>(dc),
                                                     reinterpret_cast<LPARAM>(box)));
  if (!brush) brush = GetSysColorBrush(COLOR_BTNFACE);
  if (auto font = reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0))) {
    SelectObject(dc, font);
  }
  RECT client{};
  GetClientRect(box, &client);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const std::wstring caption = CaptionOf(box);
  const int length = static_cast<int>(caption.size());
  const int indent = MulDiv(kCaptionIndent, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
  const int gap = MulDiv(kCaptionGap, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);

  // The caption on the top row, no wider than the room between the indents on either side.
  RECT text{indent, 0, client.right - indent, metrics.tmHeight};
  if (length > 0) {
    RECT measured = text;
    DrawTextW(dc, caption.c_str(), length, &measured, kCaptionFormat | DT_CALCRECT);
    text.right = std::min(text.right, measured.right);
  }
  const RECT cleared{text.left - gap, text.top, text.right + gap, text.bottom};
  // The edge's top row through the middle of the capitals, which lie between the internal
  // leading and the ascent.
  RECT edge = client;
  edge.top = (metrics.tmInternalLeading + metrics.tmAscent) / 2;

  HTHEME theme = GetWindowTheme(box);
  SaveDC(dc);
  if (length > 0) ExcludeClipRect(dc, cleared.left, cleared.top, cleared.right, cleared.bottom);
  if (theme) {
    // Only the edge: what lies inside is the parent's, as the system's own drawing leaves it.
    RECT inside{};
    GetThemeBackgroundContentRect(theme, dc, BP_GROUPBOX, GBS_NORMAL, &edge, &inside);
    ExcludeClipRect(dc, inside.left, inside.top, inside.right, inside.bottom);
    DrawThemeBackground(theme, dc, BP_GROUPBOX, GBS_NORMAL, &edge, nullptr);
  } else {
    DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
  }
  RestoreDC(dc, -1);

  if (length > 0) {
    FillRect(dc, &cleared, brush);
    SetBkMode(dc, TRANSPARENT);
    if (theme) {
      DrawThemeText(theme, dc, BP_GROUPBOX, GBS_NORMAL, caption.c_str(), length, kCaptionFormat, 0,
                    &text);
    } else {
      DrawTextW(dc, caption.c_str(), length, &text, kCaptionFormat);
    }
  }
  RestoreDC(dc, saved);
}

}  // namespace toolkit::win32
