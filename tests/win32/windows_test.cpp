// What only the Win32 build has: the task-bar button, the default button's border, text measured
// with GDI in the fonts that the set-up installs, and whole processes: the shipped exe, and an
// error that no handler takes. The behaviour common to both builds is in tests/behaviour. Runs
// under Wine inside Xvfb here.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/random_source.h"
#include "tests/support/scripted_random_source.h"
#include "tests/support/scripted_symbols.h"
#include "tests/win32/at_dpi.h"
#include "tests/win32/toolkit_peer.h"
#include "tests/win32/win32_driver.h"
#include "toolkit/rules/picture_decode_size.h"
#include "toolkit/win32/win32_toolkit.h"
#include "toolkit/win32/window_placement.h"
#include "ui/frmAbout.h"
#include "ui/frmSlots.h"
#include "ui/program_identity.h"

namespace {

using toolkit::win32::Narrow;
using toolkit::win32::Widen;
using toolkit::win32::testing::NativeHandle;

using game::testing::ValueFor;

std::string Text(HWND hwnd) {
  wchar_t buffer[512] = {};
  GetWindowTextW(hwnd, buffer, 512);
  return Narrow(buffer);
}

SIZE ClientSize(HWND hwnd) {
  RECT client{};
  GetClientRect(hwnd, &client);
  return {client.right, client.bottom};
}

class Windows : public ::testing::Test {
 public:
  void SetUp() override {
    main_ = std::make_unique<ui::frmSlots>(driver_.Toolkit(), random_, ui::BuiltProgramIdentity());
    main_->Load();
    main_->Show();
    driver_.Pump();
  }

  HWND Window(toolkit::Form& form) { return NativeHandle(form.window()); }
  HWND Control(toolkit::Form& form, const char* name) { return NativeHandle(form.control(name)); }
  HWND Main(const char* name) { return Control(*main_, name); }
  ui::frmAbout& About() { return *main_->about(); }

  behaviour::Win32Driver driver_;
  game::testing::ScriptedRandomSource random_;
  std::unique_ptr<ui::frmSlots> main_;
};

TEST_F(Windows, TheMainWindowHasATaskBarButton) {
  EXPECT_TRUE(GetWindowLongW(Window(*main_), GWL_EXSTYLE) & WS_EX_APPWINDOW);
}

// The thick border of the default button belongs to the focused button only, which Enter
// presses; the main window has no default button of its own.
TEST_F(Windows, OnlyTheFocusedButtonLooksLikeTheDefaultOne) {
  using behaviour::Key;
  const auto looksDefault = [this] {
    std::vector<std::string> found;
    for (const char* button : {"cmdPull", "cmdNewGame", "cmdAbout", "cmdExit"}) {
      if ((GetWindowLongW(Main(button), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
        found.push_back(button);
      }
    }
    return found;
  };
  EXPECT_EQ(looksDefault(), std::vector<std::string>{"cmdPull"});
  driver_.Press(*main_, Key::Tab);
  ASSERT_EQ(driver_.Focused(*main_), "cmdAbout");
  EXPECT_EQ(looksDefault(), std::vector<std::string>{"cmdAbout"});
  for (const int symbol : {1, 2, 3, 4}) random_.Append({ValueFor(symbol)});
  driver_.Click(*main_, "cmdPull");
  ASSERT_EQ(driver_.Focused(*main_), "cmdPull");
  EXPECT_EQ(looksDefault(), std::vector<std::string>{"cmdPull"});
  driver_.Press(*main_, Key::Tab);
  driver_.Press(*main_, Key::Tab);
  ASSERT_EQ(driver_.Focused(*main_), "cmdExit");
  driver_.Click(*main_, "cmdAbout");
  driver_.Click(About(), "cmdOK");
  ASSERT_EQ(driver_.Focused(*main_), "cmdAbout");
  EXPECT_EQ(looksDefault(), std::vector<std::string>{"cmdAbout"});
}

// 8.25 pt is 11 pixels at 96 dpi: a face that falls back to some other size shows here. (At
// other densities MS Sans Serif's bitmap strikes give the nearest size they have.) Whether each
// text fits its control, at every density, is in the behaviour suite.
TEST_F(Windows, EveryFontIsElevenPixelsAtNinetySixDpi) {
  ASSERT_EQ(GetDpiForWindow(Window(*main_)), 96u);
  driver_.Click(*main_, "cmdAbout");
  ASSERT_NE(main_->about(), nullptr);
  struct Case {
    toolkit::Form* form;
    const char* control;
  };
  for (const Case& c :
       {Case{main_.get(), "lblFour"}, Case{main_.get(), "lblThree"},
        Case{main_.get(), "lblYourTokens"}, Case{main_.get(), "cmdPull"},
        Case{main_.get(), "cmdNewGame"}, Case{main_.get(), "cmdAbout"},
        Case{main_.get(), "cmdExit"}, Case{main_.get(), "fraPayouts"}, Case{&About(), "lblTitle"},
        Case{&About(), "lblVersion"}, Case{&About(), "lblDescription"},
        Case{&About(), "lblDisclaimer"}, Case{&About(), "cmdOK"}}) {
    HWND hwnd = Control(*c.form, c.control);
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 11) << c.control;
  }
}

// The artwork decoded in full and averaged straight down to a box of `side` pixels.
toolkit::win32::Pixels Artwork(toolkit::win32::Win32Toolkit& toolkit, const std::string& symbol,
                               int side) {
  const auto full = toolkit::win32::DecodePictures({toolkit.PictureJobFor(symbol, 0)});
  return toolkit::win32::Reduce(full.at(0), side, side);
}

// Mean difference over the colour channels, in levels of 255, of a DIB from the pixels
// expected.
double MeanDifference(HBITMAP bitmap, const toolkit::win32::Pixels& expected) {
  DIBSECTION section{};
  if (!bitmap || GetObjectW(bitmap, sizeof section, &section) != sizeof section) return 255;
  if (section.dsBm.bmWidth != expected.width || section.dsBm.bmHeight != expected.height) {
    return 255;
  }
  const auto* shown = static_cast<const std::uint8_t*>(section.dsBm.bmBits);
  double sum = 0;
  for (std::size_t i = 0; i < expected.bgra.size(); ++i) {
    if (i % 4 != 3) sum += std::abs(shown[i] - expected.bgra[i]);
  }
  return sum / static_cast<double>(expected.bgra.size() / 4 * 3);
}

// The artwork as the main window decodes it when it is built on these monitors.
toolkit::win32::Pixels Decoded(toolkit::win32::Win32Toolkit& toolkit, const std::string& symbol) {
  int twips = 0;
  for (const toolkit::ControlDef& control : ui::frmSlots::WindowDefinition().controls) {
    if (!control.picture.empty()) twips = control.pictureDisplayTwips;
  }
  const int side = toolkit::PictureSideNeeded(
      twips, static_cast<int>(toolkit::win32::Win32Toolkit::PicturesDpi()));
  return toolkit::win32::DecodePictures({toolkit.PictureJobFor(symbol, side)}).at(0);
}

// A move to a monitor of another density (WM_DPICHANGED) leaves the pictures as sharp as a
// fresh start there: made again from the decoded pictures, not from the old box size's, for
// each size that the reel boxes come out at (they differ by a pixel at some densities), those
// of the old density dropped, and nothing decoded again.
TEST_F(Windows, ADensityChangeKeepsThePicturesSharp) {
  auto& toolkit = static_cast<toolkit::win32::Win32Toolkit&>(driver_.Toolkit());
  for (const int symbol : {1, 2, 3, 4}) random_.Append({ValueFor(symbol)});
  driver_.Click(*main_, "cmdPull");
  std::vector<toolkit::PictureRef> held;
  std::vector<toolkit::win32::Pixels> decoded;
  for (int symbol = 1; symbol <= 4; ++symbol) {
    held.push_back(main_->control("Image" + std::to_string(symbol)).Picture());
    decoded.push_back(Decoded(toolkit, "symbol" + std::to_string(symbol)));
  }
  struct Made {
    int symbol;
    toolkit::win32::BoxSize size;
    HBITMAP bitmap;
  };
  std::vector<Made> before;  // what the boxes painted from at the previous density
  HWND window = Window(*main_);
  for (const UINT dpi : {120u, 144u, 192u, 96u}) {
    RECT suggested{};
    GetWindowRect(window, &suggested);
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    std::vector<toolkit::win32::BoxSize> boxes;
    for (const char* reel : {"imgFirst", "imgSecond", "imgThird", "imgFourth"}) {
      const SIZE size = ClientSize(Control(*main_, reel));
      const toolkit::win32::BoxSize box{size.cx, size.cy};
      if (std::find(boxes.begin(), boxes.end(), box) == boxes.end()) boxes.push_back(box);
    }
    for (const Made& old : before) {
      if (std::find(boxes.begin(), boxes.end(), old.size) != boxes.end()) continue;
      // Its bitmap is deleted, not kept beside the new ones.
      EXPECT_EQ(GetObjectType(old.bitmap), 0U)
          << "symbol " << old.symbol << " still keeps " << old.size.width << " pixels at " << dpi;
    }
    before.clear();
    for (int symbol = 1; symbol <= 4; ++symbol) {
      SCOPED_TRACE("symbol " + std::to_string(symbol) + " at " + std::to_string(dpi) + " dpi");
      const toolkit::PictureRef now = main_->control("Image" + std::to_string(symbol)).Picture();
      EXPECT_EQ(now, held[static_cast<std::size_t>(symbol - 1)]) << "decoded again";
      const auto* picture = dynamic_cast<const toolkit::win32::BitmapPicture*>(now.get());
      ASSERT_NE(picture, nullptr);
      for (const toolkit::win32::BoxSize box : boxes) {
        SCOPED_TRACE(std::to_string(box.width) + " pixels");
        ASSERT_EQ(box.width, box.height);
        // What a box of this size paints from.
        HBITMAP shown = picture->BitmapFor(box);
        before.push_back({symbol, box, shown});
        // What a fresh start at this density shows, from the decode that serves every density;
        // made from an old box size's picture, it would differ.
        EXPECT_EQ(MeanDifference(
                      shown, toolkit::win32::Reduce(decoded[static_cast<std::size_t>(symbol - 1)],
                                                    box.width, box.height)),
                  0);
        // And that decode holds the artwork's detail: up to 1.54 levels off measured, symbol 4's
        // fine detail at 109 pixels the most.
        EXPECT_LT(
            MeanDifference(shown, Artwork(toolkit, "symbol" + std::to_string(symbol), box.width)),
            2.0);
      }
    }
  }
}

// How a frame's top edge runs beside its caption, read from the frame's pixels.
struct CaptionOnEdge {
  int edgeRow = -1;  // the edge's first row
  int leftGap = 0;   // background pixels on that row between the edge and the caption's ink
  int rightGap = 0;
  bool edgeOnBothSides = false;  // the edge goes on past each gap
  int inkTop = -1;               // the caption's ink rows, descenders too
  int inkBottom = -1;
};

// `lineHeight`: the height of a line in the frame's font, the caption's row.
CaptionOnEdge ReadCaptionOnEdge(const behaviour::Image& frame, int lineHeight) {
  const behaviour::Colour background = frame.at(0, 0);  // above the edge, left of the caption
  const auto ink = [&](int x, int y) { return !(frame.at(x, y) == background); };
  // A row that is ink more than half across is the edge, not text.
  const auto isEdge = [&](int y) {
    int inked = 0;
    for (int x = 0; x < frame.width; ++x) inked += ink(x, y);
    return 2 * inked > frame.width;
  };
  CaptionOnEdge read;
  int lastEdgeRow = -1;
  for (int y = 0; y < lineHeight; ++y) {
    if (!isEdge(y)) continue;
    if (read.edgeRow < 0) read.edgeRow = y;
    lastEdgeRow = y;
  }
  if (read.edgeRow < 0) return read;
  // The frame's sides and their rounded corners below the edge: the ink that reaches the row
  // below the caption's, which no letter does.
  const int below = std::min(lineHeight, frame.height - 1);
  const auto at = [&](int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) +
           static_cast<std::size_t>(x);
  };
  std::vector<bool> side(static_cast<std::size_t>(frame.width) *
                         static_cast<std::size_t>(frame.height));
  std::vector<std::pair<int, int>> next;
  for (int x = 0; x < frame.width; ++x) {
    if (ink(x, below)) next.emplace_back(x, below);
  }
  while (!next.empty()) {
    const auto [x, y] = next.back();
    next.pop_back();
    if (x < 0 || x >= frame.width || y <= lastEdgeRow || y > below || side[at(x, y)] ||
        !ink(x, y)) {
      continue;
    }
    side[at(x, y)] = true;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) next.emplace_back(x + dx, y + dy);
    }
  }
  int capLeft = -1;
  int capRight = -1;
  for (int y = 0; y < lineHeight; ++y) {
    if (y >= read.edgeRow && y <= lastEdgeRow) continue;
    for (int x = 0; x < frame.width; ++x) {
      if (!ink(x, y) || side[at(x, y)]) continue;
      capLeft = capLeft < 0 ? x : std::min(capLeft, x);
      capRight = std::max(capRight, x);
      if (read.inkTop < 0) read.inkTop = y;
      read.inkBottom = y;
    }
  }
  if (capLeft < 0) return read;
  int x = capLeft - 1;
  while (x >= 0 && !ink(x, read.edgeRow)) --x;
  read.leftGap = capLeft - 1 - x;
  const bool edgeOnLeft = x >= 0;
  x = capRight + 1;
  while (x < frame.width && !ink(x, read.edgeRow)) ++x;
  read.rightGap = x - capRight - 1;
  read.edgeOnBothSides = edgeOnLeft && x < frame.width;
  return read;
}

// The frame's top edge is broken around its caption with a small gap on each side that grows
// with the density, and passes through the caption's letters, not above or below them.
void ExpectCaptionClearOfTheEdge(behaviour::Win32Driver& driver, toolkit::Form& form,
                                 double scale) {
  const int lineHeight = driver.MeasureText(form, "fraPayouts").lineHeight;
  const CaptionOnEdge read = ReadCaptionOnEdge(driver.Grab(form, "fraPayouts"), lineHeight);
  ASSERT_GE(read.edgeRow, 0) << "no top edge";
  ASSERT_GE(read.inkTop, 0) << "no caption";
  EXPECT_TRUE(read.edgeOnBothSides);
  const int fewest = static_cast<int>(2 * scale);
  const int most = static_cast<int>(6 * scale);
  EXPECT_GE(read.leftGap, fewest);
  EXPECT_GE(read.rightGap, fewest);
  EXPECT_LE(read.leftGap, most);
  EXPECT_LE(read.rightGap, most);
  const int quarter = (read.inkBottom - read.inkTop + 1) / 4;
  EXPECT_GE(read.edgeRow, read.inkTop + quarter) << "the edge runs along the caption's top";
  EXPECT_LE(read.edgeRow, read.inkBottom - quarter) << "the edge runs along its foot";
}

// Where the window starts, after a move to a monitor of each other density, and in the schemes
// whose frames are drawn without the visual style.
TEST_F(Windows, TheFramesEdgeLeavesAGapOnEachSideOfItsCaption) {
  HWND window = Window(*main_);
  const UINT started = GetDpiForWindow(window);
  std::vector<UINT> densities{started};
  for (const UINT dpi : {96u, 120u, 144u, 192u}) {
    if (dpi != started) densities.push_back(dpi);
  }
  for (const UINT dpi : densities) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi" + (dpi == started ? " from the start" : ""));
    if (dpi != started) {
      RECT suggested{};
      GetWindowRect(window, &suggested);
      SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                   reinterpret_cast<LPARAM>(&suggested));
    }
    ExpectCaptionClearOfTheEdge(driver_, *main_, dpi / 96.0);
  }
  for (const behaviour::Theme theme : {behaviour::Theme::Dark, behaviour::Theme::HighContrast}) {
    SCOPED_TRACE(theme == behaviour::Theme::Dark ? "dark" : "high contrast");
    const auto inUse = driver_.UseTheme(theme);
    ExpectCaptionClearOfTheEdge(driver_, *main_, densities.back() / 96.0);
  }
}

// About lies at the place that its definition gives, where that is on the work area of its
// monitor, and just inside the work area where it is not: at 240 dpi on a 1024x768 screen its
// OK button would lie partly off the bottom.
TEST_F(Windows, TheAboutWindowLiesAtItsPlaceOrJustInsideTheWorkArea) {
  driver_.Click(*main_, "cmdAbout");
  ASSERT_NE(main_->about(), nullptr);
  HWND about = Window(About());
  const int dpi = static_cast<int>(GetDpiForWindow(about));
  RECT window{};
  GetWindowRect(about, &window);
  POINT client{0, 0};
  ClientToScreen(about, &client);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(about, MONITOR_DEFAULTTONEAREST), &monitor));
  const RECT& work = monitor.rcWork;
  SCOPED_TRACE(std::to_string(dpi) + " dpi, window " + std::to_string(window.left) + "," +
               std::to_string(window.top) + "-" + std::to_string(window.right) + "," +
               std::to_string(window.bottom) + " on the work area " + std::to_string(work.right) +
               "x" + std::to_string(work.bottom));

  EXPECT_GE(window.left, work.left);
  EXPECT_GE(window.top, work.top);
  EXPECT_LE(window.right, work.right);
  EXPECT_LE(window.bottom, work.bottom);
  RECT ok{};
  GetWindowRect(Control(About(), "cmdOK"), &ok);
  EXPECT_LE(ok.right, work.right);
  EXPECT_LE(ok.bottom, work.bottom);

  // Each way, moved only where the defined place sticks out, and then no further than the edge.
  const toolkit::TwipsRect& defined = *ui::frmAbout::WindowDefinition().screenPosition;
  const LONG dx = client.x - MulDiv(defined.left, dpi, 1440);
  const LONG dy = client.y - MulDiv(defined.top, dpi, 1440);
  if (window.right - dx <= work.right) {
    EXPECT_EQ(dx, 0) << "moved across though it fits";
  } else {
    EXPECT_EQ(window.right, work.right);
  }
  if (window.bottom - dy <= work.bottom) {
    EXPECT_EQ(dy, 0) << "moved down or up though it fits";
  } else {
    EXPECT_EQ(window.bottom, work.bottom);
  }
}

TEST(WindowPlacement, AWindowIsMovedJustOntoTheArea) {
  struct Case {
    const char* what;
    RECT window;
    RECT moved;
  };
  const RECT area{0, 0, 1024, 738};
  const Case cases[] = {
      {"fits", {390, 322, 1000, 700}, {390, 322, 1000, 700}},
      {"past the right and bottom", {390, 322, 1115, 848}, {299, 212, 1024, 738}},
      {"past the left and top", {-20, -5, 300, 200}, {0, 0, 320, 205}},
      {"larger than the area", {100, 100, 1200, 900}, {0, 0, 1100, 800}},
  };
  for (const Case& c : cases) {
    const RECT got = toolkit::win32::MovedInto(c.window, area);
    EXPECT_EQ((std::array{got.left, got.top, got.right, got.bottom}),
              (std::array{c.moved.left, c.moved.top, c.moved.right, c.moved.bottom}))
        << c.what;
  }
}

// ---------------------------------------------------------------------------------------------
// Whole processes: the shipped program, and an error that no handler takes.

std::wstring WindowsPath(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  if (!path.empty() && path[0] == '\\') path = "Z:" + path;  // Wine's drive for the Unix root
  return Widen(path);
}

struct Child {
  PROCESS_INFORMATION process{};
  // `show`: the show state to start it in, as a shortcut or `start /min` gives it.
  explicit Child(const std::wstring& commandLine, std::optional<WORD> show = std::nullopt) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (show) {
      startup.dwFlags = STARTF_USESHOWWINDOW;
      startup.wShowWindow = *show;
    }
    std::wstring line = commandLine;
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
      ADD_FAILURE() << "cannot start " << Narrow(commandLine);
    }
  }
  ~Child() {
    if (!process.hProcess) return;
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT)
      TerminateProcess(process.hProcess, 99);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  // A shown top-level window of the child with this caption, waited for a while.
  HWND WaitForWindow(const wchar_t* windowClass, const wchar_t* caption) const {
    for (int attempt = 0; attempt < 300; ++attempt) {
      HWND found = nullptr;
      while ((found = FindWindowExW(nullptr, found, windowClass, caption)) != nullptr) {
        DWORD owner = 0;
        GetWindowThreadProcessId(found, &owner);
        if (owner == process.dwProcessId && IsWindowVisible(found)) return found;
      }
      Sleep(50);
    }
    return nullptr;
  }
  // The child's keyboard focus once `ready` holds for it, or as it is after a while.
  template <typename Ready>
  HWND FocusWhen(Ready ready) const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    for (int attempt = 0; attempt < 100; ++attempt) {
      if (GetGUIThreadInfo(process.dwThreadId, &info) && ready(info.hwndFocus)) break;
      Sleep(50);
    }
    return info.hwndFocus;
  }
  DWORD ExitCode() const {
    if (WaitForSingleObject(process.hProcess, 20000) != WAIT_OBJECT_0) return 0xDEAD;
    DWORD code = 0xDEAD;
    GetExitCodeProcess(process.hProcess, &code);
    return code;
  }
};

HWND ChildWithText(HWND parent, const std::wstring& className, const std::string& text) {
  HWND child = nullptr;
  while ((child = FindWindowExW(parent, child, className.c_str(), nullptr)) != nullptr) {
    if (Text(child).find(text) != std::string::npos) return child;
  }
  return nullptr;
}

TEST(Program, StartsWithTheMainWindowAndExitEndsIt) {
  Child program(L"\"" + WindowsPath(ZARNEL_EXE) + L"\"");
  HWND window = program.WaitForWindow(L"ZarnelSlotsForm", L"Zarnel Slots v2");
  ASSERT_NE(window, nullptr) << "the program showed no main window";
  EXPECT_NE(ChildWithText(window, L"Static", "You have 50 tokens remaining"), nullptr);
  HWND exitButton = ChildWithText(window, L"Button", "Exit");
  ASSERT_NE(exitButton, nullptr);
  PostMessageW(exitButton, BM_CLICK, 0, 0);
  EXPECT_EQ(program.ExitCode(), 0u);
}

// The program's window comes up in the state that it was started with (a shortcut set to run
// minimised, `start /min`) where the window can take it; About, opened later, comes up as usual.
TEST(Program, StartsInTheShowStateItIsGiven) {
  struct Case {
    const char* what;
    std::optional<WORD> show;
    bool minimised;
  };
  const Case cases[] = {
      {"as it comes", std::nullopt, false},
      {"minimised, inactive (start /min)", SW_SHOWMINNOACTIVE, true},
      {"minimised", SW_SHOWMINIMIZED, true},
      {"maximised, which a fixed window cannot be", SW_SHOWMAXIMIZED, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Child program(L"\"" + WindowsPath(ZARNEL_EXE) + L"\"", c.show);
    HWND window = program.WaitForWindow(L"ZarnelSlotsForm", L"Zarnel Slots v2");
    ASSERT_NE(window, nullptr) << "the program showed no main window";
    EXPECT_EQ(IsIconic(window) != 0, c.minimised);
    EXPECT_FALSE(IsZoomed(window));
    if (c.minimised) {
      // Restored as the taskbar does it, with the focus on the first button.
      PostMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
      EXPECT_EQ(Text(program.FocusWhen([&](HWND focus) { return focus && focus != window; })),
                "Pull");
      EXPECT_FALSE(IsIconic(window));
    }
    HWND aboutButton = ChildWithText(window, L"Button", "About");
    ASSERT_NE(aboutButton, nullptr);
    PostMessageW(aboutButton, BM_CLICK, 0, 0);
    HWND about = program.WaitForWindow(L"ZarnelSlotsForm", L"About Zarnel Slots");
    ASSERT_NE(about, nullptr);
    EXPECT_FALSE(IsIconic(about));
    PostMessageW(ChildWithText(window, L"Button", "Exit"), BM_CLICK, 0, 0);
    EXPECT_EQ(program.ExitCode(), 0u);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (const std::optional<int> status = wintest::RunAtRequestedDpi()) return *status;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
