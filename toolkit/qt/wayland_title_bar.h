#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPalette>
#include <QWidget>

namespace toolkit::qt {

// A button of the title bar: a glyph drawn in the palette's colours at the screen's density. It
// never takes the keyboard focus, so the window's own focus order stays as it is.
class TitleBarButton final : public QAbstractButton {
 public:
  enum class Glyph { Minimise, Close };
  TitleBarButton(Glyph glyph, QWidget& bar);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Glyph glyph_;
};

// The title bar that a window draws itself where Qt would draw its own, which offers a maximise
// button on every window whatever its flags say: the window's caption, a minimise button and a
// close button where `flags` ask for them; the close button sends the window the close command
// of its frame. Dragging the bar lets the compositor move the window (a client cannot place its
// own); nothing maximises it, not even a double click.
class WaylandTitleBar final : public QWidget {
 public:
  WaylandTitleBar(QWidget& window, Qt::WindowFlags flags);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // The bar's colours in `palette`, which the buttons share.
  static QColor Background(const QPalette& palette);
  static QColor Foreground(const QPalette& palette, bool active);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void SpaceButtons();
  int Height() const;
  int Margin() const;
};

}  // namespace toolkit::qt
