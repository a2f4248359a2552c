#include "game/random_source.h"

#include <chrono>

namespace game {

void ClockRandomSource::SeedFromClock() {
  // Nanosecond ticks differ between games started even in quick succession; folding the high
  // half in keeps the seconds in play as well. A plain 32-bit seed costs a fraction of what a
  // seed_seq does, and a new game reseeds every time.
  const auto ticks = static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
  engine_.seed(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
}

float ClockRandomSource::Next() {
  // The top 24 bits fill a float's mantissa exactly, so the result is uniform and never 1.
  static_assert(std::mt19937::max() == 0xFFFFFFFFu);
  return static_cast<float>(engine_() >> 8) * 0x1p-24f;
}

}  // namespace game
