#include "toolkit/qt/qt_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <utility>

#include "toolkit/picture_decodes.h"
#include "toolkit/qt/jpeg_coefficient_memory.h"
#include "toolkit/qt/qt_fonts.h"
#include "toolkit/qt/qt_toolkit.h"
#include "toolkit/qt/qt_widgets.h"
#include "toolkit/qt/wayland_frame.h"
#include "toolkit/rules/contrast.h"
#include "toolkit/rules/separator_lines.h"

namespace toolkit::qt {
namespace {

int Px(int twips) {
  return toolkit::TwipsToPixels(twips);
}

QRect PxRect(const toolkit::TwipsRect& rect) {
  return {Px(rect.left), Px(rect.top), Px(rect.width), Px(rect.height)};
}

QColor ToQColor(const toolkit::Rgb& rgb) {
  return {rgb.red, rgb.green, rgb.blue};
}

toolkit::Rgb ToRgb(const QColor& color) {
  return {static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
          static_cast<std::uint8_t>(color.blue())};
}

// A title bar with the system menu and a close box; a fixed single border may add minimise
// and maximise buttons, a fixed dialog border has neither. No parent: no owner.
Qt::WindowFlags FlagsFor(const toolkit::FormDef& definition) {
  Qt::WindowFlags flags = (definition.taskbarButton ? Qt::Window : Qt::Tool) |
                          Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint;
  if (definition.border == toolkit::BorderStyle::FixedSingle) {
    if (definition.minButton) flags |= Qt::WindowMinimizeButtonHint;
    if (definition.maxButton) flags |= Qt::WindowMaximizeButtonHint;
  }
  return flags;
}

bool OnWayland() {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// A compositor may still ask a window to maximise (a key of its own, a window menu), and may end
// a client whose window keeps its size in a maximised state that it was given (Weston does, at
// the next repaint). Before the compositor answers, the window comes back as a new one in no
// state, at its fixed size. Both the watch and the deferred answer end with `hooks`.
void RefuseMaximising(QWidget& window, QObject& hooks) {
  QObject::connect(window.windowHandle(), &QWindow::windowStateChanged, &hooks,
                   [&window, &hooks](Qt::WindowState state) {
                     if (state != Qt::WindowMaximized && state != Qt::WindowFullScreen) return;
                     // Not inside the event that asked: hiding destroys the native window.
                     QMetaObject::invokeMethod(
                         &hooks,
                         [&window] {
                           window.hide();
                           window.windowHandle()->setWindowStates(Qt::WindowNoState);
                           window.show();
                         },
                         Qt::QueuedConnection);
                   });
}

}  // namespace

// What the decoding thread needs of one picture, and what it hands back: the picture as
// decoded, and already scaled for the screen it is first shown on. Only the decode runs there;
// the pixmaps are made on the window's thread.
struct PictureJob {
  std::string name;
  QByteArray bytes;
  QtToolkit::PictureSizes sizes;
};
struct DecodedPicture {
  QtToolkit::PictureSizes sizes;
  QImage image;
  QImage shown;
};

std::vector<DecodedPicture> DecodeInTurn(const std::vector<PictureJob>& jobs) {
  std::vector<DecodedPicture> decoded;
  // The pictures are decoded one after the other in the same coefficient memory.
  JpegCoefficientMemory memory;
  for (const PictureJob& job : jobs) {
    QImage image = DecodeScaled(job.bytes, job.name, job.sizes.decode, &memory);
    QImage shown =
        ScaledForDisplay(image, job.sizes.display.isValid() ? job.sizes.display : image.size(),
                         job.sizes.devicePixelRatio);
    decoded.push_back({job.sizes, std::move(image), std::move(shown)});
  }
  return decoded;
}

class PictureDecodes : public toolkit::PictureDecodes<PictureJob, DecodedPicture> {
 public:
  PictureDecodes(QtToolkit& toolkit, const toolkit::FormDef& definition)
      : toolkit::PictureDecodes<PictureJob, DecodedPicture>(
            definition,
            [&toolkit](const toolkit::ControlDef& box) {
              return PictureJob{box.picture, EmbeddedPictureBytes(box.picture),
                                toolkit.SizesFor(box.pictureDisplayTwips)};
            },
            DecodeInTurn),
        toolkit_(toolkit) {}

  std::vector<toolkit::PictureRef> Take() {
    std::vector<toolkit::PictureRef> pictures =
        toolkit::PictureDecodes<PictureJob, DecodedPicture>::Take([this](DecodedPicture&& done) {
          return toolkit_.MakePicture(std::move(done.image), done.sizes, std::move(done.shown));
        });
#ifdef __GLIBC__
    // The decoder's smaller working buffers were freed on the decoding thread, into an allocator
    // arena that keeps freed memory for reuse; nothing will reuse it.
    malloc_trim(0);
#endif
    return pictures;
  }

 private:
  QtToolkit& toolkit_;
};

namespace {

bool Press(QPushButton* button) {
  if (!button || !button->isVisible() || !button->isEnabled()) return false;
  button->click();
  return true;
}

}  // namespace

WindowSurface::WindowSurface(QWidget* parent, Qt::WindowFlags flags,
                             std::vector<toolkit::LineDef> lines)
    : QWidget(parent, flags), lines_(std::move(lines)) {}

void WindowSurface::SetFocusOrder(toolkit::FocusOrder order, std::vector<QWidget*> controls) {
  const std::vector<std::size_t>& buttons = order.controls();
  for (std::size_t i = 0; i + 1 < buttons.size(); ++i) {
    QWidget::setTabOrder(controls[buttons[i]], controls[buttons[i + 1]]);
  }
  focus_ = toolkit::HandlerFocus(std::move(order));
  controls_.assign(controls.begin(), controls.end());
}

bool WindowSurface::CanTakeFocus(std::size_t control) const {
  const QPointer<QWidget>& widget = controls_[control];
  return widget && !widget->isHidden() && widget->isEnabled();
}

toolkit::FocusOrder::Shown WindowSurface::CanTakeFocus() const {
  return [this](std::size_t control) { return CanTakeFocus(control); };
}

void WindowSurface::FocusOn(std::optional<std::size_t> control) {
  if (control && controls_[*control]) controls_[*control]->setFocus(Qt::TabFocusReason);
}

std::optional<std::size_t> WindowSurface::IndexOf(const QWidget& control) const {
  const auto at = std::find(controls_.begin(), controls_.end(), &control);
  if (at == controls_.end()) return std::nullopt;
  return static_cast<std::size_t>(at - controls_.begin());
}

WindowSurface::Hiding WindowSurface::FocusedHiding(const QWidget& leaving) {
  // Qt moves the focus off a hiding widget only in the active window; an inactive one would
  // keep it on the hidden button until it is activated, and then pass it on from there.
  const std::optional<std::size_t> index = IndexOf(leaving);
  if (focusWidget() != &leaving || !index) return Hiding::Now;
  const toolkit::HandlerFocus::Hiding hiding = focus_.FocusedHides(*index, CanTakeFocus());
  if (hiding.held) return Hiding::Held;
  FocusOn(hiding.focus);
  return Hiding::Now;
}

void WindowSurface::Showing(const QWidget& control) {
  if (const std::optional<std::size_t> index = IndexOf(control)) focus_.Showing(*index);
}

void WindowSurface::HandlerStarts() {
  focus_.HandlerStarts();
}

void WindowSurface::HandlerReturned() {
  const toolkit::HandlerFocus::Settled settled = focus_.HandlerReturned(CanTakeFocus());
  FocusOn(settled.focus);
  if (settled.hide && controls_[*settled.hide]) controls_[*settled.hide]->hide();
}

void WindowSurface::FocusFirstButton() {
  FocusOn(focus_.order().First(CanTakeFocus()));
}

void WindowSurface::paintEvent(QPaintEvent* /*event*/) {
  if (lines_.empty()) return;
  QPainter painter(this);
  const toolkit::SeparatorTheme theme{ToRgb(palette().color(QPalette::Window)),
                                      ToRgb(palette().color(QPalette::Dark)),
                                      ToRgb(palette().color(QPalette::Light))};
  for (const toolkit::LineDef& definition : lines_) {
    // Laid out at 96 dpi: Qt scales layout pixels to the screen's density itself.
    const toolkit::SeparatorPixels line = toolkit::SeparatorAt(definition, 96, theme);
    if (line.band) {
      painter.fillRect(line.band->left, line.band->top, line.band->width, line.band->height,
                       ToQColor(line.color));
    } else {
      painter.setPen(QPen(ToQColor(line.color), line.width, Qt::SolidLine, Qt::FlatCap));
      painter.drawLine(line.x1, line.y1, line.x2, line.y2);
    }
  }
}

void WindowSurface::keyPressEvent(QKeyEvent* event) {
  // Only keys that no button took arrive here: a focused button presses itself on Enter.
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (Press(defaultButton_)) return;
      break;
    case Qt::Key_Escape:
      if (Press(cancelButton_)) return;
      break;
    default:
      break;
  }
  QWidget::keyPressEvent(event);
}

void WindowSurface::closeEvent(QCloseEvent* event) {
  event->ignore();
}

bool WindowHooks::eventFilter(QObject* watched, QEvent* event) {
  if (!window_.surface_) return false;
  // The close command comes to the top-level widget; the client area's palette is the one that
  // its controls' colours are measured against.
  if (event->type() == QEvent::Close && watched == &window_.TopLevel()) {
    event->ignore();
    // The unload that the program may answer with destroys this object.
    if (!window_.toolkit_.ended()) window_.events_.CloseRequested();
    return true;
  }
  if (event->type() == QEvent::PaletteChange && watched == window_.surface_) {
    window_.ApplyColors();
  }
  return false;
}

QtWindow::QtWindow(QtToolkit& toolkit, const toolkit::FormDef& definition,
                   toolkit::WindowEvents& events)
    : toolkit_(toolkit), events_(events), hooks_(std::make_unique<WindowHooks>(*this)) {
  // The pictures decode beside the building of the window, and are in the holders, or their
  // failure thrown, before the constructor returns.
  PictureDecodes pictures(toolkit_, definition);
  toolkit_.RegisterFaces();
  if (OnWayland()) {
    // Qt's own title bar there offers a maximise button whatever the flags say: the window
    // draws its own.
    auto* frame = new WaylandFrame(FlagsFor(definition));
    surface_ = new WindowSurface(frame, Qt::Widget, definition.lines);
  } else {
    surface_ = new WindowSurface(nullptr, FlagsFor(definition), definition.lines);
  }
  try {
    Build(definition, pictures);
  } catch (...) {
    delete &TopLevel();
    throw;
  }
  surface_->installEventFilter(hooks_.get());
  if (&TopLevel() != surface_) TopLevel().installEventFilter(hooks_.get());
  toolkit_.WindowLoaded(*this);
}

QtWindow::~QtWindow() {
  // First of all: from here on nothing of Qt calls into this object.
  hooks_.reset();
  if (surface_) {
    TopLevel().hide();
    TopLevel().deleteLater();
  }
  toolkit_.WindowUnloaded(*this);
}

void QtWindow::Build(const toolkit::FormDef& definition, PictureDecodes& decodes) {
  QWidget& top = TopLevel();
  surface_->setObjectName(QString::fromStdString(definition.name));
  windowFont_ = definition.font;
  ExposeWindow(top, definition);
  announcer_ = new Announcer(*surface_);
  const QSize client(Px(definition.clientWidth), Px(definition.clientHeight));
  surface_->setFixedSize(client);
  if (auto* frame = dynamic_cast<WaylandFrame*>(&top)) {
    frame->setObjectName(surface_->objectName());
    ExposeClientArea(*surface_);
    frame->Hold(*surface_);
  }
  if (definition.screenPosition) {
    // The client area's corner, not the frame's.
    const QPoint corner(Px(definition.screenPosition->left), Px(definition.screenPosition->top));
    if (&top == surface_) {
      surface_->setGeometry(QRect(corner, client));
    } else {
      top.move(corner - surface_->pos());
    }
  }
  SetCaption(definition.caption);

  // The form has checked the definition: names are unique, containers are frames defined
  // before what they hold, and default and cancel buttons are push buttons.
  std::vector<QWidget*> widgets;
  for (std::size_t i = 0; i < definition.controls.size(); ++i) {
    const toolkit::ControlDef& control = definition.controls[i];
    QWidget* parent =
        control.container.empty() ? surface_.data() : controls_.at(control.container)->widget();
    QWidget* widget = CreateWidget(control, parent);
    widgets.push_back(widget);
    controls_.emplace(control.name, std::make_unique<QtControl>(control.kind, widget));
  }
  // Fonts before captions: a caption measured in the default font would load a face that no
  // control draws with, and be measured again.
  ApplyFonts();
  for (const toolkit::ControlDef& control : definition.controls) {
    if (control.kind != toolkit::ControlKind::PictureBox) {
      controls_.at(control.name)->SetCaption(control.caption);
    }
  }

  const std::vector<toolkit::PictureRef> pictures = decodes.Take();
  for (std::size_t i = 0; i < definition.controls.size(); ++i) {
    if (pictures[i]) controls_.at(definition.controls[i].name)->SetPicture(pictures[i]);
  }

  surface_->SetFocusOrder(toolkit::FocusOrder(definition), std::move(widgets));

  const auto button = [this](const std::string& name) -> QPushButton* {
    if (name.empty()) return nullptr;
    return qobject_cast<QPushButton*>(static_cast<QtControl&>(FindControl(name)).widget());
  };
  surface_->SetDefaultButton(button(definition.defaultButton));
  surface_->SetCancelButton(button(definition.cancelButton));
  ApplyColors();
}

void QtWindow::ApplyFonts() {
  const double dpi = DeviceDotsPerInch(*surface_);
  if (dpi == fontsDpi_) return;
  fontsDpi_ = dpi;
  const QFont windowFont = ToQFont(windowFont_, dpi);
  surface_->setFont(windowFont);
  // A control without a font of its own has the window's, also inside a frame with another.
  for (const StyledWidget& styled : styled_) {
    if (styled.widget)
      styled.widget->setFont(styled.font ? ToQFont(*styled.font, dpi) : windowFont);
  }
}

void QtWindow::ApplyColors() {
  const QPalette& theme = surface_->palette();
  const toolkit::Rgb background = ToRgb(theme.color(QPalette::Window));
  const toolkit::Rgb systemText = ToRgb(theme.color(QPalette::WindowText));
  for (const StyledWidget& styled : styled_) {
    if (!styled.widget || !styled.foreColor) continue;
    const QColor wanted =
        ToQColor(toolkit::ReadableTextColor(*styled.foreColor, background, systemText));
    if (styled.widget->palette().color(QPalette::WindowText) == wanted &&
        styled.widget->palette().isBrushSet(QPalette::Active, QPalette::WindowText)) {
      continue;
    }
    QPalette palette = styled.widget->palette();
    palette.setColor(QPalette::WindowText, wanted);
    styled.widget->setPalette(palette);
  }
}

QWidget* QtWindow::CreateWidget(const toolkit::ControlDef& control, QWidget* parent) {
  QWidget* widget = nullptr;
  switch (control.kind) {
    case toolkit::ControlKind::PushButton: {
      auto* button = new QPushButton(parent);
      // Enter presses the focused button, as Space does; a plain widget needs it said.
      button->setAutoDefault(true);
      button->setFocusPolicy(control.tabIndex ? Qt::StrongFocus : Qt::NoFocus);
      const std::string name = control.name;
      QObject::connect(button, &QAbstractButton::clicked, hooks_.get(), [this, name] {
        if (toolkit_.ended()) return;
        const std::string clicked = name;  // the handler may unload this window
        events_.Clicked(clicked);
      });
      widget = button;
      break;
    }
    case toolkit::ControlKind::Label:
      widget = new CaptionLabel(parent, control.align, control.singleLine);
      break;
    case toolkit::ControlKind::Frame:
      widget = new FrameWidget(parent);
      break;
    case toolkit::ControlKind::PictureBox:
      widget = new PictureBoxWidget(parent, control.stretch);
      break;
  }
  widget->setObjectName(QString::fromStdString(control.name));
  ExposeControl(*widget, control);
  widget->setStyle(&toolkit_.style());
  // Fonts and colours follow the screen and the theme (ApplyFonts, ApplyColors).
  styled_.push_back({widget, control.font, control.foreColor});
  widget->setGeometry(PxRect(control.rect));
  return widget;
}

toolkit::Control& QtWindow::FindControl(std::string_view name) {
  const auto found = controls_.find(name);
  if (found == controls_.end()) {
    throw toolkit::ToolkitError("The window has no control named " + std::string(name));
  }
  return *found->second;
}

void QtWindow::SetCaption(const std::string& text) {
  TopLevel().setWindowTitle(QString::fromStdString(text));
}

void QtWindow::Show() {
  QWidget& top = TopLevel();
  top.show();
  if (!screenWatched_ && top.windowHandle()) {
    // A screen of another density: the fonts are chosen again for it.
    screenWatched_ = true;
    QObject::connect(top.windowHandle(), &QWindow::screenChanged, hooks_.get(),
                     [this] { ApplyFonts(); });
    if (OnWayland()) RefuseMaximising(top, *hooks_);
  }
  if (!shown_) {
    shown_ = true;
    surface_->FocusFirstButton();
  } else if (OnWayland()) {
    // A Wayland client can neither learn that its window is minimised nor un-minimise or raise
    // it: the window comes back as a new one, which the compositor shows on top.
    top.hide();
    top.show();
  } else {
    // A shown window comes back from the task bar and to the top, as a new one opens.
    if (top.isMinimized()) top.setWindowState(top.windowState() & ~Qt::WindowMinimized);
    top.raise();
  }
  top.activateWindow();
}

void QtWindow::Announce(const std::string& text) {
  if (announcer_) announcer_->Announce(QString::fromStdString(text));
}

void QtWindow::Hide() {
  if (surface_) TopLevel().hide();
}

}  // namespace toolkit::qt
