#include "game/reels.h"

#include <cfenv>
#include <cmath>

#include "game/checked_int16.h"

namespace game {
namespace {

constexpr int kTestedFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// Rounds to the nearest integer, a half going to the even one, whatever the current FPU
// rounding mode is.
double RoundHalfToEven(double y) {
  const double below = std::floor(y);
  const double fraction = y - below;
  if (fraction > 0.5) return below + 1;
  if (fraction < 0.5) return below;
  return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

}  // namespace

Symbol DrawSymbol(RandomSource& random) {
  // volatile keeps the compiler from moving the arithmetic to the other side of the status
  // tests; the float-to-double widening belongs inside them too (a signalling NaN faults there).
  volatile float x = random.Next();
  // The flags are sticky and clearing them is costly, so only clear what is actually set.
  if (std::fetestexcept(kTestedFaults) != 0) std::feclearexcept(kTestedFaults);
  volatile double widened = x;
  volatile double y = widened * 3.0 + 1.0;
  const int faults = std::fetestexcept(kTestedFaults);
  if (faults != 0) {
    throw FloatingPointError("Floating-point error while drawing a reel symbol");
  }
  const double rounded = RoundHalfToEven(y);
  // Unreachable for 0 <= x < 1; a broken source must not turn into a wrapped symbol.
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) {
    throw OverflowError("Overflow: a drawn reel value does not fit in a 16-bit integer");
  }
  return static_cast<Symbol>(rounded);
}

std::int16_t PayoutFor(Symbol first, Symbol second, Symbol third, Symbol fourth) {
  for (Symbol k = 1; k <= 4; ++k) {
    if (first == k && second == k && third == k && fourth == k) return kFourOfAKindPayout;
  }
  for (Symbol k = 1; k <= 4; ++k) {
    if (first == k && second == k && third == k && fourth != k) return kThreeOfAKindPayout;
    if (first == k && second == k && fourth == k && third != k) return kThreeOfAKindPayout;
    if (first == k && third == k && fourth == k && second != k) return kThreeOfAKindPayout;
    if (second == k && third == k && fourth == k && first != k) return kThreeOfAKindPayout;
  }
  return 0;
}

}  // namespace game
