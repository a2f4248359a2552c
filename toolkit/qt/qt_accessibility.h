#pragma once

#include <QAccessible>
#include <QString>
#include <QWidget>

#include "toolkit/toolkit.h"

namespace toolkit::qt {

// While it lives, screen readers see this backend's widgets through the roles given below
// instead of Qt's defaults for plain widgets (an unnamed filler). Make it after the
// QApplication and before any window.
class AccessibleRoles final {
 public:
  AccessibleRoles();
  ~AccessibleRoles();
  AccessibleRoles(const AccessibleRoles&) = delete;
  AccessibleRoles& operator=(const AccessibleRoles&) = delete;
};

// The role a window's top-level widget shows to screen readers: a frame or a dialog.
void ExposeWindow(QWidget& window, const toolkit::FormDef& definition);
// A client area under a title bar of the window's own: a plain pane of the window that shows
// only the controls that are exposed.
void ExposeClientArea(QWidget& surface);
// The role of a control's widget, or none at all for one that is not exposed.
void ExposeControl(QWidget& widget, const toolkit::ControlDef& definition);

// A live status object of a window: each announcement becomes its name, and it shows anew, so
// that AT-SPI raises object:state-changed:showing on a notification, which Orca speaks at
// once wherever the focus is. It takes no room and draws nothing.
class Announcer final : public QWidget, private QAccessible::ActivationObserver {
 public:
  explicit Announcer(QWidget& window);
  ~Announcer() override;
  Announcer(const Announcer&) = delete;
  Announcer& operator=(const Announcer&) = delete;
  void Announce(const QString& text);

 private:
  // Screen readers are reached only once Qt has joined the accessibility bus, which at start-up
  // it does while the window shows: what was announced before is announced again then.
  void accessibilityActiveChanged(bool active) override;
};

}  // namespace toolkit::qt
