#pragma once

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

#include "game/random_source.h"

namespace game::testing {

// Hands out exactly the values it was given, in order, for tests and benchmarks. Counts
// reseeds so that callers can see when a new game began. Running dry is a test fault.
class ScriptedRandomSource final : public RandomSource {
 public:
  ScriptedRandomSource() = default;
  explicit ScriptedRandomSource(std::vector<float> values) : values_(std::move(values)) {}

  void Append(std::initializer_list<float> values) { values_.insert(values_.end(), values); }
  // Starts over at the first value whenever the script runs out, instead of failing.
  void SetRepeating(bool repeating) { repeating_ = repeating; }

  void SeedFromClock() override { ++seeds_; }
  float Next() override {
    if (position_ == values_.size()) {
      if (!repeating_ || values_.empty()) throw std::logic_error("scripted random source ran dry");
      position_ = 0;
    }
    return values_[position_++];
  }

  int seeds() const { return seeds_; }
  std::size_t remaining() const { return values_.size() - position_; }

 private:
  std::vector<float> values_;
  std::size_t position_ = 0;
  int seeds_ = 0;
  bool repeating_ = false;
};

}  // namespace game::testing
