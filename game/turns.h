#pragma once

#include <cstdint>
#include <string>

#include "game/game_state.h"
#include "game/game_view.h"
#include "game/random_source.h"

namespace game {

inline constexpr std::int16_t kStartingTokens = 50;
inline constexpr std::int16_t kStake = 5;

std::string BalanceText(std::int16_t tokens);
std::string WinText(std::int16_t payout);

// A fresh game: reseeds, 50 tokens, Pull offered, reels empty. Reel fields and the last win
// stay as they were.
void NewGame(GameState& state, RandomSource& random, GameView& view);

// One turn. Raises OverflowError or FloatingPointError part-way, leaving what was done so far.
void Pull(GameState& state, RandomSource& random, GameView& view);

}  // namespace game
