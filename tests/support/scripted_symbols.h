#pragma once

#include <initializer_list>
#include <stdexcept>
#include <vector>

#include "game/reels.h"

namespace game::testing {

// A random value that draws the given symbol, for scripting whole pulls.
inline float ValueFor(Symbol symbol) {
  switch (symbol) {
    case 1:
      return 0.0f;
    case 2:
      return 0.25f;
    case 3:
      return 0.75f;
    case 4:
      return 0.9f;
    default:
      throw std::invalid_argument("no such symbol");
  }
}

inline std::vector<float> ValuesFor(std::initializer_list<Symbol> symbols) {
  std::vector<float> values;
  for (Symbol symbol : symbols) values.push_back(ValueFor(symbol));
  return values;
}

}  // namespace game::testing
