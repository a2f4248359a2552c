// What a screen reader on Windows reads from the two windows: the system's accessibility
// interface (oleacc), asked from outside the toolkit, as a screen reader asks it.

#include <gtest/gtest.h>
#include <oleacc.h>
#include <wrl/client.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/scripted_random_source.h"
#include "tests/support/scripted_symbols.h"
#include "tests/win32/toolkit_peer.h"
#include "toolkit/win32/win32_toolkit.h"
#include "ui/frmSlots.h"
#include "ui/program_identity.h"

namespace {

using Microsoft::WRL::ComPtr;
using toolkit::win32::testing::NativeHandle;
using toolkit::win32::testing::PumpMessages;

std::string WindowText(HWND hwnd) {
  wchar_t text[512] = {};
  GetWindowTextW(hwnd, text, 512);
  return toolkit::win32::Narrow(text);
}

VARIANT Self() {
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  return self;
}

// An accessible object as a screen reader sees it: role and name.
struct Seen {
  long role = 0;
  std::string name;
  friend bool operator==(const Seen&, const Seen&) = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& seen) {
  return out << "{role " << seen.role << ", \"" << seen.name << "\"}";
}

Seen Read(IAccessible* object) {
  Seen seen;
  VARIANT role;
  VariantInit(&role);
  if (SUCCEEDED(object->get_accRole(Self(), &role)) && role.vt == VT_I4) seen.role = role.lVal;
  BSTR name = nullptr;
  if (object->get_accName(Self(), &name) == S_OK && name) {
    seen.name = toolkit::win32::Narrow(std::wstring(name, SysStringLen(name)));
  }
  SysFreeString(name);
  return seen;
}

Seen ReadWindow(HWND hwnd, LONG objectId) {
  ComPtr<IAccessible> object;
  if (FAILED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(objectId), IID_IAccessible,
                                        reinterpret_cast<void**>(object.GetAddressOf())))) {
    ADD_FAILURE() << "no accessible object for the window";
    return {};
  }
  return Read(object.Get());
}

// The children of a window's client object, in the order the object gives them, with the
// windows behind them.
std::vector<std::pair<Seen, HWND>> Children(HWND hwnd) {
  ComPtr<IAccessible> client;
  if (FAILED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(client.GetAddressOf())))) {
    ADD_FAILURE() << "no client object";
    return {};
  }
  long count = 0;
  client->get_accChildCount(&count);
  std::vector<VARIANT> children(static_cast<std::size_t>(count));
  long obtained = 0;
  if (FAILED(AccessibleChildren(client.Get(), 0, count, children.data(), &obtained))) {
    ADD_FAILURE() << "AccessibleChildren failed";
    return {};
  }
  std::vector<std::pair<Seen, HWND>> seen;
  for (long i = 0; i < obtained; ++i) {
    VARIANT& child = children[static_cast<std::size_t>(i)];
    if (child.vt == VT_DISPATCH && child.pdispVal) {
      ComPtr<IAccessible> object;
      child.pdispVal->QueryInterface(IID_IAccessible,
                                     reinterpret_cast<void**>(object.GetAddressOf()));
      HWND behind = nullptr;
      if (object) {
        WindowFromAccessibleObject(object.Get(), &behind);
        seen.emplace_back(Read(object.Get()), behind);
      }
    }
    VariantClear(&child);
  }
  return seen;
}

std::vector<std::string> Named(const std::vector<std::pair<Seen, HWND>>& children, long role) {
  std::vector<std::string> names;
  for (const auto& [seen, hwnd] : children) {
    if (seen.role == role) names.push_back(seen.name);
  }
  return names;
}

// What EVENT_OBJECT_LIVEREGIONCHANGED carried, read as a screen reader reads it: the name of
// the object that raised it. A hook's callback takes no context, hence the one list.
std::vector<std::string>* liveRegionChanges = nullptr;

void CALLBACK OnLiveRegionChanged(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD,
                                  DWORD) {
  ComPtr<IAccessible> source;
  VARIANT id;
  VariantInit(&id);
  if (liveRegionChanges &&
      SUCCEEDED(AccessibleObjectFromEvent(hwnd, static_cast<DWORD>(object),
                                          static_cast<DWORD>(child), source.GetAddressOf(), &id))) {
    BSTR name = nullptr;
    if (source->get_accName(id, &name) == S_OK && name) {
      liveRegionChanges->push_back(toolkit::win32::Narrow(std::wstring(name, SysStringLen(name))));
    }
    SysFreeString(name);
  }
}

// The windows that EVENT_OBJECT_FOCUS named, by their text: what a screen reader speaks as
// the focus moves.
std::vector<std::string>* focusChanges = nullptr;

void CALLBACK OnFocus(HWINEVENTHOOK, DWORD, HWND hwnd, LONG, LONG, DWORD, DWORD) {
  if (focusChanges && hwnd) focusChanges->push_back(WindowText(hwnd));
}

const std::vector<std::string> kEmptyReels{"Reel 1, empty", "Reel 2, empty", "Reel 3, empty",
                                           "Reel 4, empty"};

class ScreenReader : public ::testing::Test {
 public:
  void SetUp() override {
    main_ = std::make_unique<ui::frmSlots>(toolkit_, random_, ui::BuiltProgramIdentity());
    main_->Load();
    main_->Show();
    PumpMessages();
    liveRegionChanges = &announced_;
    hook_ = SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                            OnLiveRegionChanged, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook_, nullptr);
    focusChanges = &focused_;
    focusHook_ = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, OnFocus,
                                 GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(focusHook_, nullptr);
  }
  void TearDown() override {
    UnhookWinEvent(hook_);
    UnhookWinEvent(focusHook_);
    liveRegionChanges = nullptr;
    focusChanges = nullptr;
  }

  HWND Main() { return NativeHandle(main_->window()); }
  HWND Main(const char* name) { return NativeHandle(main_->control(name)); }

  // Presses a button the way its accessible object's default action does on Windows (Wine's
  // objects have no default action), and lets the window handle it.
  void Press(HWND button) {
    ASSERT_TRUE(IsWindowVisible(button));
    SendMessageW(button, BM_CLICK, 0, 0);
    PumpMessages();
  }

  void Script(const std::vector<std::array<int, 4>>& pulls) {
    for (const auto& pull : pulls) {
      for (int symbol : pull) {
        random_.Append({game::testing::ValueFor(static_cast<game::Symbol>(symbol))});
      }
    }
  }

  toolkit::win32::Win32Toolkit toolkit_{GetModuleHandleW(nullptr)};
  game::testing::ScriptedRandomSource random_;
  std::unique_ptr<ui::frmSlots> main_;
  std::vector<std::string> announced_;
  std::vector<std::string> focused_;
  HWINEVENTHOOK hook_ = nullptr;
  HWINEVENTHOOK focusHook_ = nullptr;
};

TEST_F(ScreenReader, WindowsAreAFrameAndADialogWithTheirTitles) {
  // The frame is the system's window object around this client area.
  EXPECT_EQ(ReadWindow(Main(), OBJID_CLIENT), (Seen{ROLE_SYSTEM_CLIENT, "Zarnel Slots v2"}));
  Press(Main("cmdAbout"));
  ASSERT_NE(main_->about(), nullptr);
  HWND about = NativeHandle(main_->about()->window());
  EXPECT_EQ(ReadWindow(about, OBJID_CLIENT), (Seen{ROLE_SYSTEM_DIALOG, "About Zarnel Slots"}));
  const std::vector<std::pair<Seen, HWND>> children = Children(about);
  const HWND ok = NativeHandle(main_->about()->control("cmdOK"));
  EXPECT_TRUE(std::any_of(children.begin(), children.end(), [&](const auto& child) {
    return child.second == ok && child.first.name == "OK";
  }));
}

TEST_F(ScreenReader, ReelsAreNamedPicturesAndTheHoldersAreNotThere) {
  std::vector<std::pair<Seen, HWND>> children = Children(Main());
  EXPECT_EQ(Named(children, ROLE_SYSTEM_GRAPHIC), kEmptyReels);
  for (const char* holder : {"Image1", "Image2", "Image3", "Image4"}) {
    for (const auto& [seen, hwnd] : children) EXPECT_NE(hwnd, Main(holder)) << holder;
  }
  // The system's own controls keep the system's objects, named by their captions (their roles
  // are the system's too, which Wine gives as plain client areas).
  for (const char* control : {"cmdPull", "cmdNewGame", "cmdAbout", "cmdExit", "lblYourTokens",
                              "fraPayouts", "lblFour", "lblThree"}) {
    const auto found = std::find_if(children.begin(), children.end(), [&](const auto& child) {
      return child.second == Main(control);
    });
    ASSERT_NE(found, children.end()) << control;
    EXPECT_EQ(found->first.name, WindowText(Main(control))) << control;
  }

  Script({{2, 3, 1, 4}});
  Press(Main("cmdPull"));
  EXPECT_EQ(Named(Children(Main()), ROLE_SYSTEM_GRAPHIC),
            (std::vector<std::string>{"Reel 1, bell", "Reel 2, lemon", "Reel 3, cherries",
                                      "Reel 4, seven"}));
  // Each reel box answers for itself too, as a screen reader that asks the box finds it.
  EXPECT_EQ(ReadWindow(Main("imgThird"), OBJID_CLIENT),
            (Seen{ROLE_SYSTEM_GRAPHIC, "Reel 3, cherries"}));
}

TEST_F(ScreenReader, EveryPullIsAnnouncedAsALiveRegionAndTheFocusStays) {
  Script({{2, 2, 2, 2}, {1, 2, 3, 4}});
  Press(Main("cmdPull"));
  Press(Main("cmdPull"));
  EXPECT_EQ(announced_, (std::vector<std::string>{"You won 20 tokens! You have 65 tokens remaining",
                                                  "You have 60 tokens remaining"}));
  EXPECT_EQ(GetFocus(), Main("cmdPull"));
}

TEST_F(ScreenReader, GameOverIsAnnouncedAndNewGameEmptiesTheReels) {
  Script({{1, 2, 3, 4}});
  random_.SetRepeating(true);
  SetFocus(Main("cmdPull"));
  PumpMessages();
  for (int pull = 0; pull < 9; ++pull) Press(Main("cmdPull"));
  focused_.clear();
  Press(Main("cmdPull"));
  ASSERT_EQ(announced_.size(), 10u);
  EXPECT_EQ(announced_.back(),
            "You have 0 tokens remaining. Game over. Press New Game to play again");
  // The focus goes from the hidden Pull straight to New Game in its place, and back.
  EXPECT_EQ(focused_, std::vector<std::string>{"New Game"});
  focused_.clear();
  Press(Main("cmdNewGame"));
  EXPECT_EQ(focused_, std::vector<std::string>{"Pull"});
  // The new game's balance is announced too.
  EXPECT_EQ(announced_.back(), "You have 50 tokens remaining");
  EXPECT_EQ(Named(Children(Main()), ROLE_SYSTEM_GRAPHIC), kEmptyReels);
  EXPECT_TRUE(IsWindowVisible(Main("cmdPull")));
}

}  // namespace
