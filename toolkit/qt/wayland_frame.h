#pragma once

#include <QWidget>

namespace toolkit::qt {

class WaylandTitleBar;

// The top-level widget of a window on a Wayland compositor that leaves the title bar to its
// clients: frameless, so that Qt draws none, with a title bar of its own above the client area.
// The client area keeps its size and everything in it; a one-pixel outline goes round both, as
// no compositor without decorations draws one, and a window over another of its colour would
// otherwise have no edge.
class WaylandFrame final : public QWidget {
 public:
  // `flags`: the window's, whose title-bar buttons the bar offers.
  explicit WaylandFrame(Qt::WindowFlags flags);
  // Takes `client` in under the bar.
  void Hold(QWidget& client);

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // The window goes by being unloaded, never by Qt's close.
  void closeEvent(QCloseEvent* event) override;

 private:
  WaylandTitleBar* bar_;
};

}  // namespace toolkit::qt
