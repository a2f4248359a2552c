#pragma once

#include <QLabel>
#include <QWidget>

#include "toolkit/toolkit.h"

namespace toolkit::qt {

class QtPicture;

// A picture box: no border, no focus; draws its picture or nothing. With stretching it scales
// the picture to fill the box exactly and never changes its own size.
class PictureBoxWidget final : public QWidget {
 public:
  PictureBoxWidget(QWidget* parent, bool stretch);

  // A null reference empties the box; anything but a QtPicture is a ToolkitError.
  void SetPicture(toolkit::PictureRef picture);
  const toolkit::PictureRef& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool stretch_;
  toolkit::PictureRef picture_;
  const QtPicture* shown_ = nullptr;
};

// A frame: a border around its controls, with its caption on the top edge or none. The border
// runs through the middle of the first text line, caption or not, as Windows draws group boxes,
// so that controls placed a text line below the frame's top lie inside it.
class FrameWidget final : public QWidget {
 public:
  explicit FrameWidget(QWidget* parent);

  void SetCaption(const QString& text);
  const QString& caption() const { return caption_; }
  // Where the caption is drawn, in the frame's coordinates; empty without a caption.
  QRect CaptionRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
};

// A label of fixed size: text from the top, left-aligned or centred, wrapped at word
// boundaries, cut off below. A label defined to keep one line never wraps, and draws a caption
// with two columns that would not fit whole as two runs (toolkit/rules/padded_caption.h).
class CaptionLabel final : public QLabel {
 public:
  CaptionLabel(QWidget* parent, toolkit::TextAlign align, bool singleLine);

  void SetCaption(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool singleLine_;
};

}  // namespace toolkit::qt
