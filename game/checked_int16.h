#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace game {

// Raised when a 16-bit result leaves -32768..32767; the game never wraps around.
class OverflowError : public std::overflow_error {
 public:
  explicit OverflowError(const std::string& what) : std::overflow_error(what) {}
};

// Every change of a 16-bit game number goes through these.
std::int16_t CheckedAdd(std::int16_t a, std::int16_t b);
std::int16_t CheckedSubtract(std::int16_t a, std::int16_t b);

}  // namespace game
