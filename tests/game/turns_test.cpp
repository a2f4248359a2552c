/*
 * Tests NewGame and Pull on a GameState through a RecordingView and a ScriptedRandomSource, so
 * each pull draws symbols the test chooses. The Turns fixture starts a game and clears the log,
 * after which the log holds only a pull's own effects, in order. The cases cover the order of
 * effects, how wins and losses move the balance, and the end of a game at zero tokens. They also
 * cover the texts, and how an overflow or a faulting draw stops a pull part way.
 */
#include "game/turns.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/checked_int16.h"
#include "recording_view.h"
#include "tests/support/scripted_random_source.h"
#include "tests/support/scripted_symbols.h"

namespace game {
namespace {

using testing::RecordingView;
using testing::ScriptedRandomSource;
using testing::ValuesFor;
using Log = std::vector<std::string>;

class Turns : public ::testing::Test {
 protected:
  void StartGame() {
    NewGame(state, random, view);
    view.log.clear();
  }
  // Appends the values that ValuesFor gives for the symbols to the script, then pulls once. The
  // pull is expected to take them in reel order, as PullEffectsComeInOrder checks.
  void PullDrawing(std::initializer_list<Symbol> symbols) {
    for (float x : ValuesFor(symbols)) random.Append({x});
    Pull(state, random, view);
  }

  GameState state;
  ScriptedRandomSource random;
  RecordingView view;
};

TEST_F(Turns, AFreshStateIsAllZero) {
  const GameState fresh;
  EXPECT_EQ(fresh.intFirst, 0);
  EXPECT_EQ(fresh.intSecond, 0);
  EXPECT_EQ(fresh.intThird, 0);
  EXPECT_EQ(fresh.intFourth, 0);
  EXPECT_EQ(fresh.intTokens, 0);
  EXPECT_EQ(fresh.intThisTurn, 0);
}

// NewGame reseeds the source once and writes both texts, then the two buttons, and clears the
// reels last.
TEST_F(Turns, NewGameDoesItsStepsInOrder) {
  NewGame(state, random, view);
  EXPECT_EQ(random.seeds(), 1);
  EXPECT_EQ(state.intTokens, 50);
  EXPECT_EQ(view.log, (Log{"yourTokens=You have 50 tokens remaining", "thisTurn=", "hide NewGame",
                           "show Pull", "clear reels"}));
}

TEST_F(Turns, PullEffectsComeInOrder) {
  const std::string win10 = "thisTurn=You won 10 tokens!";
  const std::string win20 = "thisTurn=You won 20 tokens!";
  const struct {
    const char* name;
    std::array<Symbol, 4> symbols;
    Log middle;  // between the stake and the balance text
    const char* balance;
  } cases[] = {
      {"loss", {1, 2, 3, 4}, {}, "yourTokens=You have 45 tokens remaining"},
      {"odd on reel 1", {1, 3, 3, 3}, {win10}, "yourTokens=You have 55 tokens remaining"},
      {"odd on reel 2", {3, 1, 3, 3}, {win10}, "yourTokens=You have 55 tokens remaining"},
      {"odd on reel 3", {3, 3, 1, 3}, {win10}, "yourTokens=You have 55 tokens remaining"},
      {"odd on reel 4", {3, 3, 3, 1}, {win10}, "yourTokens=You have 55 tokens remaining"},
      {"four of a kind", {4, 4, 4, 4}, {win20}, "yourTokens=You have 65 tokens remaining"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartGame();
    PullDrawing({c.symbols[0], c.symbols[1], c.symbols[2], c.symbols[3]});
    // Every pull first empties the win line, then shows the four reels in order; any win text
    // comes before the balance, which is written last.
    Log expected{"thisTurn="};
    for (int reel = 1; reel <= 4; ++reel) {
      expected.push_back("reel" + std::to_string(reel) + "=" +
                         std::to_string(c.symbols[static_cast<std::size_t>(reel - 1)]));
    }
    expected.insert(expected.end(), c.middle.begin(), c.middle.end());
    expected.push_back(c.balance);
    EXPECT_EQ(view.log, expected);
    // The drawn symbols are also kept in the state's reel fields.
    EXPECT_EQ(state.intFirst, c.symbols[0]);
    EXPECT_EQ(state.intFourth, c.symbols[3]);
  }
}

TEST_F(Turns, WinsAndLossesMoveTheBalance) {
  StartGame();
  PullDrawing({1, 2, 3, 4});
  EXPECT_EQ(state.intTokens, 45);
  EXPECT_EQ(view.thisTurn, "");
  EXPECT_TRUE(view.pullVisible);

  StartGame();
  PullDrawing({2, 2, 2, 3});
  EXPECT_EQ(state.intTokens, 55);
  EXPECT_EQ(view.thisTurn, "You won 10 tokens!");
  EXPECT_EQ(state.intThisTurn, 10);

  // A losing pull after a win empties the win line but keeps the last win.
  PullDrawing({1, 1, 2, 2});
  EXPECT_EQ(state.intTokens, 50);
  EXPECT_EQ(view.thisTurn, "");
  EXPECT_EQ(state.intThisTurn, 10);

  PullDrawing({4, 4, 4, 4});
  EXPECT_EQ(state.intTokens, 65);
  EXPECT_EQ(view.thisTurn, "You won 20 tokens!");
  EXPECT_EQ(view.yourTokens, "You have 65 tokens remaining");
}

// From 50 tokens, ten losing pulls of 5 reach 0. Pull stays visible through the ninth pull and
// gives way to New Game on the tenth.
TEST_F(Turns, TenLossesEndTheGameAndNewGameStartsOver) {
  StartGame();
  for (int pull = 1; pull <= 10; ++pull) {
    PullDrawing({1, 2, 3, 4});
    EXPECT_EQ(view.pullVisible, pull < 10) << pull;
    EXPECT_EQ(view.newGameVisible, pull == 10) << pull;
    // The log is kept only for the tenth pull, where hiding Pull and showing New Game come before
    // the balance text.
    if (pull < 10) view.log.clear();
  }
  EXPECT_EQ(state.intTokens, 0);
  EXPECT_EQ(view.yourTokens, "You have 0 tokens remaining");
  EXPECT_EQ(view.thisTurn, "");
  EXPECT_TRUE(view.newGameVisible);
  EXPECT_EQ(view.log, (Log{"thisTurn=", "reel1=1", "reel2=2", "reel3=3", "reel4=4", "hide Pull",
                           "show NewGame", "yourTokens=You have 0 tokens remaining"}));
  EXPECT_EQ(view.reels, (std::array<std::int16_t, 4>{1, 2, 3, 4}));  // stay until New Game

  // Setting the last win by hand shows that NewGame leaves it as it was.
  state.intThisTurn = 20;
  NewGame(state, random, view);
  EXPECT_EQ(random.seeds(), 2);
  EXPECT_EQ(state.intTokens, 50);
  EXPECT_EQ(view.yourTokens, "You have 50 tokens remaining");
  EXPECT_EQ(view.thisTurn, "");
  EXPECT_TRUE(view.pullVisible);
  EXPECT_FALSE(view.newGameVisible);
  EXPECT_EQ(view.reels, (std::array<std::int16_t, 4>{}));
  // The reel fields and the last win keep their values until the next pull or win.
  EXPECT_EQ(state.intFirst, 1);
  EXPECT_EQ(state.intFourth, 4);
  EXPECT_EQ(state.intThisTurn, 20);
}

// Staking the last 5 tokens leaves 0, and a win of 10 or 20 then brings the balance to 10 or 20,
// so the game goes on instead of ending.
TEST_F(Turns, AWinningPullFromTheLastFiveTokensGoesOn) {
  const struct {
    std::array<Symbol, 4> symbols;
    std::int16_t balance;
  } cases[] = {{{2, 2, 2, 1}, 10}, {{3, 3, 3, 3}, 20}};
  for (const auto& c : cases) {
    StartGame();
    state.intTokens = 5;
    PullDrawing({c.symbols[0], c.symbols[1], c.symbols[2], c.symbols[3]});
    EXPECT_EQ(state.intTokens, c.balance);
    EXPECT_TRUE(view.pullVisible);
    EXPECT_FALSE(view.newGameVisible);
  }
}

TEST_F(Turns, NumbersAreWrittenWithoutGrouping) {
  EXPECT_EQ(BalanceText(1000), "You have 1000 tokens remaining");
  EXPECT_EQ(BalanceText(-5), "You have -5 tokens remaining");
  EXPECT_EQ(WinText(20), "You won 20 tokens!");
}

// At each limit the pull stops at the failing step: the balance keeps its value from before
// that step, the balance text is not written, and the win text is set only where it comes first.
TEST_F(Turns, OverflowStopsThePullAtTheFailingStep) {
  // The stake is subtracted before the win is added, so a failing add leaves the balance at before
  // minus 5. For example, 32763 - 5 = 32758, and 32758 + 10 = 32768 does not fit, while 32752 - 5
  // + 20 = 32767 just fits.
  const struct {
    const char* name;
    std::int16_t before;
    std::array<Symbol, 4> symbols;
    std::optional<std::int16_t> after;  // empty: overflow
    std::int16_t tokensAfterFailure;
    // Among the failing cases, only a three of a kind whose odd symbol is on reel 1 or 2 writes
    // its win text before the add fails; the others leave the line empty.
    const char* thisTurnAfterFailure;
  } cases[] = {
      {"stake at the limit", -32763, {1, 2, 3, 4}, -32768, 0, ""},
      {"stake past the limit", -32764, {1, 2, 3, 4}, {}, -32764, ""},
      {"+10 at the limit", 32762, {2, 2, 2, 1}, 32767, 0, ""},
      {"+10 past, odd on reel 4", 32763, {2, 2, 2, 1}, {}, 32758, ""},
      {"+10 past, odd on reel 3", 32763, {2, 2, 1, 2}, {}, 32758, ""},
      {"+10 past, odd on reel 2", 32763, {2, 1, 2, 2}, {}, 32758, "You won 10 tokens!"},
      {"+10 past, odd on reel 1", 32763, {1, 2, 2, 2}, {}, 32758, "You won 10 tokens!"},
      {"+20 at the limit", 32752, {4, 4, 4, 4}, 32767, 0, ""},
      {"+20 past the limit", 32753, {4, 4, 4, 4}, {}, 32748, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartGame();
    state.intTokens = c.before;
    // A marker that the balance text would overwrite, so the failing cases can show it was never
    // written.
    view.yourTokens = "(before)";
    if (c.after) {
      PullDrawing({c.symbols[0], c.symbols[1], c.symbols[2], c.symbols[3]});
      EXPECT_EQ(state.intTokens, *c.after);
      EXPECT_EQ(view.yourTokens, BalanceText(*c.after));
    } else {
      EXPECT_THROW(PullDrawing({c.symbols[0], c.symbols[1], c.symbols[2], c.symbols[3]}),
                   OverflowError);
      EXPECT_EQ(state.intTokens, c.tokensAfterFailure);
      EXPECT_EQ(view.yourTokens, "(before)");
      EXPECT_EQ(view.thisTurn, c.thisTurnAfterFailure);
    }
  }
}

TEST_F(Turns, AFaultingDrawStopsThePullBeforeAnythingIsShown) {
  StartGame();
  // The first value draws symbol 1 and the second faults. The empty log and the unchanged 50 show
  // that the drawing comes before the stake and before any effect on the view.
  random.Append({0.0f, std::numeric_limits<float>::signaling_NaN()});
  EXPECT_THROW(Pull(state, random, view), FloatingPointError);
  EXPECT_EQ(state.intTokens, 50);
  EXPECT_TRUE(view.log.empty());
}

}  // namespace
}  // namespace game
