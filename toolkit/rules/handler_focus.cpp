/*
 * Counts nested handlers and holds back the hiding of the focused button until the count drops to
 * zero, then asks the focus order where the focus settles.
 */
#include "toolkit/rules/handler_focus.h"

#include <utility>

namespace toolkit {

HandlerFocus::Hiding HandlerFocus::FocusedHides(std::size_t hiding,
                                                const FocusOrder::Shown& shown) {
  if (handlersRunning_ > 0) {
    // Only one button is held; a second one hidden while handlers run replaces the first.
    held_ = hiding;
    return {.held = true, .focus = std::nullopt};
  }
  return {.focus = order_.Next(hiding, shown)};
}

void HandlerFocus::Showing(std::size_t control) {
  if (held_ == control) held_.reset();
}

HandlerFocus::Settled HandlerFocus::HandlerReturned(const FocusOrder::Shown& shown) {
  // Guarded, so a return without a matching start leaves the count at zero rather than below it.
  if (handlersRunning_ > 0) --handlersRunning_;
  if (handlersRunning_ > 0 || !held_) return {};
  const std::size_t hiding = *std::exchange(held_, std::nullopt);
  // The held button is still on the screen, but is not where the focus can stay.
  const FocusOrder::Shown shownAfter = [&shown, hiding](std::size_t control) {
    return control != hiding && shown(control);
  };
  return {.focus = order_.AfterHiding(hiding, shownAfter), .hide = hiding};
}

}  // namespace toolkit
