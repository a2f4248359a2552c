#include "toolkit/rules/padded_caption.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

std::optional<PaddedCaption> SplitPaddedCaption(std::string_view caption) {
  if (caption.find('\n') != std::string_view::npos) return std::nullopt;
  std::size_t bestStart = 0;
  std::size_t bestLength = 0;
  for (std::size_t at = caption.find("  "); at != std::string_view::npos;) {
    const std::size_t end = std::min(caption.find_first_not_of(' ', at), caption.size());
    if (end - at > bestLength) {
      bestStart = at;
      bestLength = end - at;
    }
    at = caption.find("  ", end);
  }
  if (bestLength < 2 || bestStart == 0 || bestStart + bestLength == caption.size()) {
    return std::nullopt;
  }
  return PaddedCaption{caption.substr(0, bestStart), caption.substr(bestStart + bestLength)};
}

std::optional<PaddedRuns> PaddedCaptionRuns(std::string_view caption, double naturalWidth,
                                            int labelWidth) {
  // A whole line that ends at the edge is drawn as the toolkit lays it out: its measured width and
  // where its own drawing ends can differ by a pixel or two, which two runs would show.
  if (std::lround(naturalWidth) == labelWidth) return std::nullopt;
  const std::optional<PaddedCaption> columns = SplitPaddedCaption(caption);
  if (!columns) return std::nullopt;
  return PaddedRuns{columns->lead, columns->tail, labelWidth};
}

}  // namespace toolkit
