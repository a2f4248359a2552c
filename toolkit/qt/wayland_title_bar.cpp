#include "toolkit/qt/wayland_title_bar.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace toolkit::qt {
namespace {

// The bar's sizes follow its font, so that they grow with the user's text size; Qt scales
// them, and draws them anew, for the screen's density.
int BarHeight(const QFontMetrics& metrics) {
  return metrics.height() * 7 / 4;
}

int BarMargin(const QFontMetrics& metrics) {
  return std::max(2, BarHeight(metrics) / 8);
}

QColor Mix(const QColor& from, const QColor& to, double share) {
  const auto mix = [share](int a, int b) {
    return static_cast<int>(std::lround(a + (b - a) * share));
  };
  return {mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue())};
}

}  // namespace

TitleBarButton::TitleBarButton(Glyph glyph, QWidget& bar) : QAbstractButton(&bar), glyph_(glyph) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
  setAccessibleName(glyph == Glyph::Minimise ? QStringLiteral("Minimise")
                                             : QStringLiteral("Close"));
  setObjectName(glyph == Glyph::Minimise ? QStringLiteral("titleBarMinimise")
                                         : QStringLiteral("titleBarClose"));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TitleBarButton::sizeHint() const {
  const int side = BarHeight(fontMetrics()) - 2 * BarMargin(fontMetrics());
  return {side * 5 / 4, side};
}

void TitleBarButton::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QPalette& colors = palette();
  const QColor background = WaylandTitleBar::Background(colors);
  const QColor ink = colors.color(QPalette::WindowText);
  if (isDown()) {
    painter.fillRect(rect(), Mix(background, ink, 0.3));
  } else if (underMouse()) {
    painter.fillRect(rect(), Mix(background, ink, 0.15));
  }
  painter.setRenderHint(QPainter::Antialiasing);
  const double side = std::round(fontMetrics().height() * 0.55);
  const double stroke = std::max(1.0, std::round(side / 8));
  painter.setPen(QPen(WaylandTitleBar::Foreground(colors, window()->isActiveWindow()), stroke,
                      Qt::SolidLine, Qt::FlatCap));
  // On whole pixels, or on their middles for an odd stroke: sharp at every density.
  const QPointF middle(std::round(width() / 2.0), std::round(height() / 2.0));
  const double half = side / 2;
  switch (glyph_) {
    case Glyph::Minimise: {
      const double y = middle.y() + half - stroke / 2;
      painter.drawLine(QPointF(middle.x() - half, y), QPointF(middle.x() + half, y));
      break;
    }
    case Glyph::Close:
      painter.drawLine(middle + QPointF(-half, -half), middle + QPointF(half, half));
      painter.drawLine(middle + QPointF(-half, half), middle + QPointF(half, -half));
      break;
  }
}

WaylandTitleBar::WaylandTitleBar(QWidget& window, Qt::WindowFlags flags) : QWidget(&window) {
  setObjectName(QStringLiteral("titleBar"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* buttons = new QHBoxLayout(this);
  buttons->addStretch();
  // The buttons act on the top-level widget, as the frame's own would; they go with the window.
  if (flags.testFlag(Qt::WindowMinimizeButtonHint)) {
    auto* minimise = new TitleBarButton(TitleBarButton::Glyph::Minimise, *this);
    QObject::connect(minimise, &QAbstractButton::clicked, this,
                     [this] { this->window()->showMinimized(); });
    buttons->addWidget(minimise);
  }
  if (flags.testFlag(Qt::WindowCloseButtonHint)) {
    auto* close = new TitleBarButton(TitleBarButton::Glyph::Close, *this);
    QObject::connect(close, &QAbstractButton::clicked, this, [this] { this->window()->close(); });
    buttons->addWidget(close);
  }
  SpaceButtons();
}

void WaylandTitleBar::SpaceButtons() {
  const int margin = Margin();
  layout()->setContentsMargins(margin, margin, margin, margin);
  layout()->setSpacing(margin);
}

void WaylandTitleBar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) SpaceButtons();
  QWidget::changeEvent(event);
}

int WaylandTitleBar::Height() const {
  return BarHeight(fontMetrics());
}

int WaylandTitleBar::Margin() const {
  return BarMargin(fontMetrics());
}

QSize WaylandTitleBar::sizeHint() const {
  // As wide as the window's client area makes it.
  return {minimumSizeHint().width(), Height()};
}

QSize WaylandTitleBar::minimumSizeHint() const {
  return {layout()->minimumSize().width(), Height()};
}

QColor WaylandTitleBar::Background(const QPalette& palette) {
  // A shade apart from the client area below it, on light, dark and high-contrast themes alike.
  return Mix(palette.color(QPalette::Window), palette.color(QPalette::WindowText), 0.12);
}

QColor WaylandTitleBar::Foreground(const QPalette& palette, bool active) {
  const QColor text = palette.color(QPalette::WindowText);
  return active ? text : Mix(text, Background(palette), 0.3);
}

void WaylandTitleBar::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QPalette& colors = palette();
  painter.fillRect(rect(), Background(colors));

  // The caption, left of the buttons, cut short with an ellipsis where it does not fit.
  int right = width() - Margin();
  for (const QWidget* button : findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
    if (!button->isHidden()) right = std::min(right, button->x());
  }
  const int left = 2 * Margin();
  QFont bold = font();
  bold.setBold(true);
  painter.setFont(bold);
  const QFontMetrics metrics(bold);
  const QRect room(left, 0, std::max(0, right - Margin() - left), height());
  painter.setPen(Foreground(colors, window()->isActiveWindow()));
  painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                   metrics.elidedText(window()->windowTitle(), Qt::ElideRight, room.width()));
}

void WaylandTitleBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  // The compositor moves the window while the button is held.
  if (QWindow* handle = window()->windowHandle()) handle->startSystemMove();
  event->accept();
}

void WaylandTitleBar::mouseDoubleClickEvent(QMouseEvent* event) {
  // A fixed-size window has nothing to maximise into.
  event->accept();
}

}  // namespace toolkit::qt
