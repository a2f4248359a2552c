/*
 * Adds and subtracts 16-bit game numbers in int, where the exact result always fits, then narrows
 * back, throwing OverflowError instead of wrapping.
 */
#include "game/checked_int16.h"

#include <limits>

namespace game {
namespace {

std::int16_t Narrow(int wide, const char* operation, std::int16_t a, std::int16_t b) {
  // For example, 32767 + 1 gives 32768 here, above the limit, so it throws "Overflow: 32767 + 1
  // does not fit in a 16-bit integer".
  if (wide < std::numeric_limits<std::int16_t>::min() ||
      wide > std::numeric_limits<std::int16_t>::max()) {
    throw OverflowError("Overflow: " + std::to_string(a) + " " + operation + " " +
                        std::to_string(b) + " does not fit in a 16-bit integer");
  }
  return static_cast<std::int16_t>(wide);
}

}  // namespace

std::int16_t CheckedAdd(std::int16_t a, std::int16_t b) {
  return Narrow(int{a} + b, "+", a, b);
}

std::int16_t CheckedSubtract(std::int16_t a, std::int16_t b) {
  return Narrow(int{a} - b, "-", a, b);
}

}  // namespace game
