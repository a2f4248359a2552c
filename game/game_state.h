#pragma once

#include <cstdint>

namespace game {

// The game's variables, held by the main window; all 0 until the window's first game.
struct GameState {
  std::int16_t intFirst = 0;
  std::int16_t intSecond = 0;
  std::int16_t intThird = 0;
  std::int16_t intFourth = 0;
  std::int16_t intTokens = 0;
  std::int16_t intThisTurn = 0;
};

}  // namespace game
