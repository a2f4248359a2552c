#include "toolkit/qt/wayland_frame.h"

#include <QCloseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "toolkit/qt/wayland_title_bar.h"

namespace toolkit::qt {

WaylandFrame::WaylandFrame(Qt::WindowFlags flags)
    // Qt drops the frameless hint beside any hint of a title bar: those are the bar's to offer.
    : QWidget(nullptr, (flags & Qt::WindowType_Mask) | Qt::FramelessWindowHint),
      bar_(new WaylandTitleBar(*this, flags)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);  // the outline
  layout->setSpacing(0);
  // The window follows the client area's fixed size and the bar's height, and nothing else.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(bar_);
}

void WaylandFrame::Hold(QWidget& client) {
  layout()->addWidget(&client);
  layout()->activate();
}

void WaylandFrame::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowTitleChange:
    case QEvent::ActivationChange:
      bar_->update();
      break;
    default:
      break;
  }
  QWidget::changeEvent(event);
}

void WaylandFrame::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setPen(QPen(palette().color(QPalette::Shadow), 0));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void WaylandFrame::closeEvent(QCloseEvent* event) {
  event->ignore();
}

}  // namespace toolkit::qt
