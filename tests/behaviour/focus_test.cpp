// Keyboard focus and keys on the main window: Tab passes over hidden buttons, the focus never
// stays on a hidden one, Space and Enter press the focused button, Esc presses none.
#include <string>
#include <vector>

#include "tests/behaviour/main_window_fixture.h"

namespace behaviour {
namespace {

class FocusTest : public MainWindowTest {
 protected:
  std::vector<std::string> TabCycle(int presses) {
    std::vector<std::string> seen{driver_.Focused(window_)};
    for (int i = 0; i < presses; ++i) {
      driver_.Press(window_, Key::Tab);
      seen.push_back(driver_.Focused(window_));
    }
    return seen;
  }

  void FocusOn(const std::string& button) {
    for (int i = 0; i < 8 && driver_.Focused(window_) != button; ++i) {
      driver_.Press(window_, Key::Tab);
    }
    ASSERT_EQ(driver_.Focused(window_), button);
  }

  // Spends the last tokens with a losing pull pressed by the keyboard on the focused Pull.
  void EndTheGame() {
    StateOf(window_).intTokens = 5;
    Draw({1, 2, 3, 4});
    ASSERT_EQ(driver_.Focused(window_), "cmdPull");
    driver_.Press(window_, Key::Enter);
    ASSERT_TRUE(NewGameOffered());
  }
};

TEST_F(FocusTest, TabCyclesTheVisibleButtonsWhilePlaying) {
  EXPECT_EQ(TabCycle(3), (std::vector<std::string>{"cmdPull", "cmdAbout", "cmdExit", "cmdPull"}));
  std::vector<std::string> back{driver_.Focused(window_)};
  for (int i = 0; i < 3; ++i) {
    driver_.Press(window_, Key::ShiftTab);
    back.push_back(driver_.Focused(window_));
  }
  EXPECT_EQ(back, (std::vector<std::string>{"cmdPull", "cmdExit", "cmdAbout", "cmdPull"}));
}

TEST_F(FocusTest, TheBigButtonsHandTheFocusToEachOtherAndTabSkipsTheHiddenOne) {
  EndTheGame();
  // Pull hid under the focus and New Game came up in its place: it has the focus now.
  EXPECT_EQ(driver_.Focused(window_), "cmdNewGame");
  EXPECT_EQ(TabCycle(3),
            (std::vector<std::string>{"cmdNewGame", "cmdAbout", "cmdExit", "cmdNewGame"}));

  // New Game hides under the focus as the new game starts, and Pull takes it back.
  driver_.Press(window_, Key::Space);
  ASSERT_TRUE(PullOffered());
  EXPECT_EQ(driver_.Focused(window_), "cmdPull");
  EXPECT_EQ(TabCycle(3), (std::vector<std::string>{"cmdPull", "cmdAbout", "cmdExit", "cmdPull"}));
}

// Space alone plays a whole game and starts the next: the focus never has to be moved.
TEST_F(FocusTest, SpaceAlonePlaysAGameAndTheNext) {
  random_.Append({ValueFor(1), ValueFor(2), ValueFor(3), ValueFor(4)});
  random_.SetRepeating(true);
  for (int balance = 45; balance >= 0; balance -= 5) {
    driver_.Press(window_, Key::Space);
    ASSERT_EQ(Balance(), "You have " + std::to_string(balance) + " tokens remaining");
  }
  ASSERT_TRUE(NewGameOffered());
  driver_.Press(window_, Key::Space);
  EXPECT_TRUE(PullOffered());
  EXPECT_EQ(Balance(), "You have 50 tokens remaining");
  driver_.Press(window_, Key::Space);
  EXPECT_EQ(Balance(), "You have 45 tokens remaining");
  EXPECT_EQ(random_.seeds(), 2);
}

struct PressCase {
  Key key;
  const char* name;
  friend void PrintTo(const PressCase& press, std::ostream* out) { *out << press.name; }
};

class FocusedButtonKeyTest : public FocusTest, public testing::WithParamInterface<PressCase> {};

TEST_P(FocusedButtonKeyTest, PressesTheFocusedButton) {
  Draw({1, 2, 3, 4});
  driver_.Press(window_, GetParam().key);
  EXPECT_EQ(StateOf(window_).intTokens, 45);
  EXPECT_EQ(Balance(), "You have 45 tokens remaining");

  // On another button the same key presses that one: About opens the About window.
  driver_.Press(window_, Key::Tab);
  ASSERT_EQ(driver_.Focused(window_), "cmdAbout");
  driver_.Press(window_, GetParam().key);
  ASSERT_NE(window_.about(), nullptr);
  EXPECT_TRUE(driver_.WindowShown(*window_.about()));
  EXPECT_EQ(StateOf(window_).intTokens, 45);
}

INSTANTIATE_TEST_SUITE_P(Keys, FocusedButtonKeyTest,
                         testing::Values(PressCase{Key::Space, "Space"},
                                         PressCase{Key::Enter, "Enter"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(FocusTest, EscPressesNoButton) {
  Draw({1, 2, 3, 4});
  for (const char* button : {"cmdPull", "cmdAbout", "cmdExit"}) {
    SCOPED_TRACE(button);
    FocusOn(button);
    driver_.Press(window_, Key::Escape);
    EXPECT_EQ(random_.remaining(), 4u) << "Pull was pressed";
    EXPECT_EQ(window_.about(), nullptr) << "About was pressed";
    EXPECT_FALSE(driver_.ProgramEnded()) << "Exit was pressed";
    EXPECT_TRUE(driver_.WindowShown(window_));
  }
}

}  // namespace
}  // namespace behaviour
