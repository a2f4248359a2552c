#pragma once

#include <QWidget>

#include "tests/ui/driver.h"

namespace uitest {

// The driver on the Qt backend: widgets found by object name, QTest input.
class QtDriver final : public Driver {
 public:
  void Click(tk::Form& form, std::string_view control) override;
  void Press(tk::Form& form, Key key) override;
  std::string Focused(tk::Form& form) override;
  std::string Title(tk::Form& form) override;
  std::string Text(tk::Form& form, std::string_view control) override;
  bool WindowShown(tk::Form& form) override;
  bool Shown(tk::Form& form, std::string_view control) override;
  PixelRect Geometry(tk::Form& form, std::string_view control) override;
  PixelRect ClientArea(tk::Form& form) override;
  std::uint64_t PictureShown(tk::Form& form, std::string_view control) override;
  void Minimise(tk::Form& form) override;
  void Restore(tk::Form& form) override;
  bool Minimised(tk::Form& form) override;
  void CloseBox(tk::Form& form) override;

  // For the checks that only make sense on Qt (fonts, window flags).
  static QWidget& TopLevel(tk::Form& form);
  static QWidget& Widget(tk::Form& form, std::string_view control);
  static void Activate(QWidget& window);
};

}  // namespace uitest
