#pragma once

#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/qt/qt_accessibility.h"
#include "toolkit/qt/qt_control.h"
#include "toolkit/rules/handler_focus.h"
#include "toolkit/toolkit.h"

namespace toolkit::qt {

class QtToolkit;
class PictureDecodes;

// A window's client area: the top-level widget itself, or on Wayland what it holds under its
// title bar. It draws the window's lines and turns Enter and Esc that no button took into the
// default and cancel buttons.
class WindowSurface final : public QWidget {
 public:
  WindowSurface(QWidget* parent, Qt::WindowFlags flags, std::vector<toolkit::LineDef> lines);

  void SetDefaultButton(QPushButton* button) { defaultButton_ = button; }
  void SetCancelButton(QPushButton* button) { cancelButton_ = button; }
  // The window's controls by their index in the definition, and the order in which its buttons
  // take the focus.
  void SetFocusOrder(toolkit::FocusOrder order, std::vector<QWidget*> controls);
  // The first shown button of the order takes the focus, when the window first shows.
  void FocusFirstButton();
  // Called before `leaving` hides. If it holds the window's focus (active or not), the focus
  // never stays on a hidden button: outside a handler the next shown button of the order takes
  // it now; inside one the button stays shown and focused (Held) until the handler returns.
  enum class Hiding { Now, Held };
  Hiding FocusedHiding(const QWidget& leaving);
  void Showing(const QWidget& control);
  void HandlerStarts();
  void HandlerReturned();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The window goes by being unloaded, never by Qt's close.
  void closeEvent(QCloseEvent* event) override;

 private:
  std::vector<toolkit::LineDef> lines_;
  QPointer<QPushButton> defaultButton_;
  QPointer<QPushButton> cancelButton_;
  bool CanTakeFocus(std::size_t control) const;
  toolkit::FocusOrder::Shown CanTakeFocus() const;
  void FocusOn(std::optional<std::size_t> control);
  std::optional<std::size_t> IndexOf(const QWidget& control) const;

  toolkit::HandlerFocus focus_{toolkit::FocusOrder(toolkit::FormDef{})};
  std::vector<QPointer<QWidget>> controls_;
};

class QtWindow;

// What a window hears from Qt: its frame's close command and its surface's new palettes (as
// their event filter), changes of its screen and window state and its buttons' clicks (as the
// context of those connections). Qt ends every filter and connection of an object when it is
// destroyed, so the window ends them all, in one place, by destroying this.
class WindowHooks final : public QObject {
 public:
  explicit WindowHooks(QtWindow& window) : window_(window) {}
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QtWindow& window_;
};

// A window from its building to its unloading. Unloading may happen inside one of the
// window's own callbacks (OK unloads its window; the close box asks for the unload), so the
// widgets are hidden at once, cut off from the program (its hooks go with it), and deleted once
// control is back in the event loop.
class QtWindow final : public toolkit::Window {
 public:
  QtWindow(QtToolkit& toolkit, const toolkit::FormDef& definition, toolkit::WindowEvents& events);
  ~QtWindow() override;
  QtWindow(const QtWindow&) = delete;
  QtWindow& operator=(const QtWindow&) = delete;

  toolkit::Control& FindControl(std::string_view name) override;
  void SetCaption(const std::string& text) override;
  void Show() override;
  void Announce(const std::string& text) override;
  void HandlerStarts() override { surface_->HandlerStarts(); }
  void HandlerReturned() override { surface_->HandlerReturned(); }

  void Hide();

 private:
  friend class WindowHooks;
  // The window's top-level widget: the surface, or on Wayland the frame that holds it.
  QWidget& TopLevel() const { return *surface_->window(); }
  void Build(const toolkit::FormDef& definition, PictureDecodes& decodes);
  QWidget* CreateWidget(const toolkit::ControlDef& definition, QWidget* parent);
  // The definitions' fonts for the density of the screen that the window is on.
  void ApplyFonts();
  // Fixed text colours where they read on the theme's dialog colour, its text colour where not.
  void ApplyColors();

  // A control's font and text colour as its definition gives them (empty: the window's).
  struct StyledWidget {
    QPointer<QWidget> widget;
    std::optional<toolkit::FontDef> font;
    std::optional<toolkit::Rgb> foreColor;
  };

  QtToolkit& toolkit_;
  toolkit::WindowEvents& events_;
  // Everything that the window installs on objects that may outlive it hangs on this.
  std::unique_ptr<WindowHooks> hooks_;
  QPointer<WindowSurface> surface_;
  QPointer<Announcer> announcer_;
  std::map<std::string, std::unique_ptr<QtControl>, std::less<>> controls_;
  bool shown_ = false;
  toolkit::FontDef windowFont_;
  std::vector<StyledWidget> styled_;
  double fontsDpi_ = 0;
  bool screenWatched_ = false;
};

}  // namespace toolkit::qt
