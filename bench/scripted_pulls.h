#pragma once

#include "game/random_source.h"
#include "tests/support/scripted_random_source.h"
#include "tests/support/scripted_symbols.h"

namespace bench {

// A repeating script of eight pulls whose stakes and wins cancel out (-40 + 10 + 20 + 10), so
// the balance wanders between 35 and 50 and a game never ends however long a benchmark runs.
// It mixes losses, both kinds of three of a kind and four of a kind, so every branch of a pull
// and every kind of repaint is in the measurement.
inline game::testing::ScriptedRandomSource EndlessPulls() {
  game::testing::ScriptedRandomSource random(game::testing::ValuesFor({
      1, 2, 3, 4,  // nothing
      4, 2, 2, 2,  // three of a kind, odd symbol on reel 1: +10
      2, 3, 2, 3,  // nothing
      1, 1, 4, 4,  // nothing
      3, 3, 2, 1,  // nothing
      3, 3, 3, 3,  // four of a kind: +20
      2, 1, 4, 3,  // nothing
      1, 1, 1, 3,  // three of a kind, odd symbol on reel 4: +10
  }));
  random.SetRepeating(true);
  return random;
}

}  // namespace bench
