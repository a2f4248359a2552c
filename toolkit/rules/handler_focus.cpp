#include "toolkit/rules/handler_focus.h"

#include <utility>

namespace toolkit {

std::optional<std::size_t> HandlerFocus::FocusedHid(std::size_t hidden,
                                                    const FocusOrder::Shown& shown) {
  if (handlersRunning_ > 0 && !hiddenUnderFocus_) hiddenUnderFocus_ = hidden;
  return order_.Next(hidden, shown);
}

std::optional<std::size_t> HandlerFocus::HandlerReturned(const FocusOrder::Shown& shown) {
  if (handlersRunning_ > 0) --handlersRunning_;
  if (handlersRunning_ > 0 || !hiddenUnderFocus_) return std::nullopt;
  return order_.AfterHiding(*std::exchange(hiddenUnderFocus_, std::nullopt), shown);
}

}  // namespace toolkit
