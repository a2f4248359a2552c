// Where the focus goes when the focused button hides while handlers run.
#include "toolkit/rules/handler_focus.h"

#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/toolkit.h"

namespace {

using toolkit::ControlKind;

// Pull and New Game share one place; About and Exit follow Pull in the order.
toolkit::FormDef Window() {
  toolkit::FormDef form;
  const toolkit::TwipsRect big{120, 1440, 3975, 375};
  const toolkit::TwipsRect small{120, 2000, 1200, 375};
  form.controls = {
      {.name = "cmdPull", .kind = ControlKind::PushButton, .rect = big, .tabIndex = 0},
      {.name = "cmdAbout", .kind = ControlKind::PushButton, .rect = small, .tabIndex = 1},
      {.name = "cmdExit", .kind = ControlKind::PushButton, .tabIndex = 2},
      {.name = "cmdNewGame", .kind = ControlKind::PushButton, .rect = big, .tabIndex = 3},
  };
  return form;
}

const toolkit::FormDef kWindow = Window();

std::size_t Index(const std::string& name) {
  for (std::size_t i = 0; i < kWindow.controls.size(); ++i) {
    if (kWindow.controls[i].name == name) return i;
  }
  throw std::logic_error("no control " + name);
}

std::string NameOf(std::optional<std::size_t> control) {
  return control ? kWindow.controls[*control].name : "(none)";
}

const std::set<std::string> kPlaying{"cmdPull", "cmdAbout", "cmdExit"};
const std::set<std::string> kGameOver{"cmdNewGame", "cmdAbout", "cmdExit"};
// Inside a handler that swaps Pull for New Game: both are on the screen until it returns.
const std::set<std::string> kSwapping{"cmdPull", "cmdNewGame", "cmdAbout", "cmdExit"};

// What the backend tells the rule, with the buttons shown at that moment, and the answers:
// where the focus goes ("(none)": it is left where it is), and for a hiding button whether it
// is held; for a returning handler, which held button hides now.
struct Step {
  enum Kind { Start, Hides, Shows, Returned } kind;
  const char* control;  // Hides: the focused button that is to hide; Shows: the shown one
  std::set<std::string> shown;
  const char* focus;
  const char* hide = "(none)";  // Hides: "held" or "(none)"; Returned: the button that hides
};

struct Case {
  const char* name;
  std::vector<Step> steps;
};

const Case kCases[] = {
    {"OutsideAHandlerTheNextButtonAtOnce",
     {{Step::Hides, "cmdPull", kPlaying, "cmdAbout"},
      {Step::Returned, nullptr, kGameOver, "(none)"}}},
    {"PullGivesWayToNewGameInItsPlace",
     {{Step::Start, nullptr, kPlaying, "(none)"},
      {Step::Hides, "cmdPull", kPlaying, "(none)", "held"},
      {Step::Returned, nullptr, kSwapping, "cmdNewGame", "cmdPull"}}},
    {"NewGameGivesWayToPull",
     {{Step::Start, nullptr, kGameOver, "(none)"},
      {Step::Hides, "cmdNewGame", kGameOver, "(none)", "held"},
      {Step::Returned, nullptr, kSwapping, "cmdPull", "cmdNewGame"}}},
    {"NothingInItsPlaceTheNextInTheOrder",
     {{Step::Start, nullptr, kPlaying, "(none)"},
      {Step::Hides, "cmdPull", kPlaying, "(none)", "held"},
      {Step::Returned, nullptr, kPlaying, "cmdAbout", "cmdPull"}}},
    {"SettledWhenTheOutermostHandlerReturns",
     {{Step::Start, nullptr, kPlaying, "(none)"},
      {Step::Start, nullptr, kPlaying, "(none)"},
      {Step::Hides, "cmdPull", kPlaying, "(none)", "held"},
      {Step::Returned, nullptr, kSwapping, "(none)"},
      {Step::Returned, nullptr, kSwapping, "cmdNewGame", "cmdPull"}}},
    {"ShownAgainItIsNoLongerHeld",
     {{Step::Start, nullptr, kPlaying, "(none)"},
      {Step::Hides, "cmdPull", kPlaying, "(none)", "held"},
      {Step::Shows, "cmdPull", kPlaying, "(none)"},
      {Step::Returned, nullptr, kPlaying, "(none)"}}},
    {"ShowingAnotherButtonKeepsTheHold",
     {{Step::Start, nullptr, kPlaying, "(none)"},
      {Step::Hides, "cmdPull", kPlaying, "(none)", "held"},
      {Step::Shows, "cmdNewGame", kSwapping, "(none)"},
      {Step::Returned, nullptr, kSwapping, "cmdNewGame", "cmdPull"}}},
    {"AHandlerThatHidNothingLeavesTheFocus",
     {{Step::Start, nullptr, kPlaying, "(none)"}, {Step::Returned, nullptr, kPlaying, "(none)"}}},
    {"SettledOnceOnly",
     {{Step::Start, nullptr, kPlaying, "(none)"},
      {Step::Hides, "cmdPull", kPlaying, "(none)", "held"},
      {Step::Returned, nullptr, kSwapping, "cmdNewGame", "cmdPull"},
      {Step::Start, nullptr, kGameOver, "(none)"},
      {Step::Returned, nullptr, kGameOver, "(none)"}}},
    {"NoOtherButtonLeft",
     {{Step::Start, nullptr, {"cmdPull"}, "(none)"},
      {Step::Hides, "cmdPull", {"cmdPull"}, "(none)", "held"},
      {Step::Returned, nullptr, {"cmdPull"}, "(none)", "cmdPull"}}},
};

// Named in test listings by its name, not its bytes.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class HandlerFocusTest : public testing::TestWithParam<Case> {};

TEST_P(HandlerFocusTest, AnswersWhereTheFocusGoes) {
  toolkit::HandlerFocus focus{toolkit::FocusOrder(kWindow)};
  int at = 0;
  for (const Step& step : GetParam().steps) {
    SCOPED_TRACE("step " + std::to_string(at++));
    const toolkit::FocusOrder::Shown shown = [&step](std::size_t control) {
      return step.shown.contains(kWindow.controls[control].name);
    };
    std::optional<std::size_t> answer;
    std::string hide = "(none)";
    switch (step.kind) {
      case Step::Start:
        focus.HandlerStarts();
        break;
      case Step::Hides: {
        const auto hiding = focus.FocusedHides(Index(step.control), shown);
        answer = hiding.focus;
        if (hiding.held) hide = "held";
        break;
      }
      case Step::Shows:
        focus.Showing(Index(step.control));
        break;
      case Step::Returned: {
        const auto settled = focus.HandlerReturned(shown);
        answer = settled.focus;
        hide = NameOf(settled.hide);
        break;
      }
    }
    EXPECT_EQ(NameOf(answer), step.focus);
    EXPECT_EQ(hide, step.hide);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HandlerFocusTest, testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
