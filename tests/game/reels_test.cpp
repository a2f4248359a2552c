/*
 * Tests DrawSymbol, which turns one value from a random source into a reel symbol, and PayoutFor,
 * which scores four reels. ScriptedRandomSource feeds DrawSymbol chosen floats, so boundary,
 * faulting and overflowing inputs can be tried exactly. PayoutFor is checked against a table,
 * against a counting oracle over every combination, and against the exact weighted odds of one
 * pull.
 */
#include "game/reels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

#include "game/checked_int16.h"
#include "tests/support/scripted_random_source.h"

namespace game {
namespace {

using testing::ScriptedRandomSource;

// Below and Above give the neighbouring float towards 0 and towards 1, to probe just either side
// of a boundary.
float Below(float x) {
  return std::nextafter(x, 0.0f);
}
float Above(float x) {
  return std::nextafter(x, 1.0f);
}

// Draws one symbol from a source scripted with x alone.
Symbol Draw(float x) {
  ScriptedRandomSource source({x});
  return DrawSymbol(source);
}

TEST(DrawSymbol, BoundaryValuesGiveTheirSymbols) {
  // The largest float below 1/6 is 0.1666666567..., which single-precision arithmetic would
  // turn into exactly 1.5 and so into symbol 2.
  const float belowSixth = 0x1.555554p-3f;
  // belowFiveSixths plays the same part at 5/6. The asserts below prove both constants lie just
  // under their boundary and their next floats just over it.
  const float belowFiveSixths = 0x1.aaaaaap-1f;
  ASSERT_LT(double{belowSixth}, 1.0 / 6);
  ASSERT_GT(double{Above(belowSixth)}, 1.0 / 6);
  ASSERT_LT(double{belowFiveSixths}, 5.0 / 6);
  ASSERT_GT(double{Above(belowFiveSixths)}, 5.0 / 6);

  // The cases straddle 1/6, 1/2 and 5/6, which split [0, 1) in the weights 1:2:2:1 used by the
  // odds test, and they cover both ends of the range.
  const struct {
    float x;
    Symbol symbol;
  } cases[] = {
      {0.0f, 1},
      {std::numeric_limits<float>::denorm_min(), 1},
      {belowSixth, 1},
      {Above(belowSixth), 2},
      {0.5f, 2},  // y = 2.5 goes to the even integer
      {Above(0.5f), 3},
      {belowFiveSixths, 3},
      {Above(belowFiveSixths), 4},
      {Below(1.0f), 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hexfloat << c.x);
    EXPECT_EQ(Draw(c.x), c.symbol);
  }
}

TEST(DrawSymbol, TakesExactlyOneValue) {
  ScriptedRandomSource source({0.1f, 0.9f});
  EXPECT_EQ(DrawSymbol(source), 1);
  // remaining() of 1 shows that the 0.9 is left unread for the next draw.
  EXPECT_EQ(source.remaining(), 1u);
}

TEST(DrawSymbol, FaultingArithmeticRaisesAFloatingPointError) {
  // A signalling NaN faults as soon as it is widened to double.
  EXPECT_THROW(Draw(std::numeric_limits<float>::signaling_NaN()), FloatingPointError);
}

TEST(DrawSymbol, ValuesThatLeaveTheSixteenBitRangeRaiseInsteadOfWrapping) {
  // Only a broken source can yield these; the symbol must not wrap around silently.
  EXPECT_THROW(Draw(std::numeric_limits<float>::quiet_NaN()), OverflowError);
  EXPECT_THROW(Draw(std::numeric_limits<float>::infinity()), OverflowError);
  EXPECT_THROW(Draw(20000.0f), OverflowError);
}

TEST(PayoutFor, TheListedCombinations) {
  const struct {
    std::array<Symbol, 4> reels;
    std::int16_t payout;
  } cases[] = {
      {{1, 1, 1, 1}, 20},   {{4, 4, 4, 4}, 20}, {{2, 2, 2, 3}, 10}, {{3, 2, 2, 2}, 10},
      {{4, 1, 4, 4}, 10},   {{1, 1, 3, 1}, 10}, {{1, 1, 2, 2}, 0},  {{1, 2, 3, 4}, 0},
      {{2, 2, 1, 1}, 0},    {{0, 0, 0, 0}, 0},  {{5, 5, 5, 5}, 0},  {{0, 0, 0, 1}, 0},
      {{-1, -1, -1, 2}, 0},
  };
  // Symbols outside 1 to 4, such as 0, 5 or -1, never pay, even when four of them match.
  for (const auto& c : cases) {
    const auto [a, b, d, e] = c.reels;
    SCOPED_TRACE(::testing::Message() << a << b << d << e);
    EXPECT_EQ(PayoutFor(a, b, d, e), c.payout);
  }
}

// How many reels show the most frequent symbol: an oracle independent of the rule's tests.
int LargestGroup(const std::array<Symbol, 4>& reels) {
  int largest = 0;
  for (Symbol k = 1; k <= 4; ++k) {
    largest = std::max(largest, static_cast<int>(std::count(reels.begin(), reels.end(), k)));
  }
  return largest;
}

// Visits all 4^4 = 256 reel arrays, the last reel changing fastest.
template <typename Visit>
void ForAllCombinations(Visit visit) {
  for (Symbol a = 1; a <= 4; ++a)
    for (Symbol b = 1; b <= 4; ++b)
      for (Symbol c = 1; c <= 4; ++c)
        for (Symbol d = 1; d <= 4; ++d) visit(std::array<Symbol, 4>{a, b, c, d});
}

TEST(PayoutFor, AgreesWithACountingOracleOnAllCombinations) {
  int combinations = 0;
  ForAllCombinations([&](const std::array<Symbol, 4>& r) {
    ++combinations;
    const int group = LargestGroup(r);
    // Four alike pays 20 and three alike pays 10. Two pairs such as 1,1,2,2 have a largest group
    // of 2 and pay nothing.
    const std::int16_t expected = group == 4 ? 20 : group == 3 ? 10 : 0;
    EXPECT_EQ(PayoutFor(r[0], r[1], r[2], r[3]), expected) << r[0] << r[1] << r[2] << r[3];
  });
  EXPECT_EQ(combinations, 256);
}

// Exact fractions over the common denominator 6^4 = 1296, with the symbol weights 1, 2, 2, 1.
TEST(PayoutFor, ExactOddsOfOnePull) {
  constexpr std::array<std::int64_t, 5> kWeight{0, 1, 2, 2, 1};
  std::int64_t four = 0, three = 0, nothing = 0, meanChange = 0;
  ForAllCombinations([&](const std::array<Symbol, 4>& r) {
    // A reel's weight is its symbol's share in sixths, so the product counts the combination out
    // of 6^4 = 1296. For example, 2,2,2,3 weighs 2·2·2·2 = 16.
    const std::int64_t weight = kWeight[r[0]] * kWeight[r[1]] * kWeight[r[2]] * kWeight[r[3]];
    const std::int16_t payout = PayoutFor(r[0], r[1], r[2], r[3]);
    (payout == 20 ? four : payout == 10 ? three : nothing) += weight;
    // Every pull stakes 5, so four alike nets 15, three alike nets 5 and a loss nets -5.
    meanChange += weight * (payout - 5);
  });
  auto reduced = [](std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t g = std::gcd(numerator, denominator);
    return std::array<std::int64_t, 2>{numerator / g, denominator / g};
  };
  EXPECT_EQ(four + three + nothing, 1296);
  // Four alike weighs 1+16+16+1 = 34, which reduces to 17/648. Three alike gives 296 = 37/162, and
  // nothing gives 966 = 161/216.
  EXPECT_EQ(reduced(four, 1296), (std::array<std::int64_t, 2>{17, 648}));
  EXPECT_EQ(reduced(three, 1296), (std::array<std::int64_t, 2>{37, 162}));
  EXPECT_EQ(reduced(nothing, 1296), (std::array<std::int64_t, 2>{161, 216}));
  // The mean change is (34·15 + 296·5 - 966·5)/1296 = -2840/1296, a loss of 355/162 or about 2.19
  // tokens per pull.
  EXPECT_EQ(reduced(-meanChange, 1296), (std::array<std::int64_t, 2>{355, 162}));
}

}  // namespace
}  // namespace game
