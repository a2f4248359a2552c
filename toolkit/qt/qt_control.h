#pragma once

#include <QPointer>
#include <QWidget>
#include <string>

#include "toolkit/toolkit.h"

namespace toolkit::qt {

// One control of a window, over the widget that shows it. The widget belongs to the window's
// widget tree; this object only refers to it.
class QtControl final : public toolkit::Control {
 public:
  QtControl(toolkit::ControlKind kind, QWidget* widget) : kind_(kind), widget_(widget) {}

  void SetCaption(const std::string& text) override;
  std::string Caption() const override { return caption_; }
  void SetVisible(bool visible) override;
  bool Visible() const override;
  void SetPicture(toolkit::PictureRef picture) override;
  toolkit::PictureRef Picture() const override;
  // Whether the control holds its window's focus: it has the keyboard focus while the window
  // is active and gets it back when the window is activated again.
  bool HasFocus() const override;

  toolkit::ControlKind kind() const { return kind_; }
  QWidget* widget() const { return widget_; }

 private:
  QWidget& Alive() const;

  toolkit::ControlKind kind_;
  QPointer<QWidget> widget_;
  std::string caption_;
  // Qt reports every child of a window that was never shown as hidden; the control's own flag
  // is what the definition and SetVisible made it.
  bool visible_ = true;
};

// A push button would read '&' as an access-key marker; the layout has none.
QString WithoutAccessKeys(const std::string& caption);

}  // namespace toolkit::qt
