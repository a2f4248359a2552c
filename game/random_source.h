#pragma once

#include <cstdint>
#include <random>

namespace game {

// Where the reels get their luck from: uniform single-precision x with 0 <= x < 1.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void SeedFromClock() = 0;
  virtual float Next() = 0;
};

// The real source: Mersenne Twister, reseeded from the system clock at every new game.
class ClockRandomSource final : public RandomSource {
 public:
  ClockRandomSource() = default;
  explicit ClockRandomSource(std::uint32_t seed) : engine_(seed) {}

  void SeedFromClock() override;
  float Next() override;

 private:
  std::mt19937 engine_;
};

}  // namespace game
