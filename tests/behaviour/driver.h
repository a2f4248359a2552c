#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/toolkit.h"

namespace behaviour {

enum class Key { Tab, ShiftTab, Space, Enter, Escape };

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

struct Colour {
  int red = 0;
  int green = 0;
  int blue = 0;
  friend bool operator==(const Colour&, const Colour&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Colour& c) {
    return out << "rgb(" << c.red << ", " << c.green << ", " << c.blue << ")";
  }
};

// Pixels read back from the screen, row by row from the top left.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<Colour> pixels;
  const Colour& at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

// The text of a control against the room it has, in device pixels: the room the text takes in
// the control's own font, laid out as the control lays it out (a label that wraps breaks it at
// its width; a label kept to one line on that line), the room the control gives its text, and
// the height of one line of text in that font.
struct TextFit {
  int neededWidth = 0;
  int neededHeight = 0;
  int roomWidth = 0;
  int roomHeight = 0;
  int lineHeight = 0;
};

// What a window's frame offers, and whether it belongs to another window (a child, an owned or
// a transient window: kept above that one and minimised with it).
struct Frame {
  bool minimiseBox = false;
  bool maximiseBox = false;
  bool closeBox = false;
  bool resizable = false;
  bool owned = false;
  friend bool operator==(const Frame&, const Frame&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Frame& f) {
    return out << "{minimise " << f.minimiseBox << ", maximise " << f.maximiseBox << ", close "
               << f.closeBox << ", resizable " << f.resizable << ", owned " << f.owned << "}";
  }
};

// The report of an error that no handler took, as the user sees it.
struct ErrorReport {
  std::string title;
  std::string text;
};

// The colour schemes that users pick: the standard light one, a dark one, black high contrast.
enum class Theme { Light, Dark, HighContrast };

// While it lives, the screen shows a theme; when it goes, the one before comes back.
class ThemeInUse {
 public:
  virtual ~ThemeInUse() = default;
};

// While it lives, the windows are on a screen of another density; when it goes, they are back.
class DensityInUse {
 public:
  virtual ~DensityInUse() = default;
};

// The theme's own colours for the two halves of an etched line.
struct EtchShades {
  Colour shadow;
  Colour light;
};

// What the behaviour tests do to the windows and read back from them, as a user would: the
// real toolkit's own input, and what its widgets or controls show. One implementation per
// backend; the tests are written once against this.
class Driver {
 public:
  virtual ~Driver() = default;

  // The backend's real toolkit, made by the driver, on which the windows under test are built.
  virtual toolkit::Toolkit& Toolkit() = 0;
  // Handles every event that is waiting, as the event loop would, and returns.
  virtual void Pump() = 0;
  // From the next run of the toolkit's event loop on, `step` is called from inside it, once per
  // turn of the loop, until it returns false.
  virtual void OnEachTurn(std::function<bool()> step) = 0;
  // Runs the toolkit's event loop with `step` called as above; returns the loop's exit status.
  int RunLoop(std::function<bool()> step) {
    OnEachTurn(std::move(step));
    return Toolkit().Run();
  }
  // After Exit (EndProgram) or the last window's closing: nothing of the program runs any more.
  virtual bool ProgramEnded() = 0;

  // A mouse click on a control that is on the screen.
  virtual void Click(toolkit::Form& form, std::string_view control) = 0;
  // Makes the window active and sends the key to the control that has the focus.
  virtual void Press(toolkit::Form& form, Key key) = 0;
  // The control with the keyboard focus once the window is active; "" for none.
  virtual std::string Focused(toolkit::Form& form) = 0;
  // The title of the active window and the text of the control that has the keyboard focus
  // in it, as a screen reader would tell them; empty when no window of the program is active.
  virtual std::string ActiveWindowTitle() = 0;
  virtual std::string FocusedText() = 0;

  virtual std::string Title(toolkit::Form& form) = 0;
  // The text that a label, button or frame shows.
  virtual std::string Text(toolkit::Form& form, std::string_view control) = 0;
  virtual bool WindowShown(toolkit::Form& form) = 0;
  // Shown and at least partly inside the window's client area.
  virtual bool Shown(toolkit::Form& form, std::string_view control) = 0;
  // Device pixels per layout pixel (a pixel at 96 dpi) of the screen the window is on.
  virtual double Scale(toolkit::Form& form) = 0;
  // In device pixels, from the top-left corner of the window's client area.
  virtual PixelRect Geometry(toolkit::Form& form, std::string_view control) = 0;
  // The client area: its top-left corner on the screen and its size, in device pixels.
  virtual PixelRect ClientArea(toolkit::Form& form) = 0;
  // How the control's text fits it, as its window draws it now.
  virtual TextFit MeasureText(toolkit::Form& form, std::string_view control) = 0;
  // Identifies the picture that a box draws (equal for one picture object); 0 when none.
  virtual std::uint64_t PictureShown(toolkit::Form& form, std::string_view control) = 0;
  // How many windows and controls of the program exist, on the screen or not: a number that
  // grows where nothing new is open shows a leak.
  virtual int LiveWindows() = 0;
  // The titles of the program's top-level windows that are on the screen, sorted.
  virtual std::vector<std::string> WindowsShown() = 0;
  // The control's device pixels as the window has painted them.
  virtual Image Grab(toolkit::Form& form, std::string_view control) = 0;
  // The window's whole client area as painted, in device pixels.
  virtual Image Grab(toolkit::Form& form) = 0;

  // Shows every window of the program in `theme` until the returned object goes.
  virtual std::unique_ptr<ThemeInUse> UseTheme(Theme theme) = 0;
  // Moves every window of the program, loaded or on its way out, to a screen of `factor` times
  // the density of the one it is on, as the system does when a monitor of another density
  // takes over: they hear of it at once, before the event loop turns again.
  virtual std::unique_ptr<DensityInUse> UseDensity(double factor) = 0;
  // The shades of the theme in use that the window's surface draws etched lines with.
  virtual EtchShades Shades(toolkit::Form& form) = 0;

  virtual void Minimise(toolkit::Form& form) = 0;
  virtual void Restore(toolkit::Form& form) = 0;
  virtual bool Minimised(toolkit::Form& form) = 0;
  // The close command of the window's frame.
  virtual void CloseBox(toolkit::Form& form) = 0;
  virtual Frame WindowFrame(toolkit::Form& form) = 0;
  // Whether the user can work in the window now: no other window of the program holds the
  // input to itself.
  virtual bool TakesInput(toolkit::Form& form) = 0;

  // A click that is on its way to a control, queued behind what is being handled now; it
  // arrives the next time events are handled, if the control is still there, shown or not.
  virtual void QueueClick(toolkit::Form& form, std::string_view control) = 0;
  // The report of an unhandled error that is on the screen; nullopt while there is none.
  virtual std::optional<ErrorReport> ErrorReportShown() = 0;
  // OK on the report that is shown.
  virtual void AcceptErrorReport() = 0;
};

// The driver of the backend that this test program is built for.
std::unique_ptr<Driver> MakeDriver();

}  // namespace behaviour
