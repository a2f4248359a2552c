#pragma once

#include <cstddef>
#include <optional>
#include <utility>

#include "toolkit/rules/focus_order.h"

namespace toolkit {

// Where the focus goes when the focused button hides, also while handlers run. A handler may
// hide the focused button and show another in its place only a moment later (Pull gives way to
// New Game), so the focus moves on at once, and where it stays is settled when the outermost
// handler returns. A backend tells it what happens and moves the focus where it answers.
class HandlerFocus {
 public:
  explicit HandlerFocus(FocusOrder order) : order_(std::move(order)) {}

  const FocusOrder& order() const { return order_; }

  void HandlerStarts() { ++handlersRunning_; }
  // The focused control `hidden` hides: the next shown button of the order takes the focus now.
  std::optional<std::size_t> FocusedHid(std::size_t hidden, const FocusOrder::Shown& shown);
  // Where the focus goes once no handler runs any more; nothing to do (empty) when no focused
  // button hid while they ran.
  std::optional<std::size_t> HandlerReturned(const FocusOrder::Shown& shown);

 private:
  FocusOrder order_;
  int handlersRunning_ = 0;
  // The first button that a running handler hid under the focus.
  std::optional<std::size_t> hiddenUnderFocus_;
};

}  // namespace toolkit
