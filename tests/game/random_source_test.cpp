#include "game/random_source.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <thread>
#include <vector>

#include "game/reels.h"
#include "tests/support/scripted_random_source.h"

namespace game {
namespace {

using testing::ScriptedRandomSource;

// The engine's sequence is fixed by the standard and the float made from it by our code, so both
// builds draw these very values, and the million draws of the native build give the test its
// power: a point of share moved from one symbol to another scores some 600 against the 16.27
// allowed. MinGW's fetestexcept asks the processor about SSE (CPUID) on every call, which a
// virtual machine traps at up to a tenth of a millisecond a time, so the Windows build draws
// the first 5000 of them: still plenty for wrong weights (even 1:1:1:1 scores some 600).
#ifdef __MINGW32__
constexpr int kDraws = 5'000;
#else
constexpr int kDraws = 1'000'000;
#endif

TEST(ClockRandomSource, DrawsStayInRangeAndFollowTheSymbolWeights) {
  ClockRandomSource source(20261213u);
  std::array<int, 5> counts{};
  for (int i = 0; i < kDraws; ++i) {
    const float x = source.Next();
    ASSERT_GE(x, 0.0f);
    ASSERT_LT(x, 1.0f);
    ScriptedRandomSource one({x});
    ++counts[static_cast<std::size_t>(DrawSymbol(one))];
  }
  EXPECT_EQ(counts[0], 0);
  // Chi-square against 1:2:2:1 with 3 degrees of freedom; 16.27 is the 0.1 % critical value.
  const std::array<double, 5> expected{0, kDraws / 6.0, kDraws / 3.0, kDraws / 3.0, kDraws / 6.0};
  double chiSquare = 0;
  for (std::size_t symbol = 1; symbol <= 4; ++symbol) {
    const double difference = counts[symbol] - expected[symbol];
    chiSquare += difference * difference / expected[symbol];
  }
  EXPECT_LT(chiSquare, 16.27) << counts[1] << " " << counts[2] << " " << counts[3] << " "
                              << counts[4];
}

TEST(ClockRandomSource, ReseedingAtDifferentMomentsGivesDifferentSequences) {
  auto sequenceAfterSeeding = [] {
    ClockRandomSource source;
    source.SeedFromClock();
    std::vector<float> values;
    for (int i = 0; i < 8; ++i) values.push_back(source.Next());
    return values;
  };
  const auto first = sequenceAfterSeeding();
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  const auto second = sequenceAfterSeeding();
  EXPECT_NE(first, second);
}

TEST(ClockRandomSource, ReseedingRestartsTheSequence) {
  ClockRandomSource a(7u), b(7u);
  EXPECT_EQ(a.Next(), b.Next());
  a.SeedFromClock();
  std::vector<float> fromA, fromB;
  for (int i = 0; i < 4; ++i) {
    fromA.push_back(a.Next());
    fromB.push_back(b.Next());
  }
  EXPECT_NE(fromA, fromB);
}

TEST(ScriptedRandomSource, HandsOutItsValuesAndCountsReseeds) {
  ScriptedRandomSource source({0.5f, 0.25f});
  source.SeedFromClock();
  EXPECT_EQ(source.Next(), 0.5f);
  EXPECT_EQ(source.Next(), 0.25f);
  EXPECT_EQ(source.seeds(), 1);
  EXPECT_THROW(source.Next(), std::logic_error);
  source.SetRepeating(true);
  EXPECT_EQ(source.Next(), 0.5f);
}

}  // namespace
}  // namespace game
