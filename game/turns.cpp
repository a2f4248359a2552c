/*
 * Turns reel draws into game state and window updates. NewGame resets the tokens and buttons. Pull
 * draws four symbols, takes the stake, shows the reels, credits any payout, and swaps Pull for New
 * Game when the balance reaches zero. The checked arithmetic can raise part-way, so the order of
 * the calls decides what the window already shows.
 */
#include "game/turns.h"

#include "game/checked_int16.h"
#include "game/reels.h"

namespace game {

std::string BalanceText(std::int16_t tokens) {
  return "You have " + std::to_string(tokens) + " tokens remaining";
}

std::string WinText(std::int16_t payout) {
  return "You won " + std::to_string(payout) + " tokens!";
}

void NewGame(GameState& state, RandomSource& random, GameView& view) {
  random.SeedFromClock();
  state.intTokens = kStartingTokens;
  view.SetYourTokensCaption(BalanceText(state.intTokens));
  view.SetThisTurnCaption("");
  view.SetNewGameVisible(false);
  view.SetPullVisible(true);
  view.ClearReels();
}

namespace {

// For three of a kind with the odd symbol on reel 1 or 2 the win text comes before the
// addition; for every other win it comes after. It only shows when the addition overflows.
bool WinTextBeforeCredit(const GameState& s, std::int16_t payout) {
  // Only three of a kind can put the text first: reels 1, 2, 2, 2 make oddOnFirst true.
  if (payout != kThreeOfAKindPayout) return false;
  const bool oddOnFirst = s.intSecond == s.intThird && s.intThird == s.intFourth;
  const bool oddOnSecond = s.intFirst == s.intThird && s.intThird == s.intFourth;
  return oddOnFirst || oddOnSecond;
}

}  // namespace

void Pull(GameState& state, RandomSource& random, GameView& view) {
  state.intFirst = DrawSymbol(random);
  state.intSecond = DrawSymbol(random);
  state.intThird = DrawSymbol(random);
  state.intFourth = DrawSymbol(random);
  view.SetThisTurnCaption("");
  // The stake comes off only after all four draws, so a failed draw leaves the tokens untouched.
  state.intTokens = CheckedSubtract(state.intTokens, kStake);
  view.ShowSymbol(1, state.intFirst);
  view.ShowSymbol(2, state.intSecond);
  view.ShowSymbol(3, state.intThird);
  view.ShowSymbol(4, state.intFourth);

  const std::int16_t payout =
      PayoutFor(state.intFirst, state.intSecond, state.intThird, state.intFourth);
  if (payout != 0) {
    // Set only on a win, so a losing pull leaves the last win here.
    state.intThisTurn = payout;
    if (WinTextBeforeCredit(state, payout)) {
      view.SetThisTurnCaption(WinText(state.intThisTurn));
      state.intTokens = CheckedAdd(state.intTokens, payout);
    } else {
      state.intTokens = CheckedAdd(state.intTokens, payout);
      view.SetThisTurnCaption(WinText(state.intThisTurn));
    }
  }

  // Only exactly zero ends the game: 5 tokens and a losing pull give 0, and New Game replaces
  // Pull.
  if (state.intTokens == 0) {
    view.SetPullVisible(false);
    view.SetNewGameVisible(true);
  }
  view.SetYourTokensCaption(BalanceText(state.intTokens));
}

}  // namespace game
