#include "toolkit/qt/qt_accessibility.h"

#include <QAccessibleWidget>
#include <QList>
#include <QVariant>

#include "toolkit/qt/qt_widgets.h"

namespace toolkit::qt {
namespace {

// Widget properties that carry a widget's role, or its absence, to the interface factory.
constexpr const char* kRoleProperty = "zarnelAccessibleRole";
constexpr const char* kUnexposedProperty = "zarnelUnexposed";

// The children a screen reader may see: those not kept from it, windows excepted.
QList<QWidget*> ExposedChildren(const QWidget& widget) {
  QList<QWidget*> exposed;
  for (QObject* child : widget.children()) {
    auto* childWidget = qobject_cast<QWidget*>(child);
    if (childWidget && !childWidget->isWindow() &&
        !childWidget->property(kUnexposedProperty).toBool()) {
      exposed.append(childWidget);
    }
  }
  return exposed;
}

// A widget of ours with the role that it was given; a frame is named by its caption.
class ExposedWidget final : public QAccessibleWidget {
 public:
  ExposedWidget(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      if (const auto* frame = dynamic_cast<const FrameWidget*>(widget())) return frame->caption();
    }
    return QAccessibleWidget::text(kind);
  }

  int childCount() const override { return static_cast<int>(ExposedChildren(*widget()).size()); }

  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> children = ExposedChildren(*widget());
    if (index < 0 || index >= children.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(children.at(index));
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    return static_cast<int>(
        ExposedChildren(*widget()).indexOf(qobject_cast<QWidget*>(child->object())));
  }
};

// A widget kept from screen readers: should one reach it all the same, it is not there.
class UnexposedWidget final : public QAccessibleWidget {
 public:
  explicit UnexposedWidget(QWidget* widget) : QAccessibleWidget(widget, QAccessible::NoRole) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.invisible = true;
    state.offscreen = true;
    return state;
  }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
};

QAccessibleInterface* CreateInterface(const QString& /*className*/, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (widget->property(kUnexposedProperty).toBool()) return new UnexposedWidget(widget);
  const QVariant role = widget->property(kRoleProperty);
  if (!role.isValid()) return nullptr;  // Qt's own interface: buttons, labels
  return new ExposedWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}

void SetRole(QWidget& widget, QAccessible::Role role) {
  widget.setProperty(kRoleProperty, static_cast<int>(role));
}

}  // namespace

AccessibleRoles::AccessibleRoles() {
  QAccessible::installFactory(&CreateInterface);
}

AccessibleRoles::~AccessibleRoles() {
  QAccessible::removeFactory(&CreateInterface);
}

void ExposeWindow(QWidget& window, const toolkit::FormDef& definition) {
  SetRole(window, toolkit::ExposedAsDialog(definition) ? QAccessible::Dialog : QAccessible::Window);
}

void ExposeClientArea(QWidget& surface) {
  SetRole(surface, QAccessible::Client);
}

void ExposeControl(QWidget& widget, const toolkit::ControlDef& definition) {
  if (!definition.exposed) {
    widget.setProperty(kUnexposedProperty, true);
    return;
  }
  switch (definition.kind) {
    case toolkit::ControlKind::Frame:
      SetRole(widget, QAccessible::Grouping);
      break;
    case toolkit::ControlKind::PictureBox:
      SetRole(widget, QAccessible::Graphic);
      break;
    case toolkit::ControlKind::PushButton:
    case toolkit::ControlKind::Label:
      break;  // Qt's own push button and label are what a screen reader expects
  }
}

Announcer::Announcer(QWidget& window) : QWidget(&window) {
  setObjectName(QStringLiteral("announcer"));
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(0, 0, 0, 0);
  SetRole(*this, QAccessible::Notification);
  hide();
  QAccessible::installActivationObserver(this);
}

Announcer::~Announcer() {
  QAccessible::removeActivationObserver(this);
}

void Announcer::accessibilityActiveChanged(bool active) {
  if (!active || accessibleName().isEmpty()) return;
  // After Qt has finished joining: it tells of the change before it can send anything.
  QMetaObject::invokeMethod(
      this, [this] { Announce(accessibleName()); }, Qt::QueuedConnection);
}

void Announcer::Announce(const QString& text) {
  setAccessibleName(text);
  // Showing it again is what the screen reader hears, even when the text repeats.
  hide();
  show();
}

}  // namespace toolkit::qt
