#pragma once

#include <QWidget>

#include "tests/ui/driver.h"

namespace uitest {

// The driver on the Qt backend: widgets found by object name, QTest input.
class QtDriver final : public Driver {
 public:
  void Click(toolkit::Form& form, std::string_view control) override;
  void Press(toolkit::Form& form, Key key) override;
  std::string Focused(toolkit::Form& form) override;
  std::string Title(toolkit::Form& form) override;
  std::string Text(toolkit::Form& form, std::string_view control) override;
  bool WindowShown(toolkit::Form& form) override;
  bool Shown(toolkit::Form& form, std::string_view control) override;
  PixelRect Geometry(toolkit::Form& form, std::string_view control) override;
  PixelRect ClientArea(toolkit::Form& form) override;
  std::uint64_t PictureShown(toolkit::Form& form, std::string_view control) override;
  void Minimise(toolkit::Form& form) override;
  void Restore(toolkit::Form& form) override;
  bool Minimised(toolkit::Form& form) override;
  void CloseBox(toolkit::Form& form) override;

  // For the checks that only make sense on Qt (fonts, window flags).
  static QWidget& TopLevel(toolkit::Form& form);
  static QWidget& Widget(toolkit::Form& form, std::string_view control);
  static void Activate(QWidget& window);
};

}  // namespace uitest
