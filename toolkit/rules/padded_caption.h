#pragma once

// A one-line caption laid out in two columns by a run of spaces ("Four of a Kind:", spaces,
// "20 Tokens"). The run was counted for one face's widths; in any other face, or at another
// density where the glyphs round differently, the run can make the line too wide, each line on
// its own. Both backends draw a line that fits whole, as it was laid out; one that would not
// fit as the text before the run at the label's left and the text after it ending at the
// label's right edge: lines that end together in the face the layout was made for still end
// together, and no line wraps or is squeezed.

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
// tail ending `tailEnd` pixels from it. Empty where the caption is drawn whole: a line that fits,
// or a caption without two columns.
struct PaddedRuns {
  std::string_view lead;
  std::string_view tail;
  int tailEnd = 0;
};
std::optional<PaddedRuns> PaddedCaptionRuns(std::string_view caption, double naturalWidth,
                                            int labelWidth);

}  // namespace toolkit
