#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "game/random_source.h"

namespace game {

// A reel symbol, 1 to 4. Reels are numbered 1 to 4 from left to right.
using Symbol = std::int16_t;

inline constexpr std::int16_t kFourOfAKindPayout = 20;
inline constexpr std::int16_t kThreeOfAKindPayout = 10;

// Raised when a draw's arithmetic signals invalid, divide-by-zero or overflow.
class FloatingPointError : public std::runtime_error {
 public:
  explicit FloatingPointError(const std::string& what) : std::runtime_error(what) {}
};

// Takes exactly one value from the source; 1 and 4 come up half as often as 2 and 3.
Symbol DrawSymbol(RandomSource& random);

// 20 for four of a kind, 10 for exactly three of a kind, else 0.
std::int16_t PayoutFor(Symbol first, Symbol second, Symbol third, Symbol fourth);

}  // namespace game
