// The two windows on the Win32 toolkit, driven the way a user drives them: mouse and key
// messages to the real controls, through the toolkit's own message loop, and read back from
// the controls. Runs under Wine inside Xvfb here.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/random_source.h"
#include "tests/support/scripted_random_source.h"
#include "tests/support/scripted_symbols.h"
#include "toolkit/win32/win32_toolkit.h"
#include "ui/frmAbout.h"
#include "ui/frmSlots.h"
#include "ui/program_identity.h"

namespace {

using toolkit::win32::Narrow;
using toolkit::win32::NativeHandle;
using toolkit::win32::Widen;

using game::testing::ValueFor;

constexpr std::array<const char*, 4> kReelBoxes{"imgFirst", "imgSecond", "imgThird", "imgFourth"};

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

int Px(HWND hwnd, int twips) {
  return MulDiv(twips, static_cast<int>(GetDpiForWindow(hwnd)), 1440);
}

// The top-level windows of ours that are on the screen, by caption.
std::vector<std::string> ShownWindows() {
  std::vector<std::string> captions;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM found) -> BOOL {
        wchar_t name[64] = {};
        GetClassNameW(hwnd, name, 64);
        if (std::wstring(name) == L"ZarnelSlotsForm" && IsWindowVisible(hwnd)) {
          reinterpret_cast<std::vector<std::string>*>(found)->push_back(Text(hwnd));
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&captions));
  std::sort(captions.begin(), captions.end());
  return captions;
}

// The distinct colours that a control shows on the screen.
std::size_t ColoursShown(HWND hwnd) {
  const SIZE size = ClientSize(hwnd);
  HDC screen = GetDC(hwnd);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, size.cx, size.cy, screen, 0, 0, SRCCOPY);
  GdiFlush();
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  std::vector<std::uint32_t> colours(pixels, pixels + size.cx * size.cy);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(hwnd, screen);
  for (auto& colour : colours) colour &= 0xFFFFFF;
  std::sort(colours.begin(), colours.end());
  return static_cast<std::size_t>(std::unique(colours.begin(), colours.end()) - colours.begin());
}

class Windows : public ::testing::Test {
 public:
  void SetUp() override {
    main_ = std::make_unique<ui::frmSlots>(toolkit_, random_, ui::BuiltProgramIdentity());
    main_->Load();
    main_->Show();
    Pump();
  }

  bool Pump() { return toolkit_.ProcessPendingMessages(); }

  HWND Window(toolkit::Form& form) { return NativeHandle(form.window()); }
  HWND Control(toolkit::Form& form, const char* name) { return NativeHandle(form.control(name)); }
  HWND Main(const char* name) { return Control(*main_, name); }
  ui::frmAbout& About() { return *main_->about(); }

  // A click where the user can click: on a button that is shown.
  void Click(HWND button) {
    ASSERT_TRUE(IsWindowVisible(button)) << Text(button) << " is not on the screen";
    const SIZE size = ClientSize(button);
    const LPARAM centre = MAKELPARAM(size.cx / 2, size.cy / 2);
    PostMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    PostMessageW(button, WM_LBUTTONUP, 0, centre);
    Pump();
  }

  // A key pressed and let go while the focus is wherever it is.
  void Key(WPARAM key) {
    HWND focus = GetFocus();
    ASSERT_NE(focus, nullptr) << "no window of ours has the focus";
    PostMessageW(focus, WM_KEYDOWN, key, 1);
    PostMessageW(focus, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
    Pump();
  }

  std::string Focused() { return GetFocus() ? Text(GetFocus()) : "(nothing)"; }

  // Queues the draws of one pull per entry, each entry the four symbols.
  void Script(const std::vector<std::array<int, 4>>& pulls) {
    for (const auto& pull : pulls) {
      for (int symbol : pull) random_.Append({ValueFor(static_cast<game::Symbol>(symbol))});
    }
  }

  void PlayToGameOver() {
    Script({{1, 2, 3, 4}});
    random_.SetRepeating(true);
    for (int pull = 0; pull < 10; ++pull) Click(Main("cmdPull"));
    ASSERT_EQ(Text(Main("lblYourTokens")), "You have 0 tokens remaining");
  }

  toolkit::win32::Win32Toolkit toolkit_{GetModuleHandleW(nullptr)};
  game::testing::ScriptedRandomSource random_;
  std::unique_ptr<ui::frmSlots> main_;
};

TEST_F(Windows, FirstDisplayShowsANewGame) {
  HWND window = Window(*main_);
  EXPECT_EQ(Text(window), "Zarnel Slots v2");
  EXPECT_EQ(ShownWindows(), std::vector<std::string>{"Zarnel Slots v2"});
  const SIZE client = ClientSize(window);
  EXPECT_EQ(client.cx, Px(window, 4215));
  EXPECT_EQ(client.cy, Px(window, 3975));
  if (GetDpiForWindow(window) == 96) {
    EXPECT_EQ((std::pair{client.cx, client.cy}), std::pair(281L, 265L));
  }

  // Fixed size, minimisable, never maximised.
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME);

  EXPECT_TRUE(IsWindowVisible(Main("cmdPull")));
  EXPECT_FALSE(IsWindowVisible(Main("cmdNewGame")));
  EXPECT_EQ(GetFocus(), Main("cmdPull"));
  EXPECT_EQ(Text(Main("lblThisTurn")), "");
  EXPECT_EQ(Text(Main("lblYourTokens")), "You have 50 tokens remaining");
  EXPECT_EQ(Text(Main("lblFour")), "Four of a Kind:" + std::string(42, ' ') + "20 Tokens");
  EXPECT_EQ(Text(Main("lblThree")), "Three of a Kind:" + std::string(40, ' ') + "10 Tokens");
  EXPECT_EQ(Text(Main("fraPayouts")), "Payouts");
  for (const char* box : kReelBoxes) {
    EXPECT_EQ(main_->control(box).Picture(), nullptr) << box;
    EXPECT_EQ(ColoursShown(Main(box)), 1u) << box << " should be empty";
  }
  // The holders keep their pictures below the client area, where no one sees them.
  for (const char* holder : {"Image1", "Image2", "Image3", "Image4"}) {
    EXPECT_NE(main_->control(holder).Picture(), nullptr) << holder;
    RECT box{};
    GetWindowRect(Main(holder), &box);
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&box), 2);
    EXPECT_GE(box.top, client.cy) << holder;
  }
  // The reel boxes lie in their frame: 120 + 120 twips from the client's left edge.
  RECT first{};
  GetWindowRect(Main("imgFirst"), &first);
  MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&first), 2);
  EXPECT_EQ(first.left, Px(window, 240));
  EXPECT_EQ(first.top, Px(window, 360));
  EXPECT_EQ(first.right - first.left, Px(window, 825));
}

// Every text is whole inside its control with the fonts that the set-up installs.
TEST_F(Windows, TextsFitTheirControls) {
  Click(Main("cmdAbout"));
  struct Case {
    toolkit::Form* form;
    const char* control;
    bool oneLine;
  };
  for (const Case& c : {Case{main_.get(), "lblFour", true}, Case{main_.get(), "lblThree", true},
                        Case{main_.get(), "lblYourTokens", true},
                        Case{main_.get(), "cmdPull", true}, Case{main_.get(), "cmdNewGame", true},
                        Case{main_.get(), "cmdAbout", true}, Case{main_.get(), "cmdExit", true},
                        Case{main_.get(), "fraPayouts", true}, Case{&About(), "lblTitle", true},
                        Case{&About(), "lblVersion", true}, Case{&About(), "lblDescription", true},
                        Case{&About(), "lblDisclaimer", false}, Case{&About(), "cmdOK", true}}) {
    HWND hwnd = Control(*c.form, c.control);
    const SIZE size = ClientSize(hwnd);
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
    const std::wstring text = Widen(Text(hwnd));
    RECT needed{0, 0, size.cx, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed,
              DT_CALCRECT | DT_NOPREFIX | (c.oneLine ? DT_SINGLELINE : DT_WORDBREAK));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    EXPECT_LE(needed.right, size.cx) << c.control << " is too narrow for its text";
    EXPECT_LE(needed.bottom, size.cy) << c.control << " is too low for its text";
    // 8.25 pt is 11 pixels at 96 dpi; a face that falls back to some other size shows here.
    // (At other densities MS Sans Serif's bitmap strikes give the nearest size they have.)
    if (GetDpiForWindow(hwnd) == 96) {
      EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 11) << c.control;
    }
  }
}

TEST_F(Windows, TabVisitsOnlyTheVisibleButtons) {
  std::vector<std::string> visited{Focused()};
  for (int step = 0; step < 3; ++step) {
    Key(VK_TAB);
    visited.push_back(Focused());
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"Pull", "About", "Exit", "Pull"}));

  // A hidden button hands the focus on to the next one shown at that moment: Pull goes
  // before New Game appears, and New Game before Pull comes back.
  PlayToGameOver();
  EXPECT_EQ(Focused(), "About");
  Click(Main("cmdNewGame"));  // which takes the focus, as a click does
  EXPECT_EQ(Focused(), "About");
  PlayToGameOver();
  visited = {Focused()};
  for (int step = 0; step < 3; ++step) {
    Key(VK_TAB);
    visited.push_back(Focused());
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"About", "Exit", "New Game", "About"}));
}

TEST_F(Windows, KeysPressOnlyTheFocusedButton) {
  Script({{1, 2, 3, 4}, {1, 2, 3, 4}});
  Key(VK_ESCAPE);  // the main window has no cancel button
  EXPECT_EQ(Text(Main("lblYourTokens")), "You have 50 tokens remaining");
  EXPECT_EQ(main_->about(), nullptr);
  EXPECT_TRUE(main_->IsLoaded());

  Key(VK_RETURN);
  EXPECT_EQ(Text(Main("lblYourTokens")), "You have 45 tokens remaining");
  Key(VK_SPACE);
  EXPECT_EQ(Text(Main("lblYourTokens")), "You have 40 tokens remaining");
  EXPECT_EQ(random_.remaining(), 0u);

  Key(VK_TAB);  // About
  Key(VK_RETURN);
  ASSERT_NE(main_->about(), nullptr);
  EXPECT_EQ(ShownWindows(), (std::vector<std::string>{"About Zarnel Slots", "Zarnel Slots v2"}));
  EXPECT_EQ(Text(Main("lblYourTokens")), "You have 40 tokens remaining");
}

TEST_F(Windows, AWholeGame) {
  struct Pull {
    std::array<int, 4> symbols;
    const char* win;
    int balance;
  };
  // Four of a kind, three of a kind in each place of the odd one out, then losses down to 0.
  std::vector<Pull> pulls{{{2, 2, 2, 2}, "You won 20 tokens!", 65},
                          {{4, 1, 1, 1}, "You won 10 tokens!", 70},
                          {{3, 4, 3, 3}, "You won 10 tokens!", 75},
                          {{2, 2, 1, 2}, "You won 10 tokens!", 80},
                          {{4, 4, 4, 3}, "You won 10 tokens!", 85}};
  for (int balance = 80; balance >= 0; balance -= 5) pulls.push_back({{1, 2, 1, 2}, "", balance});
  for (const Pull& pull : pulls) {
    Script({pull.symbols});
    Click(Main("cmdPull"));
    EXPECT_EQ(Text(Main("lblThisTurn")), pull.win);
    ASSERT_EQ(Text(Main("lblYourTokens")),
              "You have " + std::to_string(pull.balance) + " tokens remaining");
    EXPECT_EQ(IsWindowVisible(Main("cmdPull")) != 0, pull.balance != 0);
    EXPECT_EQ(IsWindowVisible(Main("cmdNewGame")) != 0, pull.balance == 0);
  }
  // The last pull's pictures stay while only New Game is offered.
  EXPECT_EQ(main_->control("imgFirst").Picture(), main_->control("Image1").Picture());
  EXPECT_EQ(main_->control("imgFourth").Picture(), main_->control("Image2").Picture());

  Click(Main("cmdNewGame"));
  EXPECT_EQ(Text(Main("lblThisTurn")), "");
  EXPECT_EQ(Text(Main("lblYourTokens")), "You have 50 tokens remaining");
  EXPECT_TRUE(IsWindowVisible(Main("cmdPull")));
  EXPECT_FALSE(IsWindowVisible(Main("cmdNewGame")));
  for (const char* box : kReelBoxes) {
    EXPECT_EQ(main_->control(box).Picture(), nullptr) << box;
  }
  EXPECT_EQ(random_.seeds(), 2);
}

TEST_F(Windows, ReelBoxesShowTheHoldersPictureObjects) {
  Script({{2, 2, 2, 2}, {1, 3, 4, 3}});
  Click(Main("cmdPull"));
  const toolkit::PictureRef two = main_->control("Image2").Picture();
  ASSERT_NE(two, nullptr);
  for (const char* box : kReelBoxes) {
    EXPECT_EQ(main_->control(box).Picture(), two) << box;
    UpdateWindow(Main(box));
    EXPECT_GT(ColoursShown(Main(box)), 50u) << box << " does not show its picture";
  }
  Click(Main("cmdPull"));
  const char* holders[] = {"Image1", "Image3", "Image4", "Image3"};
  for (std::size_t reel = 0; reel < kReelBoxes.size(); ++reel) {
    EXPECT_EQ(main_->control(kReelBoxes[reel]).Picture(), main_->control(holders[reel]).Picture());
  }
  // Decoded once, when the window was built; pulls only pass references around.
  EXPECT_EQ(toolkit_.PicturesDecoded(), 4);
  EXPECT_EQ(main_->control("Image2").Picture(), two);
}

TEST_F(Windows, AboutWindowLifecycle) {
  Click(Main("cmdAbout"));
  ASSERT_NE(main_->about(), nullptr);
  HWND about = Window(About());
  EXPECT_EQ(ShownWindows(), (std::vector<std::string>{"About Zarnel Slots", "Zarnel Slots v2"}));
  EXPECT_EQ(Text(Control(About(), "lblTitle")), "Zarnel Slots");
  EXPECT_EQ(Text(Control(About(), "lblVersion")), "Version 1.0.0");
  EXPECT_EQ(Text(Control(About(), "lblDescription")),
            "Idea from Plumtwist, quickly done as an example.");
  EXPECT_EQ(GetFocus(), Control(About(), "cmdOK"));
  EXPECT_FALSE(GetWindowLongW(about, GWL_STYLE) &
               (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
  EXPECT_EQ(GetWindow(about, GW_OWNER), nullptr);
  POINT origin{0, 0};
  ClientToScreen(about, &origin);
  EXPECT_EQ(origin.x, Px(about, 2340));
  EXPECT_EQ(origin.y, Px(about, 1935));
  const SIZE client = ClientSize(about);
  EXPECT_EQ(client.cx, Px(about, 4335));
  EXPECT_EQ(client.cy, Px(about, 2865));

  // Shown again, not loaded again: a mark left on the open window survives the second click.
  SetWindowTextW(Control(About(), "lblVersion"), L"mark");
  Click(Main("cmdAbout"));
  EXPECT_EQ(Window(About()), about);
  EXPECT_EQ(ShownWindows().size(), 2u);
  EXPECT_EQ(Text(Control(About(), "lblVersion")), "mark");

  // The main window plays on beside it.
  Script({{1, 2, 3, 4}});
  Click(Main("cmdPull"));
  EXPECT_EQ(Text(Main("lblYourTokens")), "You have 45 tokens remaining");

  Click(Control(About(), "cmdOK"));
  EXPECT_FALSE(About().IsLoaded());
  EXPECT_EQ(ShownWindows(), std::vector<std::string>{"Zarnel Slots v2"});
  EXPECT_TRUE(Pump()) << "the program ended with the About window";

  Click(Main("cmdAbout"));
  ASSERT_TRUE(About().IsLoaded());
  EXPECT_EQ(Text(Window(About())), "About Zarnel Slots");
  EXPECT_EQ(Text(Control(About(), "lblVersion")), "Version 1.0.0");
  EXPECT_EQ(Text(Control(About(), "lblTitle")), "Zarnel Slots");
}

TEST_F(Windows, EveryWayOfClosingAboutActsLikeOk) {
  struct Way {
    const char* name;
    void (*act)(Windows&);
  };
  const Way ways[] = {
      {"Enter", [](Windows& t) { t.Key(VK_RETURN); }},
      {"Esc", [](Windows& t) { t.Key(VK_ESCAPE); }},
      {"Space", [](Windows& t) { t.Key(VK_SPACE); }},
      {"close box",
       [](Windows& t) {
         PostMessageW(t.Window(t.About()), WM_SYSCOMMAND, SC_CLOSE, 0);
         t.Pump();
       }},
  };
  for (const Way& way : ways) {
    Click(Main("cmdAbout"));
    ASSERT_TRUE(About().IsLoaded()) << way.name;
    ASSERT_EQ(GetFocus(), Control(About(), "cmdOK")) << way.name;
    way.act(*this);
    EXPECT_FALSE(About().IsLoaded()) << way.name;
    EXPECT_EQ(ShownWindows(), std::vector<std::string>{"Zarnel Slots v2"}) << way.name;
    // The main window takes the focus back, on the button that last had it.
    EXPECT_EQ(GetFocus(), Main("cmdAbout")) << way.name;
  }
  EXPECT_TRUE(Pump());
}

TEST_F(Windows, ExitEndsTheProgramWithBothWindows) {
  Click(Main("cmdAbout"));
  PostMessageW(Main("cmdExit"), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  PostMessageW(Main("cmdExit"), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(toolkit_.Run(), 0);
  EXPECT_EQ(ShownWindows(), std::vector<std::string>{});
  EXPECT_FALSE(IsWindow(Window(*main_)));
}

TEST_F(Windows, TheProgramEndsWithItsLastWindow) {
  Click(Main("cmdAbout"));
  HWND about = Window(About());
  PostMessageW(Window(*main_), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(Pump()) << "closing the main window ended the program while About was open";
  EXPECT_FALSE(main_->IsLoaded());
  EXPECT_EQ(ShownWindows(), std::vector<std::string>{"About Zarnel Slots"});
  PostMessageW(about, WM_CLOSE, 0, 0);
  EXPECT_EQ(toolkit_.Run(), 0);
  EXPECT_EQ(ShownWindows(), std::vector<std::string>{});
}

TEST_F(Windows, ClosingTheOnlyWindowEndsTheProgram) {
  PostMessageW(Window(*main_), WM_CLOSE, 0, 0);
  EXPECT_EQ(toolkit_.Run(), 0);
  EXPECT_FALSE(main_->IsLoaded());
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
  explicit Child(const std::wstring& commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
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

TEST(Program, AnErrorNoHandlerTakesIsReportedAndEndsIt) {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  Child child(L"\"" + std::wstring(self) + L"\" --overflowing-pull");
  HWND report = child.WaitForWindow(L"#32770", L"Zarnel Slots");
  ASSERT_NE(report, nullptr) << "no report of the error";
  EXPECT_NE(ChildWithText(report, L"Static", "Overflow"), nullptr);
  // Nothing of the program can be used while the report is up.
  HWND main = child.WaitForWindow(L"ZarnelSlotsForm", L"Zarnel Slots v2");
  ASSERT_NE(main, nullptr);
  EXPECT_FALSE(IsWindowEnabled(main));
  PostMessageW(report, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(child.ExitCode(), 1u);
}

// The child of the test above: a pull whose win does not fit in the balance.
int OverflowingPull() {
  toolkit::win32::Win32Toolkit toolkit(GetModuleHandleW(nullptr));
  game::testing::ScriptedRandomSource random({ValueFor(3), ValueFor(3), ValueFor(3), ValueFor(3)});
  ui::frmSlots main(toolkit, random, ui::BuiltProgramIdentity());
  main.Load();
  main.Show();
  main.state().intTokens = 32767;
  PostMessageW(NativeHandle(main.control("cmdPull")), BM_CLICK, 0, 0);
  return toolkit.Run();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--overflowing-pull") return OverflowingPull();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
