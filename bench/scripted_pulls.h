#pragma once

#include <vector>

#include "game/random_source.h"

namespace bench {

// A repeating script of eight pulls whose stakes and wins cancel out (-40 + 10 + 20 + 10), so
// the balance wanders between 35 and 50 and a game never ends however long a benchmark runs.
// It mixes losses, both kinds of three of a kind and four of a kind, so every branch of a pull
// and every kind of repaint is in the measurement.
inline game::ScriptedRandomSource EndlessPulls() {
  // DrawSymbol rounds 3x + 1: these values draw symbols 1, 2, 3 and 4.
  constexpr float k1 = 0.0f, k2 = 0.25f, k3 = 0.75f, k4 = 0.9f;
  game::ScriptedRandomSource random(std::vector<float>{
      k1, k2, k3, k4,  // nothing
      k4, k2, k2, k2,  // three of a kind, odd symbol on reel 1: +10
      k2, k3, k2, k3,  // nothing
      k1, k1, k4, k4,  // nothing
      k3, k3, k2, k1,  // nothing
      k3, k3, k3, k3,  // four of a kind: +20
      k2, k1, k4, k3,  // nothing
      k1, k1, k1, k3,  // three of a kind, odd symbol on reel 4: +10
  });
  random.SetRepeating(true);
  return random;
}

}  // namespace bench
