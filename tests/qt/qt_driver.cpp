#include "tests/qt/qt_driver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <stdexcept>

#include "toolkit/qt/qt_pictures.h"
#include "toolkit/qt/qt_widgets.h"
#include "toolkit/qt/qt_window.h"

namespace behaviour {
namespace {

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

Image ToImage(const QImage& grabbed, const QRect& area) {
  const QImage rgb = grabbed.copy(area).convertToFormat(QImage::Format_RGB32);
  Image image{rgb.width(), rgb.height(), {}};
  image.pixels.reserve(static_cast<std::size_t>(rgb.width() * rgb.height()));
  for (int y = 0; y < rgb.height(); ++y) {
    for (int x = 0; x < rgb.width(); ++x) {
      const QRgb pixel = rgb.pixel(x, y);
      image.pixels.push_back({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    }
  }
  return image;
}

}  // namespace

std::unique_ptr<Driver> MakeDriver() {
  return std::make_unique<QtDriver>();
}

QWidget& QtDriver::TopLevel(toolkit::Form& form) {
  auto& window = dynamic_cast<toolkit::qt::QtWindow&>(form.window());
  if (!window.widget()) throw std::logic_error("the window has no widget");
  return *window.widget();
}

QWidget& QtDriver::Widget(toolkit::Form& form, std::string_view control) {
  auto* widget = TopLevel(form).findChild<QWidget*>(ToQString(control));
  if (!widget) throw std::logic_error("no widget named " + std::string(control));
  return *widget;
}

void QtDriver::Activate(QWidget& window) {
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << "the window did not become active";
}

void QtDriver::Pump() {
  QCoreApplication::processEvents();
  // Unloaded windows' widgets go as they would on the loop's next turn.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void QtDriver::OnEachTurn(std::function<bool()> step) {
  step_ = std::move(step);
  stepper_.disconnect();
  QObject::connect(&stepper_, &QTimer::timeout, [this] {
    if (!step_()) stepper_.stop();
  });
  stepper_.start(0);
}

void QtDriver::Click(toolkit::Form& form, std::string_view control) {
  QWidget& widget = Widget(form, control);
  ASSERT_TRUE(Shown(form, control)) << "a user cannot click " << control << ": it is not shown";
  QTest::mouseClick(&widget, Qt::LeftButton);
}

void QtDriver::Press(toolkit::Form& form, Key key) {
  QWidget& window = TopLevel(form);
  Activate(window);
  QWidget* target = QApplication::focusWidget();
  if (!target) target = &window;
  switch (key) {
    case Key::Tab:
      QTest::keyClick(target, Qt::Key_Tab);
      break;
    case Key::ShiftTab:
      QTest::keyClick(target, Qt::Key_Backtab, Qt::ShiftModifier);
      break;
    case Key::Space:
      QTest::keyClick(target, Qt::Key_Space);
      break;
    case Key::Enter:
      QTest::keyClick(target, Qt::Key_Return);
      break;
    case Key::Escape:
      QTest::keyClick(target, Qt::Key_Escape);
      break;
  }
}

std::string QtDriver::Focused(toolkit::Form& form) {
  QWidget& window = TopLevel(form);
  Activate(window);
  const QWidget* focused = QApplication::focusWidget();
  if (!focused || focused == &window || focused->window() != &window) return "";
  return focused->objectName().toStdString();
}

std::string QtDriver::ActiveWindowTitle() {
  const QWidget* active = QApplication::activeWindow();
  return active ? active->windowTitle().toStdString() : "";
}

std::string QtDriver::FocusedText() {
  const QWidget* active = QApplication::activeWindow();
  const auto* button = active ? qobject_cast<QPushButton*>(active->focusWidget()) : nullptr;
  return button ? button->text().toStdString() : "";
}

std::string QtDriver::Title(toolkit::Form& form) {
  return TopLevel(form).windowTitle().toStdString();
}

std::string QtDriver::Text(toolkit::Form& form, std::string_view control) {
  QWidget& widget = Widget(form, control);
  if (const auto* label = qobject_cast<QLabel*>(&widget)) return label->text().toStdString();
  if (const auto* button = qobject_cast<QPushButton*>(&widget)) {
    return button->text().replace(QStringLiteral("&&"), QStringLiteral("&")).toStdString();
  }
  if (const auto* frame = dynamic_cast<toolkit::qt::FrameWidget*>(&widget)) {
    return frame->caption().toStdString();
  }
  throw std::logic_error(std::string(control) + " shows no text");
}

bool QtDriver::WindowShown(toolkit::Form& form) {
  return form.IsLoaded() && TopLevel(form).isVisible();
}

bool QtDriver::Shown(toolkit::Form& form, std::string_view control) {
  const QWidget& widget = Widget(form, control);
  // visibleRegion is what the widget may paint after its ancestors' clipping.
  return widget.isVisible() && !widget.visibleRegion().isEmpty();
}

PixelRect QtDriver::Geometry(toolkit::Form& form, std::string_view control) {
  const QWidget& widget = Widget(form, control);
  const QPoint origin = widget.mapTo(&TopLevel(form), QPoint(0, 0));
  return {origin.x(), origin.y(), widget.width(), widget.height()};
}

PixelRect QtDriver::ClientArea(toolkit::Form& form) {
  const QRect r = TopLevel(form).geometry();
  return {r.left(), r.top(), r.width(), r.height()};
}

std::uint64_t QtDriver::PictureShown(toolkit::Form& form, std::string_view control) {
  const auto* box = dynamic_cast<toolkit::qt::PictureBoxWidget*>(&Widget(form, control));
  if (!box) throw std::logic_error(std::string(control) + " is not a picture box");
  const toolkit::qt::QtPicture* picture = box->shownPicture();
  return picture ? static_cast<std::uint64_t>(picture->pixmap().cacheKey()) : 0;
}

int QtDriver::LiveWindows() {
  return static_cast<int>(QApplication::allWidgets().size());
}

std::vector<std::string> QtDriver::WindowsShown() {
  std::vector<std::string> titles;
  for (const QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible()) titles.push_back(widget->windowTitle().toStdString());
  }
  std::sort(titles.begin(), titles.end());
  return titles;
}

Image QtDriver::Grab(toolkit::Form& form, std::string_view control) {
  const PixelRect at = Geometry(form, control);
  const QImage window = TopLevel(form).grab().toImage();
  return ToImage(window, QRect(at.left, at.top, at.width, at.height));
}

Image QtDriver::Grab(toolkit::Form& form) {
  const QImage window = TopLevel(form).grab().toImage();
  return ToImage(window, window.rect());
}

void QtDriver::Minimise(toolkit::Form& form) {
  TopLevel(form).showMinimized();
  QCoreApplication::processEvents();
}

void QtDriver::Restore(toolkit::Form& form) {
  TopLevel(form).showNormal();
  QCoreApplication::processEvents();
}

bool QtDriver::Minimised(toolkit::Form& form) {
  return TopLevel(form).isMinimized();
}

void QtDriver::CloseBox(toolkit::Form& form) {
  TopLevel(form).close();
}

}  // namespace behaviour
