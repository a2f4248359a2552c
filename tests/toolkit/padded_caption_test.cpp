// Two-column captions: where the columns are split and where the second one ends.
#include "toolkit/rules/padded_caption.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PaddedCaptionTest, SplitsAtTheLongestRunOfSpaces) {
  struct Case {
    std::string caption;
    bool padded;
    const char* lead;
    const char* tail;
  };
  const Case cases[] = {
      {"Four of a Kind:" + std::string(42, ' ') + "20 Tokens", true,
       "Four of a Kind:", "20 Tokens"},
      {"Three of a Kind:" + std::string(40, ' ') + "10 Tokens", true,
       "Three of a Kind:", "10 Tokens"},
      {"a  b" + std::string(5, ' ') + "c", true, "a  b", "c"},
      {"You have 50 tokens remaining", false, "", ""},  // single spaces only
      {"", false, "", ""},
      {"   leading run", false, "", ""},
      {"trailing run   ", false, "", ""},
      {"two\nlines    here", false, "", ""},
  };
  for (const Case& c : cases) {
    const auto split = toolkit::SplitPaddedCaption(c.caption);
    ASSERT_EQ(split.has_value(), c.padded) << '"' << c.caption << '"';
    if (!split) continue;
    EXPECT_EQ(split->lead, c.lead);
    EXPECT_EQ(split->tail, c.tail);
  }
}

TEST(PaddedCaptionTest, TailEndsAtTheNaturalEndOrTheRightEdge) {
  EXPECT_EQ(toolkit::PaddedTailEnd(240.0, 249), 240);
  EXPECT_EQ(toolkit::PaddedTailEnd(248.6, 249), 249);
  EXPECT_EQ(toolkit::PaddedTailEnd(249.0, 249), 249);
  EXPECT_EQ(toolkit::PaddedTailEnd(311.0, 249), 249);  // too wide: at the edge, not wrapped
}

}  // namespace
