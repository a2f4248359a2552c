#pragma once

// Something that a window registered on what can outlive it (a subclass of a control, a pointer
// to itself in a window's data, an accessibility annotation), undone when this goes. A window
// lets all of its registrations go before it calls DestroyWindow, so that nothing it registered
// outlives it. Internal to toolkit/win32.

#include <functional>
#include <utility>

namespace toolkit::win32 {

class Registration final {
 public:
  Registration() = default;
  explicit Registration(std::function<void()> undo) : undo_(std::move(undo)) {}
  Registration(Registration&& other) noexcept : undo_(std::exchange(other.undo_, {})) {}
  Registration& operator=(Registration&& other) noexcept {
    if (this != &other) {
      Undo();
      undo_ = std::exchange(other.undo_, {});
    }
    return *this;
  }
  ~Registration() { Undo(); }
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;

 private:
  void Undo() {
    if (auto undo = std::exchange(undo_, {})) undo();
  }

  std::function<void()> undo_;
};

}  // namespace toolkit::win32
