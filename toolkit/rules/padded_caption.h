#pragma once

// A one-line caption laid out in two columns by a run of spaces ("Four of a Kind:", spaces,
// "20 Tokens"). The run was counted so that the whole line fills its label in the face and at
// the size the layout was made for; in any other face, or at another density where the glyphs
// and the font's size round differently, the run makes the line too wide or too short, each
// line on its own (under Wine at 144 dpi 27 pixels short). Both backends draw a line that ends
// at the label's right edge whole, as it was laid out; any other as the text before the run at
// the label's left and the text after it ending at the label's right edge: the amounts end
// together where the layout has them at every density, and no line wraps or is squeezed.

#include <optional>
#include <string_view>

namespace toolkit {

struct PaddedCaption {
  std::string_view lead;  // before the run of spaces
  std::string_view tail;  // after it
};

// The two columns of a caption with a run of at least two spaces between two texts (the
// longest run, where there are several); empty for any other caption.
std::optional<PaddedCaption> SplitPaddedCaption(std::string_view caption);

// The two runs that a label `labelWidth` pixels wide draws for `caption`, whose whole line
// measures `naturalWidth` pixels in the label's font: the lead from the label's left edge, the
// tail ending `tailEnd` pixels from it. Empty where the caption is drawn whole: a line that ends
// at the label's edge as it is, or a caption without two columns.
struct PaddedRuns {
  std::string_view lead;
  std::string_view tail;
  int tailEnd = 0;
};
std::optional<PaddedRuns> PaddedCaptionRuns(std::string_view caption, double naturalWidth,
                                            int labelWidth);

}  // namespace toolkit
