#pragma once

// What the windows may ask of a window toolkit. The windows in ui/ see only this header;
// toolkit/qt and toolkit/win32 implement it. Nothing here names a toolkit type.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// Layout unit: 1/1440 inch; 15 twips make one pixel at 96 dpi.
inline constexpr int kTwipsPerPixel = 15;
constexpr int TwipsToPixels(int twips) {
  return (twips >= 0 ? twips + kTwipsPerPixel / 2 : twips - kTwipsPerPixel / 2) / kTwipsPerPixel;
}

// A failure reported by the toolkit: a call on a window or control that could not be done.
class ToolkitError : public std::runtime_error {
 public:
  explicit ToolkitError(const std::string& what) : std::runtime_error(what) {}
};

// What the user is told about an error that no handler took, on every toolkit.
std::string UnhandledErrorText(const std::string& message);

// ---------------------------------------------------------------------------------------------
// Window definitions: plain data, in twips, as a reader would hold them beside the layout table.

struct TwipsRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr int kFontWeightRegular = 400;
inline constexpr int kFontWeightBold = 700;
inline constexpr int kCharsetAnsi = 0;

struct FontDef {
  std::string face;
  double points = 8.25;
  int weight = kFontWeightRegular;
  int charset = kCharsetAnsi;
  friend bool operator==(const FontDef&, const FontDef&) = default;
};

enum class ControlKind { PushButton, Label, Frame, PictureBox };
enum class TextAlign { Left, Center };

struct ControlDef {
  std::string name{};
  ControlKind kind = ControlKind::Label;
  std::string container{};  // empty: the window's client area; otherwise the name of a frame
  TwipsRect rect{};
  std::string caption{};
  std::optional<FontDef> font{};  // empty: the window font
  std::optional<int> tabIndex{};  // orders the focus; only push buttons ever take it
  TextAlign align = TextAlign::Left;
  std::optional<Rgb> foreColor{};  // empty: the system's standard text colour
  bool stretch = false;            // picture boxes: scale the picture to fill the box exactly
  // Picture boxes: an embedded picture decoded into the box when the window is built, sized for
  // display in boxes of up to `pictureDisplayTwips` square. Empty: the box starts with none.
  std::string picture{};
  int pictureDisplayTwips = 0;
  // False: screen readers do not see the control at all (a box that is never on the screen).
  bool exposed = true;
  // Labels: the caption stays on one line, fitted to the label's width by the backend, instead
  // of wrapping (columns lined up with spaces, whose amounts must not wrap out of sight).
  bool singleLine = false;
};

// A straight solid line drawn on the window's surface; one of the group `name`, by index.
struct LineDef {
  std::string name{};
  int index = 0;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // twips, client coordinates
  Rgb color{};
  int widthPixels = 1;
};

enum class BorderStyle { FixedSingle, FixedDialog };

struct FormDef {
  std::string name{};
  std::string caption{};
  BorderStyle border = BorderStyle::FixedSingle;
  bool minButton = true;
  bool maxButton = false;
  int clientWidth = 0;  // twips
  int clientHeight = 0;
  // Empty: the windowing system places a new window. Otherwise the client area's top-left
  // corner on the screen, in twips, every time the window opens.
  std::optional<TwipsRect> screenPosition{};  // only left and top are used
  FontDef font{};
  bool taskbarButton = true;
  std::string defaultButton{};  // pressed by Enter anywhere in the window; empty: none
  std::string cancelButton{};   // pressed by Esc anywhere in the window; empty: none
  std::vector<ControlDef> controls{};
  std::vector<LineDef> lines{};
};

// Screen readers present a window with a fixed dialog border as a dialog, any other as a frame.
inline bool ExposedAsDialog(const FormDef& form) {
  return form.border == BorderStyle::FixedDialog;
}

// ---------------------------------------------------------------------------------------------
// Live objects.

// A decoded picture, shared by reference between the boxes that show it.
class Picture {
 public:
  virtual ~Picture() = default;
};
using PictureRef = std::shared_ptr<const Picture>;

class Control {
 public:
  virtual ~Control() = default;
  virtual void SetCaption(const std::string& text) = 0;
  virtual void SetVisible(bool visible) = 0;
  // Picture boxes only; a null reference empties the box.
  virtual void SetPicture(PictureRef picture) = 0;
  virtual PictureRef Picture() const = 0;
  // Picture boxes only, which have no caption: what a screen reader calls the box (what it
  // shows). Nothing on the screen changes.
  virtual void SetAccessibleName(const std::string& name) = 0;
};

// What a built window reports to the form that owns it.
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;
  // A push button was pressed: by a click, Space or Enter, or as default or cancel button.
  virtual void Clicked(const std::string& control) = 0;
  // The frame's close command (close box, system menu, Alt+F4). The window is to be unloaded.
  virtual void CloseRequested() = 0;
};

// A window on the toolkit from its building to its unloading. Destroying it removes the window
// and its controls from the screen.
class Window {
 public:
  virtual ~Window() = default;
  virtual Control& FindControl(std::string_view name) = 0;  // ToolkitError if there is none
  virtual void SetCaption(const std::string& text) = 0;
  // Shows the window modeless and without an owner, or brings it to the front if it is shown.
  virtual void Show() = 0;
  // Has a screen reader speak `text` at once, without moving the focus or changing the screen.
  virtual void Announce(const std::string& text) = 0;
  // The form runs one of its handlers between these two calls. A button that the handler hides
  // under the focus stays shown and focused until the handler has returned; then the focus goes
  // straight to a button shown in its place (FocusOrder::AfterHiding), and it hides.
  virtual void HandlerStarts() = 0;
  virtual void HandlerReturned() = 0;
};

class Toolkit {
 public:
  virtual ~Toolkit() = default;
  // Creates a window with its controls and pictures from the definition; it is not shown yet.
  virtual std::unique_ptr<Window> BuildWindow(const FormDef& definition, WindowEvents& events) = 0;
  // Runs the event loop until the program ends; returns the process exit status.
  virtual int Run() = 0;
  // Every window disappears at once, no handler runs after this, and Run() returns 0.
  virtual void EndProgram() = 0;
  // Tells the user about an error that no handler took, then ends the process with a non-zero
  // status. Nothing of the program runs after the report.
  [[noreturn]] virtual void ReportUnhandledError(const std::string& message) = 0;
};

// ---------------------------------------------------------------------------------------------
// A window class of the program: its definition, its handlers and its load/show/unload cycle.
// The object outlives its on-screen window; showing it again after an unload builds it anew.

class Form : private WindowEvents {
 public:
  explicit Form(Toolkit& toolkit) : toolkit_(toolkit) {}
  ~Form() override;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // Checks the definition, builds the window from it and runs Form_Load; nothing happens if it
  // is loaded. A wrongly defined window is a ToolkitError, before anything is built.
  void Load();
  // Modeless and without an owner: loads first if needed, then shows; returns at once.
  void Show();
  // The on-screen window and its controls go; no handler runs.
  void Unload();
  bool IsLoaded() const { return window_ != nullptr; }

  Window& window();                         // ToolkitError when not loaded
  Control& control(std::string_view name);  // ToolkitError when not loaded or unknown

 protected:
  virtual const FormDef& Definition() const = 0;
  virtual void Form_Load() {}
  // Binds a push button's click to a handler; a control without one runs nothing. The name is
  // checked when the window loads.
  void OnClick(const std::string& control, std::function<void()> handler);
  Toolkit& toolkit() { return toolkit_; }

 private:
  void Clicked(const std::string& control) override;
  void CloseRequested() override;

  Toolkit& toolkit_;
  std::unique_ptr<Window> window_;
  std::map<std::string, std::function<void()>, std::less<>> clickHandlers_;
};

}  // namespace toolkit
