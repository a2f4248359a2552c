#include "toolkit/qt/qt_widgets.h"

#include <qdrawutil.h>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <cmath>
#include <string_view>
#include <utility>

#include "toolkit/qt/qt_fonts.h"
#include "toolkit/qt/qt_pictures.h"
#include "toolkit/rules/padded_caption.h"

namespace toolkit::qt {

PictureBoxWidget::PictureBoxWidget(QWidget* parent, bool stretch)
    : QWidget(parent), stretch_(stretch) {
  setFocusPolicy(Qt::NoFocus);
}

void PictureBoxWidget::SetPicture(toolkit::PictureRef picture) {
  const auto* shown = dynamic_cast<const QtPicture*>(picture.get());
  if (picture && !shown)
    throw toolkit::ToolkitError("A picture box shows only pictures of this toolkit");
  picture_ = std::move(picture);
  shown_ = shown;
  update();
}

void PictureBoxWidget::paintEvent(QPaintEvent* /*event*/) {
  if (!shown_) return;  // the container shows through
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Made again from the decoded picture only when the density painted at is new to it: that
  // of the surface under the painter (the window's backing store, or an image it renders to).
  const QPixmap& pixmap =
      shown_->PixmapFor(painter.paintEngine()->paintDevice()->devicePixelRatioF());
  if (stretch_) {
    // A pixmap made for this box at this density is drawn pixel for pixel: its whole device
    // pixels overlap a fractional box edge by less than one, which the widget clips, where
    // fitting it into the fractional size would resample and blur it.
    const qreal ratio = pixmap.devicePixelRatioF();
    const QSizeF native(pixmap.width() / ratio, pixmap.height() / ratio);
    if (std::abs(native.width() - width()) < 1 && std::abs(native.height() - height()) < 1) {
      painter.drawPixmap(QRectF(QPointF(0, 0), native), pixmap, QRectF(pixmap.rect()));
    } else {
      painter.drawPixmap(rect(), pixmap);
    }
  } else {
    painter.drawPixmap(0, 0, pixmap);
  }
}

namespace {
// The caption's place on the border, as Windows has it: a few pixels in, with a gap either side.
constexpr int kCaptionLeft = 8;
constexpr int kCaptionGap = 2;
}  // namespace

FrameWidget::FrameWidget(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
}

void FrameWidget::SetCaption(const QString& text) {
  caption_ = text;
  update();
}

QRect FrameWidget::CaptionRect() const {
  if (caption_.isEmpty()) return {};
  const DrawnFont drawn(font(), *this);
  // One pixel more for bold drawn twice a pixel apart.
  return {kCaptionLeft, 0,
          static_cast<int>(std::ceil(drawn.Advance(caption_))) + 1 + 2 * kCaptionGap,
          static_cast<int>(std::ceil(drawn.LineHeight()))};
}

void FrameWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // An etched groove in the palette's shades; styles' own group-box frames keep room for a
  // title above them, which the layout does not leave.
  const int line = static_cast<int>(std::ceil(DrawnFont(font(), *this).LineHeight()));
  qDrawShadeRect(&painter, rect().adjusted(0, line / 2 - 1, 0, 0), palette(), /*sunken=*/true,
                 /*lineWidth=*/1, /*midLineWidth=*/0);
  const QRect caption = CaptionRect();
  if (caption.isEmpty()) return;
  painter.fillRect(caption, palette().window());
  style()->drawItemText(&painter, caption, Qt::AlignCenter, palette(), isEnabled(), caption_,
                        QPalette::WindowText);
}

CaptionLabel::CaptionLabel(QWidget* parent, toolkit::TextAlign align, bool singleLine)
    : QLabel(parent), singleLine_(singleLine) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignTop |
               (align == toolkit::TextAlign::Center ? Qt::AlignHCenter : Qt::AlignLeft));
  setFocusPolicy(Qt::NoFocus);
  setWordWrap(!singleLine_);
}

void CaptionLabel::SetCaption(const QString& text) {
  setText(text);
}

void CaptionLabel::paintEvent(QPaintEvent* event) {
  const QByteArray caption = text().toUtf8();
  const QRect area = contentsRect();
  // Measured as the text is drawn (see DrawnFont).
  const auto runs = singleLine_ ? toolkit::PaddedCaptionRuns(
                                      std::string_view(caption.constData(), caption.size()),
                                      DrawnFont(font(), *this).Advance(text()), area.width())
                                : std::nullopt;
  if (!runs) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  const auto draw = [&](const QRect& room, Qt::Alignment align, std::string_view run) {
    style()->drawItemText(&painter, room, static_cast<int>(Qt::AlignTop | align), palette(),
                          isEnabled(), QString::fromUtf8(run.data(), std::ssize(run)),
                          foregroundRole());
  };
  draw(area, Qt::AlignLeft, runs->lead);
  draw(QRect(area.left(), area.top(), runs->tailEnd, area.height()), Qt::AlignRight, runs->tail);
}

}  // namespace toolkit::qt
