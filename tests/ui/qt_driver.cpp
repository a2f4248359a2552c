/*
 * Implements the Qt driver: each call goes from the form to the QWidget of its Qt window, then to
 * a child found by object name, and either reads widget state or sends QTest input. Missing
 * widgets and widgets of the wrong kind throw std::logic_error, while Click, Activate and so Press
 * and Focused record a fatal gtest failure when a precondition fails. Focus reads and key presses
 * first make the window active, because QApplication::focusWidget reports the focused widget of
 * the active window.
 */
#include "tests/ui/qt_driver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

#include "toolkit/qt/qt_pictures.h"
#include "toolkit/qt/qt_widgets.h"
#include "toolkit/qt/qt_window.h"

namespace uitest {
namespace {

// The size is passed explicitly because a string_view need not end in a null character.
QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

Qt::Key ToQtKey(Key key) {
  switch (key) {
    case Key::Tab:
      return Qt::Key_Tab;
    case Key::Space:
      return Qt::Key_Space;
    case Key::Enter:
      return Qt::Key_Return;
    case Key::Escape:
      return Qt::Key_Escape;
  }
  // Reached only for a value outside the four enumerators.
  return Qt::Key_unknown;
}

}  // namespace

QWidget& QtDriver::TopLevel(toolkit::Form& form) {
  // The cast on a reference throws std::bad_cast when the form's window is not a Qt window.
  auto& window = dynamic_cast<toolkit::qt::QtWindow&>(form.window());
  if (!window.widget()) throw std::logic_error("the window has no widget");
  return *window.widget();
}

QWidget& QtDriver::Widget(toolkit::Form& form, std::string_view control) {
  // findChild searches all descendants, so controls inside frames are found too.
  auto* widget = TopLevel(form).findChild<QWidget*>(ToQString(control));
  if (!widget) throw std::logic_error("no widget named " + std::string(control));
  return *widget;
}

void QtDriver::Activate(QWidget& window) {
  window.activateWindow();
  // A failed ASSERT here returns only from this helper, not from the calling test.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << "the window did not become active";
}

void QtDriver::Click(toolkit::Form& form, std::string_view control) {
  QWidget& widget = Widget(form, control);
  // On failure the helper returns before sending the click.
  ASSERT_TRUE(Shown(form, control)) << "a user cannot click " << control << ": it is not shown";
  QTest::mouseClick(&widget, Qt::LeftButton);
}

void QtDriver::Press(toolkit::Form& form, Key key) {
  QWidget& window = TopLevel(form);
  Activate(window);
  QWidget* target = QApplication::focusWidget();
  // With nothing focused the key goes to the window itself.
  QTest::keyClick(target ? target : &window, ToQtKey(key));
}

std::string QtDriver::Focused(toolkit::Form& form) {
  QWidget& window = TopLevel(form);
  Activate(window);
  const QWidget* focused = QApplication::focusWidget();
  // The window itself, or a widget of another window, counts as no focused control.
  if (!focused || focused == &window || focused->window() != &window) return "";
  return focused->objectName().toStdString();
}

std::string QtDriver::Title(toolkit::Form& form) {
  return TopLevel(form).windowTitle().toStdString();
}

std::string QtDriver::Text(toolkit::Form& form, std::string_view control) {
  QWidget& widget = Widget(form, control);
  if (const auto* label = qobject_cast<QLabel*>(&widget)) return label->text().toStdString();
  if (const auto* button = qobject_cast<QPushButton*>(&widget)) {
    // A doubled ampersand is drawn as one, so the text is returned as the user sees it.
    return button->text().replace(QStringLiteral("&&"), QStringLiteral("&")).toStdString();
  }
  if (const auto* frame = dynamic_cast<toolkit::qt::FrameWidget*>(&widget)) {
    return frame->caption().toStdString();
  }
  throw std::logic_error(std::string(control) + " shows no text");
}

bool QtDriver::WindowShown(toolkit::Form& form) {
  // Short-circuits, so TopLevel is never reached for an unloaded form.
  return form.IsLoaded() && TopLevel(form).isVisible();
}

bool QtDriver::Shown(toolkit::Form& form, std::string_view control) {
  const QWidget& widget = Widget(form, control);
  // visibleRegion is what the widget may paint after its ancestors' clipping.
  return widget.isVisible() && !widget.visibleRegion().isEmpty();
}

PixelRect QtDriver::Geometry(toolkit::Form& form, std::string_view control) {
  const QRect r = Widget(form, control).geometry();
  return {r.left(), r.top(), r.width(), r.height()};
}

PixelRect QtDriver::ClientArea(toolkit::Form& form) {
  // A top-level widget's geometry leaves out the frame: the client area's screen position and
  // size.
  const QRect r = TopLevel(form).geometry();
  return {r.left(), r.top(), r.width(), r.height()};
}

std::uint64_t QtDriver::PictureShown(toolkit::Form& form, std::string_view control) {
  const auto* box = dynamic_cast<toolkit::qt::PictureBoxWidget*>(&Widget(form, control));
  if (!box) throw std::logic_error(std::string(control) + " is not a picture box");
  const toolkit::qt::QtPicture* picture = box->shownPicture();
  // Pixmaps sharing one picture's data share a cache key, so equal keys mean the same picture.
  return picture ? static_cast<std::uint64_t>(picture->pixmap().cacheKey()) : 0;
}

void QtDriver::Minimise(toolkit::Form& form) {
  TopLevel(form).showMinimized();
  // Runs pending events so the next read sees the new window state.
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
  // Sends the window a close event, as the frame's close command does.
  TopLevel(form).close();
}

}  // namespace uitest
