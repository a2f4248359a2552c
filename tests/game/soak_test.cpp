#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/turns.h"

namespace game {
namespace {

// A window that keeps only what the invariants need.
class TallyView final : public GameView {
 public:
  void SetThisTurnCaption(const std::string& text) override { thisTurn = text; }
  void SetYourTokensCaption(const std::string& text) override { yourTokens = text; }
  void SetPullVisible(bool visible) override { pullVisible = visible; }
  void SetNewGameVisible(bool visible) override { newGameVisible = visible; }
  void ShowSymbol(std::int16_t, std::int16_t) override {}
  void ClearReels() override {}

  std::string thisTurn, yourTokens;
  bool pullVisible = false, newGameVisible = false;
};

long PullsToSoak() {
  // ZARNEL_SOAK_PULLS lets a long run by hand go further than the normal suite.
  if (const char* pulls = std::getenv("ZARNEL_SOAK_PULLS")) return std::atol(pulls);
  return 10'000'000;
}

// Many games with the real clock-seeded source: the invariants hold after every pull, and the
// measured rates agree with the exact odds within four standard errors.
TEST(Soak, ClockSeededGamesKeepTheInvariantsAndTheOdds) {
  const long pulls = PullsToSoak();
  ClockRandomSource random;
  GameState state;
  TallyView view;
  NewGame(state, random, view);

  long fours = 0, threes = 0, games = 1;
  double change = 0, changeSquared = 0;
  for (long pull = 0; pull < pulls; ++pull) {
    if (!view.pullVisible) {
      NewGame(state, random, view);
      ++games;
    }
    const std::int16_t before = state.intTokens;
    Pull(state, random, view);
    const int delta = state.intTokens - before;
    ASSERT_TRUE(delta == -5 || delta == 5 || delta == 15) << delta;
    fours += delta == 15;
    threes += delta == 5;
    change += delta;
    changeSquared += static_cast<double>(delta) * delta;

    ASSERT_GE(state.intTokens, 0);
    ASSERT_EQ(state.intTokens % 5, 0);
    ASSERT_EQ(view.pullVisible, state.intTokens > 0);
    ASSERT_EQ(view.newGameVisible, state.intTokens == 0);
    ASSERT_EQ(view.yourTokens, BalanceText(state.intTokens));
    ASSERT_EQ(view.thisTurn, delta > 0 ? WinText(static_cast<std::int16_t>(delta + 5)) : "");
  }

  const double n = static_cast<double>(pulls);
  auto expectRate = [n](double measured, double p, const char* what) {
    const double standardError = std::sqrt(p * (1 - p) / n);
    EXPECT_NEAR(measured / n, p, 4 * standardError) << what;
  };
  expectRate(static_cast<double>(fours), 17.0 / 648, "four of a kind");
  expectRate(static_cast<double>(threes), 37.0 / 162, "three of a kind");
  const double mean = change / n;
  const double meanStandardError = std::sqrt((changeSquared / n - mean * mean) / n);
  EXPECT_NEAR(mean, -355.0 / 162, 4 * meanStandardError);
  EXPECT_GT(games, 1);
  RecordProperty("games", std::to_string(games));
}

}  // namespace
}  // namespace game
