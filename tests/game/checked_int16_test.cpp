/*
 * Checks CheckedAdd and CheckedSubtract on 16-bit operands. Each case pairs two operands and an
 * operation with either the exact result or an expected OverflowError. A second test pins the
 * exact wording of the overflow message.
 */
#include "game/checked_int16.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace game {
namespace {

struct Case {
  std::int16_t a;
  std::int16_t b;
  bool add;
  std::optional<std::int16_t> expected;  // empty: overflow
};

TEST(CheckedInt16, ResultsInsideTheRangeAreExactAndOutsideRaise) {
  // The cases sit on each side of both limits: -32763 - 5 = -32768 fits, while -32764 - 5 = -32769
  // raises. 32767 - (-32768) = 65535 raises too.
  const Case cases[] = {
      {50, 5, false, 45},         {5, 5, false, 0},           {0, 5, false, -5},
      {-32763, 5, false, -32768}, {-32764, 5, false, {}},     {32757, 10, true, 32767},
      {32758, 10, true, {}},      {32747, 20, true, 32767},   {32748, 20, true, {}},
      {-32768, -1, true, {}},     {32767, -32768, false, {}}, {1000, 0, true, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << (c.add ? " + " : " - ") << c.b);
    auto compute = [&] { return c.add ? CheckedAdd(c.a, c.b) : CheckedSubtract(c.a, c.b); };
    if (c.expected) {
      EXPECT_EQ(compute(), *c.expected);
    } else {
      EXPECT_THROW(compute(), OverflowError);
    }
  }
}

TEST(CheckedInt16, OverflowMessageNamesTheOperation) {
  try {
    CheckedAdd(32767, 1);
    FAIL() << "no overflow";
  } catch (const OverflowError& error) {
    EXPECT_STREQ(error.what(), "Overflow: 32767 + 1 does not fit in a 16-bit integer");
  }
}

}  // namespace
}  // namespace game
