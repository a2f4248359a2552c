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
  void SetVisible(bool visible) override;
  void SetPicture(toolkit::PictureRef picture) override;
  toolkit::PictureRef Picture() const override;
  void SetAccessibleName(const std::string& name) override;

  QWidget* widget() const { return widget_; }

 private:
  QWidget& Alive() const;

  toolkit::ControlKind kind_;
  QPointer<QWidget> widget_;
};

// A push button would read '&' as an access-key marker; the layout has none.
QString WithoutAccessKeys(const std::string& caption);

}  // namespace toolkit::qt
