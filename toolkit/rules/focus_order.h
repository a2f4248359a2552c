#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "toolkit/toolkit.h"

namespace toolkit {

// Where a window's keyboard focus goes, worked out once for every backend. Controls are named
// by their index in the definition's list; a backend says which of them are shown now.
class FocusOrder {
 public:
  using Shown = std::function<bool(std::size_t control)>;

  // Only push buttons with a tab index take the focus, in the order of their tab indexes
  // (the definition's order between equal ones).
  explicit FocusOrder(const FormDef& form);

  const std::vector<std::size_t>& controls() const { return order_; }
  bool Contains(std::size_t control) const;

  // Where the focus goes when the window first shows: the first shown button of the order.
  std::optional<std::size_t> First(const Shown& shown) const;
  // Tab (or Shift+Tab): the next shown button after `from` in the order, wrapping around, never
  // `from` itself. From a control outside the order: the first (last) shown one.
  std::optional<std::size_t> Next(std::optional<std::size_t> from, const Shown& shown,
                                  bool backwards = false) const;
  // Where the focus goes from the focused button `hidden`, decided once the handler that hid it
  // has returned: to a button that shares its place (same container and rectangle) and is
  // shown, as when Pull gives way to New Game; otherwise to the next shown one in the order.
  std::optional<std::size_t> AfterHiding(std::size_t hidden, const Shown& shown) const;

 private:
  std::vector<std::size_t> order_;
  // For each position of the order, the positions of the buttons that share its place.
  std::vector<std::vector<std::size_t>> samePlace_;
};

}  // namespace toolkit
