/*
 * Each QtControl method first gets its widget through Alive, then casts it to the widget class
 * that matches kind_. Captions, pictures and accessible names are set only on the kinds that have
 * them, and any other kind throws ToolkitError. Showing and hiding go through the WindowSurface
 * holding the control.
 */
#include "toolkit/qt/qt_control.h"

#include <QPushButton>

#include "toolkit/qt/qt_widgets.h"
#include "toolkit/qt/qt_window.h"

namespace toolkit::qt {

// Each '&' is doubled so that Qt shows it as a plain character: "Save & Quit" becomes "Save &&
// Quit", which is drawn as "Save & Quit" with no access key.
QString WithoutAccessKeys(const std::string& caption) {
  return QString::fromStdString(caption).replace(u'&', QStringLiteral("&&"));
}

namespace {

// The client area that holds a control: the top-level widget, or on Wayland what that holds
// under the window's own title bar.
WindowSurface* SurfaceHolding(QWidget& control) {
  // Walks up through the parents to the nearest WindowSurface, and returns nullptr when the
  // control has none above it.
  for (QWidget* up = control.parentWidget(); up; up = up->parentWidget()) {
    if (auto* surface = dynamic_cast<WindowSurface*>(up)) return surface;
  }
  return nullptr;
}

}  // namespace

QWidget& QtControl::Alive() const {
  // The QPointer turns null once Qt deletes the widget along with its window, so any later call
  // throws instead of using a dangling widget.
  if (!widget_) throw toolkit::ToolkitError("The control's window is gone");
  return *widget_;
}

void QtControl::SetCaption(const std::string& text) {
  QWidget& widget = Alive();
  // The static_casts are sound only while kind_ matches the class of the widget made for it.
  switch (kind_) {
    case toolkit::ControlKind::PushButton:
      static_cast<QPushButton&>(widget).setText(WithoutAccessKeys(text));
      break;
    case toolkit::ControlKind::Label:
      static_cast<CaptionLabel&>(widget).SetCaption(QString::fromStdString(text));
      break;
    case toolkit::ControlKind::Frame:
      static_cast<FrameWidget&>(widget).SetCaption(QString::fromStdString(text));
      break;
    case toolkit::ControlKind::PictureBox:
      throw toolkit::ToolkitError("A picture box has no caption");
  }
}

void QtControl::SetVisible(bool visible) {
  QWidget& widget = Alive();
  // Without a surface, the visibility is simply set on the widget.
  if (WindowSurface* surface = SurfaceHolding(widget)) {
    if (visible) {
      surface->Showing(widget);
    } else if (surface->FocusedHiding(widget) == WindowSurface::Hiding::Held) {
      return;  // it hides when the handler has returned
    }
  }
  widget.setVisible(visible);
}

void QtControl::SetPicture(toolkit::PictureRef picture) {
  if (kind_ != toolkit::ControlKind::PictureBox)
    throw toolkit::ToolkitError("Only a picture box shows pictures");
  // The kind is checked before Alive, so a wrong kind throws its own message even after the window
  // is gone.
  static_cast<PictureBoxWidget&>(Alive()).SetPicture(std::move(picture));
}

toolkit::PictureRef QtControl::Picture() const {
  if (kind_ != toolkit::ControlKind::PictureBox)
    throw toolkit::ToolkitError("Only a picture box shows pictures");
  return static_cast<const PictureBoxWidget&>(Alive()).picture();
}

void QtControl::SetAccessibleName(const std::string& name) {
  if (kind_ != toolkit::ControlKind::PictureBox)
    throw toolkit::ToolkitError("Only a picture box is named apart from its caption");
  Alive().setAccessibleName(QString::fromStdString(name));
}

}  // namespace toolkit::qt
