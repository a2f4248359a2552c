// Which button takes the focus: first display, Tab, and a button hidden under the focus.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "toolkit/rules/focus_order.h"
#include "toolkit/toolkit.h"

namespace {

using toolkit::ControlDef;
using toolkit::ControlKind;

// The main window's buttons, out of tab order in the definition, with a label and a frame that
// have tab indexes and a button without one: only the four buttons take the focus. Pull and
// New Game share one place; About lies in the same rectangle inside a frame, which is another
// place.
toolkit::FormDef Window() {
  toolkit::FormDef form;
  const toolkit::TwipsRect big{120, 1440, 3975, 375};
  form.controls = {
      {.name = "fraBox", .kind = ControlKind::Frame, .tabIndex = 3},
      {.name = "cmdPull", .kind = ControlKind::PushButton, .rect = big, .tabIndex = 0},
      {.name = "cmdNewGame", .kind = ControlKind::PushButton, .rect = big, .tabIndex = 6},
      {.name = "lblTokens", .kind = ControlKind::Label, .rect = big, .tabIndex = 4},
      {.name = "cmdAbout",
       .kind = ControlKind::PushButton,
       .container = "fraBox",
       .rect = big,
       .tabIndex = 1},
      {.name = "cmdExit", .kind = ControlKind::PushButton, .tabIndex = 2},
      {.name = "cmdNoTab", .kind = ControlKind::PushButton, .rect = big},
  };
  return form;
}

const toolkit::FormDef kWindow = Window();
const toolkit::FocusOrder kOrder{kWindow};

std::size_t Index(const std::string& name) {
  for (std::size_t i = 0; i < kWindow.controls.size(); ++i) {
    if (kWindow.controls[i].name == name) return i;
  }
  throw std::logic_error("no control " + name);
}

toolkit::FocusOrder::Shown ShownOnly(std::set<std::string> names) {
  return [names = std::move(names)](std::size_t control) {
    return names.contains(kWindow.controls[control].name);
  };
}

std::string NameOf(std::optional<std::size_t> control) {
  return control ? kWindow.controls[*control].name : "(none)";
}

const std::set<std::string> kPlaying{"cmdPull", "cmdAbout", "cmdExit", "cmdNoTab"};
const std::set<std::string> kGameOver{"cmdNewGame", "cmdAbout", "cmdExit", "cmdNoTab"};

TEST(FocusOrderTest, OnlyButtonsWithATabIndexByTabIndex) {
  std::vector<std::string> names;
  for (const std::size_t control : kOrder.controls()) names.push_back(NameOf(control));
  EXPECT_EQ(names, (std::vector<std::string>{"cmdPull", "cmdAbout", "cmdExit", "cmdNewGame"}));
  EXPECT_FALSE(kOrder.Contains(Index("cmdNoTab")));
  EXPECT_FALSE(kOrder.Contains(Index("fraBox")));
}

struct StepCase {
  const char* name;
  std::set<std::string> shown;
  const char* from;  // null: from nowhere
  bool backwards;
  const char* next;
};

const StepCase kSteps[] = {
    {"FirstWhilePlaying", kPlaying, nullptr, false, "cmdPull"},
    {"FirstAfterTheGame", kGameOver, nullptr, false, "cmdAbout"},
    {"LastBackwards", kGameOver, nullptr, true, "cmdNewGame"},
    {"TabPullToAbout", kPlaying, "cmdPull", false, "cmdAbout"},
    {"TabSkipsHiddenNewGame", kPlaying, "cmdExit", false, "cmdPull"},
    {"TabSkipsHiddenPull", kGameOver, "cmdNewGame", false, "cmdAbout"},
    {"ShiftTabSkipsHiddenNewGame", kPlaying, "cmdPull", true, "cmdExit"},
    {"ShiftTabAroundTheEnd", kGameOver, "cmdAbout", true, "cmdNewGame"},
    {"FromOutsideTheOrder", kPlaying, "lblTokens", false, "cmdPull"},
    {"NoOtherShown", {"cmdExit"}, "cmdExit", false, "(none)"},
    {"NothingShown", {}, nullptr, false, "(none)"},
};

class FocusStepTest : public testing::TestWithParam<StepCase> {};

TEST_P(FocusStepTest, GoesToTheNextShownButton) {
  const StepCase& c = GetParam();
  const std::optional<std::size_t> from =
      c.from ? std::optional<std::size_t>(Index(c.from)) : std::nullopt;
  EXPECT_EQ(NameOf(kOrder.Next(from, ShownOnly(c.shown), c.backwards)), c.next);
}

INSTANTIATE_TEST_SUITE_P(Cases, FocusStepTest, testing::ValuesIn(kSteps),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(FocusOrderTest, FirstIsTheFirstShownButton) {
  EXPECT_EQ(NameOf(kOrder.First(ShownOnly(kPlaying))), "cmdPull");
  EXPECT_EQ(NameOf(kOrder.First(ShownOnly(kGameOver))), "cmdAbout");
}

struct HidingCase {
  const char* name;
  const char* hidden;
  std::set<std::string> shownAfter;  // when the handler that hid it has returned
  const char* focus;
};

const HidingCase kHidings[] = {
    // The big buttons swap: the one shown in the same place takes the focus, so that Space
    // alone plays one game after another.
    {"GameOverGoesToNewGame", "cmdPull", kGameOver, "cmdNewGame"},
    {"NewGameGoesToPull", "cmdNewGame", kPlaying, "cmdPull"},
    // Nothing shown in its place: the next shown button in the order.
    {"PullAloneGoesToAbout", "cmdPull", {"cmdAbout", "cmdExit"}, "cmdAbout"},
    {"NewGameAloneGoesAround", "cmdNewGame", {"cmdAbout", "cmdExit"}, "cmdAbout"},
    {"ExitGoesAroundToPull", "cmdExit", {"cmdPull", "cmdAbout"}, "cmdPull"},
    // About shares the rectangle but not the container: not the same place.
    {"SameRectangleInAFrameIsElsewhere", "cmdAbout", {"cmdExit", "cmdPull"}, "cmdExit"},
    {"NoButtonLeft", "cmdExit", {}, "(none)"},
};

class FocusHidingTest : public testing::TestWithParam<HidingCase> {};

TEST_P(FocusHidingTest, HandsTheFocusOn) {
  const HidingCase& c = GetParam();
  EXPECT_EQ(NameOf(kOrder.AfterHiding(Index(c.hidden), ShownOnly(c.shownAfter))), c.focus);
}

INSTANTIATE_TEST_SUITE_P(Cases, FocusHidingTest, testing::ValuesIn(kHidings),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
