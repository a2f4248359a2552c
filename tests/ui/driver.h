#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "toolkit/toolkit.h"

namespace uitest {

enum class Key { Tab, Space, Enter, Escape };

struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
  friend std::ostream& operator<<(std::ostream& out, const PixelRect& r) {
    return out << "(" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << ")";
  }
};

// What the behaviour tests do to a window and read back from it, as a user would: through
// the real toolkit's own input and its widgets. One implementation per backend.
class Driver {
 public:
  virtual ~Driver() = default;

  // A mouse click on a control that is on the screen.
  virtual void Click(toolkit::Form& form, std::string_view control) = 0;
  // Makes the window active and sends the key to the control that has the focus.
  virtual void Press(toolkit::Form& form, Key key) = 0;
  // The control with the keyboard focus once the window is active; "" for none.
  virtual std::string Focused(toolkit::Form& form) = 0;

  virtual std::string Title(toolkit::Form& form) = 0;
  virtual std::string Text(toolkit::Form& form, std::string_view control) = 0;
  virtual bool WindowShown(toolkit::Form& form) = 0;
  // Shown and at least partly inside the window's client area.
  virtual bool Shown(toolkit::Form& form, std::string_view control) = 0;
  // In pixels, relative to the control's container.
  virtual PixelRect Geometry(toolkit::Form& form, std::string_view control) = 0;
  // The client area: its top-left corner on the screen and its size.
  virtual PixelRect ClientArea(toolkit::Form& form) = 0;
  // Identifies the picture that a box draws (equal for one picture object); 0 when none.
  virtual std::uint64_t PictureShown(toolkit::Form& form, std::string_view control) = 0;

  virtual void Minimise(toolkit::Form& form) = 0;
  virtual void Restore(toolkit::Form& form) = 0;
  virtual bool Minimised(toolkit::Form& form) = 0;
  // The close command of the window's frame.
  virtual void CloseBox(toolkit::Form& form) = 0;
};

}  // namespace uitest
