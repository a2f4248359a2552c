/*
 * Builds a window's tab order once from its definition and answers where the focus goes, given a
 * callback that says which controls are shown now. The constructor keeps the indexes of push
 * buttons with a tab index, stable-sorted by it, and records for each position the other positions
 * with the same container and rectangle. Next walks the order cyclically; AfterHiding tries the
 * same-place buttons first.
 */
#include "toolkit/rules/focus_order.h"

#include <algorithm>

namespace toolkit {
namespace {

bool SamePlace(const ControlDef& a, const ControlDef& b) {
  return a.container == b.container && a.rect.left == b.rect.left && a.rect.top == b.rect.top &&
         a.rect.width == b.rect.width && a.rect.height == b.rect.height;
}

}  // namespace

FocusOrder::FocusOrder(const FormDef& form) {
  for (std::size_t i = 0; i < form.controls.size(); ++i) {
    const ControlDef& control = form.controls[i];
    if (control.kind == ControlKind::PushButton && control.tabIndex) order_.push_back(i);
  }
  // Stable, so buttons with tab indexes 2, 1, 1 at definition indexes 0, 3, 5 come out as 3, 5, 0.
  std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
    return *form.controls[a].tabIndex < *form.controls[b].tabIndex;
  });
  samePlace_.resize(order_.size());
  // Every pair is compared from both sides, so a shared place is recorded on each of the two
  // buttons.
  for (std::size_t at = 0; at < order_.size(); ++at) {
    for (std::size_t other = 0; other < order_.size(); ++other) {
      if (other != at && SamePlace(form.controls[order_[at]], form.controls[order_[other]])) {
        samePlace_[at].push_back(other);
      }
    }
  }
}

bool FocusOrder::Contains(std::size_t control) const {
  return std::find(order_.begin(), order_.end(), control) != order_.end();
}

std::optional<std::size_t> FocusOrder::First(const Shown& shown) const {
  return Next(std::nullopt, shown);
}

std::optional<std::size_t> FocusOrder::Next(std::optional<std::size_t> from, const Shown& shown,
                                            bool backwards) const {
  const std::size_t count = order_.size();
  if (count == 0) return std::nullopt;
  const auto at = from ? std::find(order_.begin(), order_.end(), *from) : order_.end();
  // Outside the order, start just before the first (after the last) position.
  std::size_t position = at == order_.end() ? (backwards ? 0 : count - 1)
                                            : static_cast<std::size_t>(at - order_.begin());
  // Outside the order, all count positions are tried; inside it, count - 1 steps stop short of
  // `from`: with 4 buttons and `from` at position 1, forwards tries 2, 3 and 0.
  const std::size_t steps = at == order_.end() ? count : count - 1;
  for (std::size_t step = 0; step < steps; ++step) {
    position = backwards ? (position + count - 1) % count : (position + 1) % count;
    if (shown(order_[position])) return order_[position];
  }
  return std::nullopt;
}

std::optional<std::size_t> FocusOrder::AfterHiding(std::size_t hidden, const Shown& shown) const {
  const auto at = std::find(order_.begin(), order_.end(), hidden);
  if (at != order_.end()) {
    // The same-place buttons are tried in order position before any other button.
    for (const std::size_t other : samePlace_[static_cast<std::size_t>(at - order_.begin())]) {
      if (shown(order_[other])) return order_[other];
    }
  }
  return Next(hidden, shown);
}

}  // namespace toolkit
