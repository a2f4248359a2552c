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
const std::set<std::string> kNeitherBig{"cmdAbout", "cmdExit"};

// What the backend tells the rule, with the buttons shown at that moment, and the answer:
// where the focus goes ("(none)": it is left where it is).
struct Step {
  enum Kind { Start, Hid, Returned } kind;
  const char* hidden;  // for Hid: the focused button that hid
  std::set<std::string> shown;
  const char* focus;
};

struct Case {
  const char* name;
  std::vector<Step> steps;
};

const Case kCases[] = {
    {"OutsideAHandlerTheNextButtonAtOnce",
     {{Step::Hid, "cmdPull", kNeitherBig, "cmdAbout"},
      {Step::Returned, nullptr, kGameOver, "(none)"}}},
    {"PullGivesWayToNewGameInItsPlace",
     {{Step::Start, nullptr, kPlaying, "(none)"},
      {Step::Hid, "cmdPull", kNeitherBig, "cmdAbout"},
      {Step::Returned, nullptr, kGameOver, "cmdNewGame"}}},
    {"NewGameGivesWayToPull",
     {{Step::Start, nullptr, kGameOver, "(none)"},
      {Step::Hid, "cmdNewGame", kNeitherBig, "cmdAbout"},
      {Step::Returned, nullptr, kPlaying, "cmdPull"}}},
    {"NothingInItsPlaceTheNextInTheOrder",
     {{Step::Start, nullptr, kPlaying, "(none)"},
      {Step::Hid, "cmdPull", kNeitherBig, "cmdAbout"},
      {Step::Returned, nullptr, {"cmdExit"}, "cmdExit"}}},
    {"SettledWhenTheOutermostHandlerReturns",
     {{Step::Start, nullptr, kPlaying, "(none)"},
      {Step::Start, nullptr, kPlaying, "(none)"},
      {Step::Hid, "cmdPull", kNeitherBig, "cmdAbout"},
      {Step::Returned, nullptr, kGameOver, "(none)"},
      {Step::Returned, nullptr, kGameOver, "cmdNewGame"}}},
    {"TheFirstButtonHiddenUnderTheFocusCounts",
     {{Step::Start, nullptr, kPlaying, "(none)"},
      {Step::Hid, "cmdPull", kNeitherBig, "cmdAbout"},
      {Step::Hid, "cmdAbout", {"cmdExit"}, "cmdExit"},
      {Step::Returned, nullptr, {"cmdNewGame", "cmdExit"}, "cmdNewGame"}}},
    {"AHandlerThatHidNothingLeavesTheFocus",
     {{Step::Start, nullptr, kPlaying, "(none)"}, {Step::Returned, nullptr, kPlaying, "(none)"}}},
    {"SettledOnceOnly",
     {{Step::Start, nullptr, kPlaying, "(none)"},
      {Step::Hid, "cmdPull", kNeitherBig, "cmdAbout"},
      {Step::Returned, nullptr, kGameOver, "cmdNewGame"},
      {Step::Start, nullptr, kGameOver, "(none)"},
      {Step::Returned, nullptr, kGameOver, "(none)"}}},
    {"NoButtonLeft",
     {{Step::Start, nullptr, kPlaying, "(none)"},
      {Step::Hid, "cmdPull", {}, "(none)"},
      {Step::Returned, nullptr, {}, "(none)"}}},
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
    switch (step.kind) {
      case Step::Start:
        focus.HandlerStarts();
        break;
      case Step::Hid:
        answer = focus.FocusedHid(Index(step.hidden), shown);
        break;
      case Step::Returned:
        answer = focus.HandlerReturned(shown);
        break;
    }
    EXPECT_EQ(NameOf(answer), step.focus);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HandlerFocusTest, testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
