// A whole game through the window, by mouse and keyboard, with the reels scripted.
#include <array>
#include <string>

#include "tests/behaviour/main_window_fixture.h"

namespace behaviour {
namespace {

enum class Input { Click, Space, Enter };

struct Turn {
  Input input;
  std::array<int, 4> symbols;
  const char* win;  // the win line after the pull
  int balance;
};

class GameTest : public MainWindowTest {
 protected:
  void Play(const Turn& turn) {
    Draw({turn.symbols[0], turn.symbols[1], turn.symbols[2], turn.symbols[3]});
    switch (turn.input) {
      case Input::Click:
        driver_.Click(window_, "cmdPull");
        break;
      case Input::Space:
      case Input::Enter:
        ASSERT_EQ(driver_.Focused(window_), "cmdPull");
        driver_.Press(window_, turn.input == Input::Space ? Key::Space : Key::Enter);
        break;
    }
  }

  // Each reel box draws the very picture that the holder of its drawn symbol holds.
  void ExpectReelsShow(const std::array<int, 4>& symbols) {
    for (std::size_t reel = 0; reel < 4; ++reel) {
      const char* holder = kHolders[static_cast<std::size_t>(symbols[reel] - 1)];
      EXPECT_EQ(driver_.PictureShown(window_, kReelBoxes[reel]),
                driver_.PictureShown(window_, holder))
          << kReelBoxes[reel] << " does not show " << holder;
    }
  }

  void ExpectNewGame() {
    EXPECT_TRUE(PullOffered());
    EXPECT_EQ(driver_.Text(window_, "lblThisTurn"), "");
    EXPECT_EQ(Balance(), "You have 50 tokens remaining");
    for (const char* reel : kReelBoxes) EXPECT_EQ(driver_.PictureShown(window_, reel), 0u) << reel;
  }
};

TEST_F(GameTest, PlaysToGameOverAndStartsAgain) {
  const Turn opening[] = {
      {Input::Click, {2, 2, 2, 2}, "You won 20 tokens!", 65},
      {Input::Space, {3, 3, 1, 3}, "You won 10 tokens!", 70},
      {Input::Enter, {1, 2, 3, 4}, "", 65},
      {Input::Click, {4, 1, 1, 1}, "You won 10 tokens!", 70},
      {Input::Space, {4, 4, 4, 4}, "You won 20 tokens!", 85},
  };
  for (const Turn& turn : opening) {
    SCOPED_TRACE(turn.balance);
    Play(turn);
    EXPECT_EQ(driver_.Text(window_, "lblThisTurn"), turn.win);
    EXPECT_EQ(Balance(), "You have " + std::to_string(turn.balance) + " tokens remaining");
    EXPECT_EQ(StateOf(window_).intTokens, turn.balance);
    EXPECT_TRUE(PullOffered());
    ExpectReelsShow(turn.symbols);
  }

  // Losing pulls, alternating mouse and keyboard, spend the 85 tokens.
  const std::array<int, 4> losing{1, 3, 2, 4};
  for (int balance = 80; balance >= 0; balance -= 5) {
    SCOPED_TRACE(balance);
    Play({balance % 10 == 0 ? Input::Click : Input::Enter, losing, "", balance});
    EXPECT_EQ(driver_.Text(window_, "lblThisTurn"), "");
    EXPECT_EQ(Balance(), "You have " + std::to_string(balance) + " tokens remaining");
    EXPECT_EQ(PullOffered(), balance > 0);
  }

  // Game over: only New Game is offered, and the last pull's pictures stay.
  EXPECT_TRUE(NewGameOffered());
  EXPECT_EQ(StateOf(window_).intTokens, 0);
  ExpectReelsShow(losing);
  EXPECT_EQ(random_.remaining(), 0u);

  const int seeds = random_.seeds();
  driver_.Click(window_, "cmdNewGame");
  EXPECT_EQ(random_.seeds(), seeds + 1) << "a new game reseeds";
  ExpectNewGame();

  // The new game plays: the boxes fill again with the holders' unchanged pictures.
  Play({Input::Click, {2, 2, 2, 2}, "You won 20 tokens!", 65});
  EXPECT_EQ(Balance(), "You have 65 tokens remaining");
  ExpectReelsShow({2, 2, 2, 2});
}

}  // namespace
}  // namespace behaviour
