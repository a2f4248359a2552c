// What the two windows show at the system's density (the tests run again at 120, 144 and
// 192 dpi, see at_dpi.h) and on dark and high-contrast system colours, read from the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/random_source.h"
#include "tests/support/scripted_random_source.h"
#include "toolkit/contrast.h"
#include "toolkit/padded_caption.h"
#include "toolkit/win32/win32_toolkit.h"
#include "ui/frmAbout.h"
#include "ui/frmSlots.h"
#include "ui/program_identity.h"

namespace {

using toolkit::Rgb;
using toolkit::win32::Narrow;
using toolkit::win32::NativeHandle;
using toolkit::win32::Widen;

// A window's client pixels as the screen shows them.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB, row by row
  // The caller keeps x within [0, width) and y within [0, height); the index is y * width + x.
  std::uint32_t at(int x, int y) const {
    return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x)];
  }
};

// Copies the client area into a 32-bit DIB with a negative height, so row 0 is the top row and rgb
// matches at(x, y). In memory each pixel is B, G, R, X, which reads as the uint32 0xXXRRGGBB.
Pixels Capture(HWND hwnd) {
  RECT client{};
  GetClientRect(hwnd, &client);
  Pixels pixels{client.right, client.bottom, {}};
  HDC screen = GetDC(hwnd);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader = {
      sizeof(BITMAPINFOHEADER), pixels.width, -pixels.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, pixels.width, pixels.height, screen, 0, 0, SRCCOPY);
  // Lets GDI finish the BitBlt before the DIB's bits are read directly.
  GdiFlush();
  const auto* raw = static_cast<const std::uint32_t*>(bits);
  pixels.rgb.assign(raw, raw + pixels.width * pixels.height);
  // Drops the unused fourth byte so pixels compare equal to plain 0xRRGGBB values.
  for (auto& pixel : pixels.rgb) pixel &= 0xFFFFFF;
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(hwnd, screen);
  return pixels;
}

// For example, 0x808080 becomes {128, 128, 128}; each cast keeps only the low 8 bits of the
// shifted value.
Rgb ToRgb(std::uint32_t pixel) {
  return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
          static_cast<std::uint8_t>(pixel)};
}

// Takes the most frequent colour. On a tie, max_element keeps the first of the equal counts, which
// in the map's ascending order is the lowest colour value.
std::uint32_t Background(const Pixels& pixels) {
  std::map<std::uint32_t, int> counts;
  for (const std::uint32_t pixel : pixels.rgb) ++counts[pixel];
  return std::max_element(counts.begin(), counts.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

struct InkBox {
  int top = -1, bottom = -1, left = -1, right = -1;
  int height() const { return top < 0 ? 0 : bottom - top + 1; }
};

// Where the pixels that stand out from the background lie, within [x0, x1) × [y0, y1).
InkBox InkOf(const Pixels& pixels, int x0, int y0, int x1, int y1) {
  const Rgb background = ToRgb(Background(pixels));
  InkBox box;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // Pixels with a contrast ratio below 2.0 against the background, such as faint smoothing
      // around letters, are not counted as ink.
      if (toolkit::ContrastRatio(ToRgb(pixels.at(x, y)), background) < 2.0) continue;
      if (box.top < 0) box.top = y;
      box.bottom = y;
      // top stays -1 until ink is found, so a box with no ink has height 0. Ink from row 5 to row
      // 13 gives height 9.
      box.left = box.left < 0 ? x : std::min(box.left, x);
      box.right = std::max(box.right, x);
    }
  }
  return box;
}

// Starts at 1.0, the ratio of a colour with itself, so a control that shows nothing beyond its
// background scores 1.0.
double ContrastShown(HWND hwnd) {
  const Pixels pixels = Capture(hwnd);
  const Rgb background = ToRgb(Background(pixels));
  double best = 1.0;
  for (const std::uint32_t pixel : pixels.rgb) {
    best = std::max(best, toolkit::ContrastRatio(ToRgb(pixel), background));
  }
  return best;
}

std::string Text(HWND hwnd) {
  wchar_t buffer[512] = {};
  // Captions longer than 511 characters are cut off.
  GetWindowTextW(hwnd, buffer, 512);
  return Narrow(buffer);
}

// Text extent in a control's own font.
SIZE Extent(HWND hwnd, const std::string& text) {
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
  const std::wstring wide = Widen(text);
  SIZE size{};
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return size;
}

class DensityAndTheme : public ::testing::Test {
 public:
  void SetUp() override {
    main_ = std::make_unique<ui::frmSlots>(toolkit_, random_, ui::BuiltProgramIdentity());
    main_->Load();
    main_->Show();
    // Paints the windows before any test captures them.
    Pump();
  }

  // Handles queued messages, forces a synchronous repaint of the main window and of the About
  // window once it is loaded (children included), then handles whatever the painting queued.
  void Pump() {
    toolkit_.ProcessPendingMessages();
    for (HWND window :
         {Window(*main_),
          main_->about() && main_->about()->IsLoaded() ? Window(*main_->about()) : nullptr}) {
      if (window) RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    toolkit_.ProcessPendingMessages();
  }
  HWND Window(toolkit::Form& form) { return NativeHandle(form.window()); }
  HWND Main(const char* name) { return NativeHandle(main_->control(name)); }
  HWND About(const char* name) { return NativeHandle(main_->about()->control(name)); }
  void OpenAbout() {
    // The click is posted so that it is handled inside Pump. The second Pump lets the About window
    // settle before anything is read from it.
    PostMessageW(Main("cmdAbout"), BM_CLICK, 0, 0);
    Pump();
    ASSERT_NE(main_->about(), nullptr);
    Pump();
  }
  // The main window's own density, which in a relaunched run is the one that was asked for.
  UINT Dpi() { return GetDpiForWindow(Window(*main_)); }

  toolkit::win32::Win32Toolkit toolkit_{GetModuleHandleW(nullptr)};
  game::testing::ScriptedRandomSource random_;
  std::unique_ptr<ui::frmSlots> main_;
};

constexpr const char* kMainTexts[] = {"cmdPull",  "lblYourTokens", "fraPayouts", "lblFour",
                                      "lblThree", "cmdAbout",      "cmdExit"};
constexpr const char* kAboutTexts[] = {"lblTitle", "lblVersion", "lblDescription", "lblDisclaimer",
                                       "cmdOK"};

TEST_F(DensityAndTheme, EveryCaptionFitsItsControl) {
  // The same tests run at several densities, so each failure is labelled with the density.
  SCOPED_TRACE(std::to_string(Dpi()) + " dpi");
  OpenAbout();
  std::vector<std::pair<HWND, std::string>> controls;
  for (const char* name : kMainTexts) controls.emplace_back(Main(name), name);
  for (const char* name : kAboutTexts) controls.emplace_back(About(name), name);
  for (const auto& [hwnd, name] : controls) {
    RECT client{};
    GetClientRect(hwnd, &client);
    const std::string text = Text(hwnd);
    // A padded caption is two columns. They are measured as one line, lead and tail joined by a
    // single space.
    if (const auto padded = toolkit::SplitPaddedCaption(text)) {
      // Two columns: both whole on the one line, with at least a space between them.
      const SIZE both = Extent(hwnd, std::string(padded->lead) + " " + std::string(padded->tail));
      EXPECT_LE(both.cx, client.right) << name;
      EXPECT_LE(both.cy, client.bottom) << name;
      continue;
    }
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
    const std::wstring wide = Widen(text);
    // The width is fixed to the client width and the height starts at zero. DT_CALCRECT grows
    // bottom to the height the text needs, and for a single line sets right to the text's width.
    RECT needed{0, 0, client.right, 0};
    // Only the disclaimer may wrap; every other caption must fit on one line.
    const bool wraps = name == "lblDisclaimer";
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &needed,
              DT_CALCRECT | DT_NOPREFIX | (wraps ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    EXPECT_LE(needed.right, client.right) << name << " is too narrow for its text";
    EXPECT_LE(needed.bottom, client.bottom) << name << " is too low for its text";
  }
}

// "Pull" as the window font draws it at 96 dpi, in its bitmap face's bold.
int PullInkAt96Dpi() {
  // Draws "Pull" in black on white in an 80 by 40 bitmap and measures the height of its ink. White
  // covers most of the bitmap, so InkOf takes it as the background.
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 80, 40);
  ReleaseDC(nullptr, screen);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  RECT all{0, 0, 80, 40};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // The negative height asks for a character height of 11 pixels rather than a cell height.
  HFONT font = CreateFontW(-11, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, L"Pull", 4, &all, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, oldFont);
  DeleteObject(font);
  Pixels pixels{80, 40, {}};
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 80; ++x) {
      // GetPixel returns 0x00BBGGRR, which is reordered into the 0xRRGGBB layout of Pixels.
      const COLORREF c = GetPixel(dc, x, y);
      pixels.rgb.push_back((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
    }
  }
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return InkOf(pixels, 0, 0, 80, 40).height();
}

// Rows of ink of "Pull" at 96 dpi: the bitmap face's 8-point strike. A process at another
// density gets that density's own bitmap fonts, so the 96-dpi run checks this against a
// reference drawn in-process and the others compare with it.
constexpr int kPullInkAt96Dpi = 9;

TEST_F(DensityAndTheme, WindowFontIsDrawnAtTheDensity) {
  // For example, 144 dpi gives a scale of 1.5.
  const double scale = Dpi() / 96.0;
  SCOPED_TRACE(std::to_string(Dpi()) + " dpi");
  const Pixels pull = Capture(Main("cmdPull"));
  // Inside the button's border and the focus rectangle.
  const int margin = static_cast<int>(4 * scale);
  // Only the middle half of the width is searched. A 100-pixel-wide button is searched from x = 25
  // to x = 75.
  const InkBox ink =
      InkOf(pull, pull.width / 4, margin, pull.width - pull.width / 4, pull.height - margin);
  // At 96 dpi both the in-process reference and the drawn button must match the constant.
  if (Dpi() == 96) {
    EXPECT_EQ(PullInkAt96Dpi(), kPullInkAt96Dpi);
    EXPECT_EQ(ink.height(), kPullInkAt96Dpi);
    return;
  }
  // As tall as the scale says, to the row that the font's size and its hinted letters round
  // to: at 200 % at least 17 rows, 1.8 times as tall.
  const long scaled = std::lround(scale * kPullInkAt96Dpi);
  EXPECT_NEAR(ink.height(), scaled, 1) << ink.height() << " rows against " << scaled;
}

TEST_F(DensityAndTheme, PayoutAmountsEndTogetherOnOneLine) {
  SCOPED_TRACE(std::to_string(Dpi()) + " dpi");
  std::map<std::string, InkBox> ink;
  for (const char* label : {"lblFour", "lblThree"}) {
    const Pixels pixels = Capture(Main(label));
    ink[label] = InkOf(pixels, 0, 0, pixels.width, pixels.height);
    // Ink taller than one line of the label's font means the amount has wrapped onto a second
    // line.
    EXPECT_LE(ink[label].height(), Extent(Main(label), "Xg").cy) << label << " wraps";
  }
  // The amounts are right-aligned when the right edges of the two labels' ink differ by at most
  // one pixel.
  EXPECT_NEAR(ink["lblFour"].right, ink["lblThree"].right, 1);
}

// System colours for one test; the old ones afterwards.
class SystemColours {
 public:
  // Records each index's current colour before setting the new ones. The destructor puts them all
  // back, because SetSysColors changes the colours for every window in the session.
  explicit SystemColours(const std::map<int, COLORREF>& colours) {
    for (const auto& [index, colour] : colours) {
      indexes_.push_back(index);
      old_.push_back(GetSysColor(index));
      new_.push_back(colour);
    }
    SetSysColors(static_cast<int>(indexes_.size()), indexes_.data(), new_.data());
  }
  ~SystemColours() {
    SetSysColors(static_cast<int>(indexes_.size()), indexes_.data(), old_.data());
  }
  SystemColours(const SystemColours&) = delete;
  SystemColours& operator=(const SystemColours&) = delete;

 private:
  std::vector<int> indexes_;
  std::vector<COLORREF> old_, new_;
};

std::map<int, COLORREF> Scheme(COLORREF face, COLORREF text, COLORREF shadow, COLORREF light) {
  // COLOR_3DFACE has the same index as COLOR_BTNFACE, so the map keeps one entry for both; they
  // carry the same colour here.
  return {{COLOR_BTNFACE, face},    {COLOR_3DFACE, face},      {COLOR_BTNTEXT, text},
          {COLOR_WINDOWTEXT, text}, {COLOR_BTNSHADOW, shadow}, {COLOR_BTNHIGHLIGHT, light},
          {COLOR_WINDOW, face},     {COLOR_3DDKSHADOW, shadow}};
}

// The colour in the middle of a horizontal line of the About window's surface.
std::uint32_t LineColour(HWND about, int twipsY, int widthPixels) {
  // Converts twips to pixels at 1440 per inch and samples the middle row of a line whose width is
  // given in 96-dpi pixels. At 192 dpi, a line at 1125 twips that is 2 pixels wide starts at row
  // 150 and is 4 rows thick, so row 151 is sampled at x = 266.
  const UINT dpi = GetDpiForWindow(about);
  const int width = std::max(1, MulDiv(widthPixels, static_cast<int>(dpi), 96));
  const Pixels pixels = Capture(about);
  return pixels.at(MulDiv(2000, static_cast<int>(dpi), 1440),
                   MulDiv(twipsY, static_cast<int>(dpi), 1440) + (width - 1) / 2);
}

class ThemeTest : public DensityAndTheme, public ::testing::WithParamInterface<const char*> {};

TEST_P(ThemeTest, EveryTextReadsOnTheColours) {
  // Any parameter other than "dark" selects the black high-contrast face.
  const bool dark = std::string(GetParam()) == "dark";
  const COLORREF shadow = dark ? RGB(30, 30, 30) : RGB(128, 128, 128);
  const COLORREF light = dark ? RGB(90, 90, 90) : RGB(255, 255, 255);
  SystemColours scheme(dark ? Scheme(RGB(53, 53, 53), RGB(255, 255, 255), shadow, light)
                            : Scheme(RGB(0, 0, 0), RGB(255, 255, 255), shadow, light));
  OpenAbout();
  Pump();
  for (const char* name : kMainTexts) {
    EXPECT_GE(ContrastShown(Main(name)), toolkit::kMinimumTextContrast) << name;
  }
  for (const char* name : kAboutTexts) {
    EXPECT_GE(ContrastShown(About(name)), toolkit::kMinimumTextContrast) << name;
  }
  // Turns a COLORREF, 0x00BBGGRR, into the 0xRRGGBB layout of Pixels.
  const auto swap = [](COLORREF c) -> std::uint32_t {
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  };
  HWND about = Window(*main_->about());
  // The About window's one-pixel shadow lines and two-pixel light line must take the scheme's
  // colours.
  EXPECT_EQ(LineColour(about, 1110, 1), swap(shadow));
  EXPECT_EQ(LineColour(about, 1125, 2), swap(light));
  EXPECT_EQ(LineColour(about, 2205, 1), swap(shadow));
}

// Test names may only contain letters, digits and underscores, so the parameter with a space is
// given a name without one.
INSTANTIATE_TEST_SUITE_P(Schemes, ThemeTest, ::testing::Values("dark", "high contrast"),
                         [](const auto& scheme) {
                           return std::string(scheme.param) == "dark" ? "Dark" : "HighContrast";
                         });

// On the standard colours the definitions' black texts and gray and white lines are kept.
TEST_F(DensityAndTheme, StandardColoursKeepTheDefinedOnes) {
  OpenAbout();
  for (const char* name : {"lblTitle", "lblDescription", "lblDisclaimer"}) {
    const Pixels pixels = Capture(About(name));
    // On the standard colours these labels must still contain pure black somewhere.
    EXPECT_NE(std::find(pixels.rgb.begin(), pixels.rgb.end(), 0x000000u), pixels.rgb.end())
        << name << " shows no black";
  }
  HWND about = Window(*main_->about());
  // Gray shadow lines and white light lines, each sampled in the middle of the line's thickness.
  EXPECT_EQ(LineColour(about, 1110, 1), 0x808080u);
  EXPECT_EQ(LineColour(about, 1125, 2), 0xFFFFFFu);
  EXPECT_EQ(LineColour(about, 2205, 1), 0x808080u);
  EXPECT_EQ(LineColour(about, 2220, 2), 0xFFFFFFu);
}

}  // namespace
