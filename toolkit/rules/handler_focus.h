#pragma once

#include <cstddef>
#include <optional>
#include <utility>

#include "toolkit/rules/focus_order.h"

namespace toolkit {

// Where the focus goes when the focused button hides, also while handlers run. A handler may
// hide the focused button and show another in its place only a moment later (Pull gives way to
// New Game). A screen reader would announce any button the focus passed through meanwhile, so
// the hiding button keeps the focus, and stays shown, until the outermost handler returns; then
// the focus goes straight to where it stays, and the button hides. A backend tells it what
// happens and does what it answers.
class HandlerFocus {
 public:
  explicit HandlerFocus(FocusOrder order) : order_(std::move(order)) {}

  const FocusOrder& order() const { return order_; }

  void HandlerStarts() { ++handlersRunning_; }

  // What to do when the focused button `hiding` is to hide.
  struct Hiding {
    bool held = false;                 // it stays shown and focused until the handler returns
    std::optional<std::size_t> focus;  // otherwise: where the focus goes, before it hides
  };
  Hiding FocusedHides(std::size_t hiding, const FocusOrder::Shown& shown);
  // A handler shows `control`: a held button stays shown after all.
  void Showing(std::size_t control);

  // Once no handler runs any more: where the focus goes, then which held button hides. Both
  // empty when no focused button was to hide while they ran.
  struct Settled {
    std::optional<std::size_t> focus;
    std::optional<std::size_t> hide;
  };
  Settled HandlerReturned(const FocusOrder::Shown& shown);

 private:
  FocusOrder order_;
  int handlersRunning_ = 0;
  // The focused button that a running handler asked to hide.
  std::optional<std::size_t> held_;
};

}  // namespace toolkit
