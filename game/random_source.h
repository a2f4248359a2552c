#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <utility>
#include <vector>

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

// Hands out exactly the values it was given, in order, for tests and benchmarks. Counts
// reseeds so that callers can see when a new game began. Running dry is a test fault.
class ScriptedRandomSource final : public RandomSource {
 public:
  ScriptedRandomSource() = default;
  explicit ScriptedRandomSource(std::vector<float> values) : values_(std::move(values)) {}

  void Append(std::initializer_list<float> values);
  // Starts over at the first value whenever the script runs out, instead of failing.
  void SetRepeating(bool repeating) { repeating_ = repeating; }

  void SeedFromClock() override { ++seeds_; }
  float Next() override;

  int seeds() const { return seeds_; }
  std::size_t remaining() const { return values_.size() - position_; }

 private:
  std::vector<float> values_;
  std::size_t position_ = 0;
  int seeds_ = 0;
  bool repeating_ = false;
};

}  // namespace game
