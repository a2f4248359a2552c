#pragma once

#include <QAbstractButton>
#include <QTimer>
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "tests/behaviour/driver.h"
#include "toolkit/qt/qt_toolkit.h"

namespace behaviour {

// The driver on the Qt backend: widgets found by object name, QTest input, QWidget::grab for
// what a window shows, the application palette for a theme, the offscreen platform's screens for
// a density.
class QtDriver final : public Driver {
 public:
  toolkit::Toolkit& Toolkit() override { return toolkit_; }
  void Pump() override;
  void OnEachTurn(std::function<bool()> step) override;
  bool ProgramEnded() override { return toolkit_.ended(); }
  void Click(toolkit::Form& form, std::string_view control) override;
  void Press(toolkit::Form& form, Key key) override;
  std::string Focused(toolkit::Form& form) override;
  std::string ActiveWindowTitle() override;
  std::string FocusedText() override;
  std::string Title(toolkit::Form& form) override;
  std::string Text(toolkit::Form& form, std::string_view control) override;
  bool WindowShown(toolkit::Form& form) override;
  bool Shown(toolkit::Form& form, std::string_view control) override;
  double Scale(toolkit::Form& form) override;
  PixelRect Geometry(toolkit::Form& form, std::string_view control) override;
  PixelRect ClientArea(toolkit::Form& form) override;
  TextFit MeasureText(toolkit::Form& form, std::string_view control) override;
  std::uint64_t PictureShown(toolkit::Form& form, std::string_view control) override;
  int LiveWindows() override;
  std::vector<std::string> WindowsShown() override;
  Image Grab(toolkit::Form& form, std::string_view control) override;
  Image Grab(toolkit::Form& form) override;
  std::unique_ptr<ThemeInUse> UseTheme(Theme theme) override;
  std::unique_ptr<DensityInUse> UseDensity(double factor) override;
  EtchShades Shades(toolkit::Form& form) override;
  void Minimise(toolkit::Form& form) override;
  void Restore(toolkit::Form& form) override;
  bool Minimised(toolkit::Form& form) override;
  void CloseBox(toolkit::Form& form) override;
  Frame WindowFrame(toolkit::Form& form) override;
  bool TakesInput(toolkit::Form& form) override;
  void QueueClick(toolkit::Form& form, std::string_view control) override;
  std::optional<ErrorReport> ErrorReportShown() override;
  void AcceptErrorReport() override;

  toolkit::qt::QtToolkit& qt() { return toolkit_; }

  // For the checks that only make sense on Qt (fonts, window flags, palettes).
  static QWidget& TopLevel(toolkit::Form& form);
  // The window's client area: its top-level widget, or on Wayland what that holds under the
  // window's own title bar.
  static QWidget& Client(toolkit::Form& form);
  static QWidget& Widget(toolkit::Form& form, std::string_view control);
  static void Activate(QWidget& window);
  // Where the window is frameless (on Wayland), the names of the buttons that its own title bar
  // offers, from left to right, and the one by that name; none elsewhere.
  static std::vector<std::string> OwnTitleBarButtons(const QWidget& window);
  static QAbstractButton* OwnTitleBarButton(const QWidget& window, std::string_view name);

 private:
  toolkit::qt::QtToolkit toolkit_;
  QTimer stepper_;
  std::function<bool()> step_;
};

}  // namespace behaviour
