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

TEST(PaddedCaptionTest, ALineEndingAtTheEdgeIsWholeAnyOtherEndsAtTheRightEdge) {
  const std::string four = "Four of a Kind:" + std::string(42, ' ') + "20 Tokens";
  struct Case {
    double natural;
    int label;
    bool runs;
  };
  const Case cases[] = {
      {249.0, 249, false},  // ends at the edge: drawn whole, as laid out
      {248.6, 249, false},
      {249.4, 249, false},
      {347.0, 374, true},  // short (144 dpi): the amount at the edge, where the layout has it
      {248.4, 249, true},
      {249.6, 249, true},  // too wide: at the edge, neither wrapped nor squeezed
      {311.0, 249, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.natural);
    const auto runs = toolkit::PaddedCaptionRuns(four, c.natural, c.label);
    ASSERT_EQ(runs.has_value(), c.runs);
    if (!runs) continue;
    EXPECT_EQ(runs->lead, "Four of a Kind:");
    EXPECT_EQ(runs->tail, "20 Tokens");
    EXPECT_EQ(runs->tailEnd, c.label);
  }
  // A caption without two columns is drawn whole, however wide.
  EXPECT_FALSE(toolkit::PaddedCaptionRuns("You have 50 tokens remaining", 311.0, 249));
}

}  // namespace
