/*
 * Implements the behaviour suite's Driver on Qt widgets. It finds a form's controls by object name
 * under the top-level window of the form's surface, acts on them with QTest mouse and key events,
 * and reads back titles, texts, geometry, pixels and palette shades. Lengths are converted from
 * layout pixels to device pixels by the window's device pixel ratio, so results match grabbed
 * images. Themes and densities are applied by scoped objects whose destructors put the earlier
 * palette or screen configuration back, so they must outlive the checks that depend on them.
 */
#include "tests/qt/qt_driver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <qpa/qplatformnativeinterface.h>

#include "tests/qt/qt_window_peer.h"
#include "toolkit/qt/qt_fonts.h"
#include "toolkit/qt/qt_pictures.h"
#include "toolkit/qt/qt_widgets.h"
#include "toolkit/qt/qt_window.h"
#include "toolkit/qt/wayland_title_bar.h"
#include "toolkit/rules/padded_caption.h"

namespace behaviour {
namespace {

// Passes the view's size explicitly, since a string_view need not end in a NUL.
QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Pixels are stored row by row, top row first, so pixel (x, y) is at index y * width + x.
Image ToImage(const QImage& grabbed, const QRect& area) {
  const QImage rgb = grabbed.copy(area).convertToFormat(QImage::Format_RGB32);
  Image image{rgb.width(), rgb.height(), {}};
  image.pixels.reserve(static_cast<std::size_t>(rgb.width() * rgb.height()));
  for (int y = 0; y < rgb.height(); ++y) {
    for (int x = 0; x < rgb.width(); ++x) {
      const QRgb pixel = rgb.pixel(x, y);
      image.pixels.push_back({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    }
  }
  return image;
}

// Layout pixels to device pixels; rounding keeps the order of any two lengths.
int ToDevice(double layout, double scale) {
  // Example: 10 layout pixels at scale 1.25 give lround(12.5) = 13, since lround rounds halves
  // away from zero.
  return static_cast<int>(std::lround(layout * scale));
}

Colour ToColour(const QColor& color) {
  return {color.red(), color.green(), color.blue()};
}

// Bold that the font engine cannot draw is drawn twice a pixel apart: a pixel wider in all.
int BoldExtra(const QFont& font) {
  return toolkit::qt::SimulatesBold(font) ? 1 : 0;
}

// Palettes as users set them: a dark scheme, and black high contrast.
QPalette DarkPalette() {
  QPalette palette(QColor(53, 53, 53));
  palette.setColor(QPalette::WindowText, Qt::white);
  palette.setColor(QPalette::ButtonText, Qt::white);
  palette.setColor(QPalette::Text, Qt::white);
  palette.setColor(QPalette::Base, QColor(42, 42, 42));
  return palette;
}

QPalette HighContrastPalette() {
  QPalette palette(Qt::black);
  palette.setColor(QPalette::WindowText, Qt::white);
  palette.setColor(QPalette::ButtonText, Qt::white);
  palette.setColor(QPalette::Text, Qt::white);
  palette.setColor(QPalette::Base, Qt::black);
  palette.setColor(QPalette::Light, Qt::white);
  palette.setColor(QPalette::Dark, QColor(128, 128, 128));
  return palette;
}

class QtThemeInUse final : public ThemeInUse {
 public:
  // Saves the current palette before replacing it. Processing events lets widgets handle the
  // palette change before the test reads their colours.
  explicit QtThemeInUse(const QPalette& palette) : old_(QApplication::palette()) {
    QApplication::setPalette(palette);
    QCoreApplication::processEvents();
  }
  // Puts the saved palette back, and processes events so later tests start from it.
  ~QtThemeInUse() override {
    QApplication::setPalette(old_);
    QCoreApplication::processEvents();
  }
  QtThemeInUse(const QtThemeInUse&) = delete;
  QtThemeInUse& operator=(const QtThemeInUse&) = delete;

 private:
  QPalette old_;
};

// The screens of the offscreen platform, set as its own configuration sets them: screens come
// and go through Qt's window system interface, and the windows on a screen that goes move to
// the one that is left, as when a monitor is unplugged.
class OffscreenScreens {
 public:
  // Both configuration functions are looked up by name from the platform integration. If either is
  // missing, it throws before changing anything, so a density change fails at once on any other
  // platform.
  OffscreenScreens() {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    get_ = native ? reinterpret_cast<Get>(native->nativeResourceForIntegration("configuration"))
                  : nullptr;
    set_ = native ? reinterpret_cast<Set>(native->nativeResourceForIntegration("setConfiguration"))
                  : nullptr;
    if (!get_ || !set_) throw std::logic_error("densities change only on the offscreen platform");
    native_ = native;
  }
  QJsonObject Configuration() const { return get_(native_); }
  void Configure(const QJsonObject& configuration) const { set_(configuration, native_); }
  // From the screens of `from` to those of `to`: the new ones join first, then the old ones go.
  void Replace(const QJsonObject& from, const QJsonObject& to) const {
    // Example: going from screen A to "A denser", the first configuration holds both screens and
    // the second only the new one. There is never a moment with no screen, and windows on A move
    // to the new screen when A leaves.
    QJsonObject both = to;
    QJsonArray screens = from["screens"].toArray();
    for (const QJsonValue& screen : to["screens"].toArray()) screens.append(screen);
    both["screens"] = screens;
    Configure(both);
    Configure(to);
  }

 private:
  using Get = QJsonObject (*)(QPlatformNativeInterface*);
  using Set = void (*)(const QJsonObject&, QPlatformNativeInterface*);
  QPlatformNativeInterface* native_ = nullptr;
  Get get_ = nullptr;
  Set set_ = nullptr;
};

class QtDensityInUse final : public DensityInUse {
 public:
  // before_ can read screens_ here because members are built in declaration order, and screens_ is
  // declared first. Each screen's dpr is multiplied by the factor, with a missing dpr taken as
  // 1.0; for example, 1.25 with factor 2 gives 2.5. The " denser" suffix keeps the new screens'
  // names apart from the old while both are configured.
  explicit QtDensityInUse(double factor) : before_(screens_.Configuration()) {
    QJsonArray denser;
    for (const QJsonValue& value : before_["screens"].toArray()) {
      QJsonObject screen = value.toObject();
      screen["name"] = screen["name"].toString() + QStringLiteral(" denser");
      screen["dpr"] = screen["dpr"].toDouble(1.0) * factor;
      denser.append(screen);
    }
    after_ = before_;
    after_["screens"] = denser;
    screens_.Replace(before_, after_);
  }
  // Reverses the change the same way: the original screens join first, then the denser ones leave.
  ~QtDensityInUse() override { screens_.Replace(after_, before_); }
  QtDensityInUse(const QtDensityInUse&) = delete;
  QtDensityInUse& operator=(const QtDensityInUse&) = delete;

 private:
  OffscreenScreens screens_;
  QJsonObject before_;
  QJsonObject after_;
};

}  // namespace

std::unique_ptr<Driver> MakeDriver() {
  return std::make_unique<QtDriver>();
}

// The dynamic_cast to a reference throws std::bad_cast when the form's window is not a QtWindow. A
// window without a surface throws logic_error.
QWidget& QtDriver::Client(toolkit::Form& form) {
  QWidget* surface =
      toolkit::qt::testing::SurfaceOf(dynamic_cast<toolkit::qt::QtWindow&>(form.window()));
  if (!surface) throw std::logic_error("the window has no widget");
  return *surface;
}

QWidget& QtDriver::TopLevel(toolkit::Form& form) {
  return *Client(form).window();
}

// findChild searches all descendants recursively and returns the first widget with that object
// name.
QWidget& QtDriver::Widget(toolkit::Form& form, std::string_view control) {
  auto* widget = TopLevel(form).findChild<QWidget*>(ToQString(control));
  if (!widget) throw std::logic_error("no widget named " + std::string(control));
  return *widget;
}

void QtDriver::Activate(QWidget& window) {
  window.activateWindow();
  // A failed ASSERT returns only from this function; callers carry on, but the test is already
  // marked failed.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << "the window did not become active";
}

// After this, widgets of windows unloaded earlier are gone, so widget counts taken next reflect
// only live windows.
void QtDriver::Pump() {
  QCoreApplication::processEvents();
  // Unloaded windows' widgets go as they would on the loop's next turn.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Replaces any earlier step, and disconnects the old slot so that only one step runs per timeout.
// A 0 ms timer fires once per turn of the event loop until the step returns false. The lambda
// captures this, so the driver must outlive the running timer.
void QtDriver::OnEachTurn(std::function<bool()> step) {
  step_ = std::move(step);
  stepper_.disconnect();
  QObject::connect(&stepper_, &QTimer::timeout, [this] {
    if (!step_()) stepper_.stop();
  });
  stepper_.start(0);
}

// An unknown name throws before the check. A hidden or fully clipped control fails the assertion
// instead of being clicked, and QTest clicks at the widget's centre.
void QtDriver::Click(toolkit::Form& form, std::string_view control) {
  QWidget& widget = Widget(form, control);
  ASSERT_TRUE(Shown(form, control)) << "a user cannot click " << control << ": it is not shown";
  QTest::mouseClick(&widget, Qt::LeftButton);
}

// The window is activated first so that the focus widget belongs to it. When nothing has focus,
// the key goes to the client surface.
void QtDriver::Press(toolkit::Form& form, Key key) {
  QWidget& window = TopLevel(form);
  Activate(window);
  QWidget* target = QApplication::focusWidget();
  if (!target) target = &Client(form);
  switch (key) {
    case Key::Tab:
      QTest::keyClick(target, Qt::Key_Tab);
      break;
    case Key::ShiftTab:
      QTest::keyClick(target, Qt::Key_Backtab, Qt::ShiftModifier);
      break;
    case Key::Space:
      QTest::keyClick(target, Qt::Key_Space);
      break;
    case Key::Enter:
      QTest::keyClick(target, Qt::Key_Return);
      break;
    case Key::Escape:
      QTest::keyClick(target, Qt::Key_Escape);
      break;
  }
}

// Returns an empty string when focus rests on the window itself, on its client surface, or on a
// widget of another window, so only a named control counts.
std::string QtDriver::Focused(toolkit::Form& form) {
  QWidget& window = TopLevel(form);
  Activate(window);
  const QWidget* focused = QApplication::focusWidget();
  if (!focused || focused == &window || focused == &Client(form) || focused->window() != &window)
    return "";
  return focused->objectName().toStdString();
}

std::string QtDriver::ActiveWindowTitle() {
  const QWidget* active = QApplication::activeWindow();
  return active ? active->windowTitle().toStdString() : "";
}

std::string QtDriver::FocusedText() {
  const QWidget* active = QApplication::activeWindow();
  const auto* button = active ? qobject_cast<QPushButton*>(active->focusWidget()) : nullptr;
  return button ? button->text().toStdString() : "";
}

std::string QtDriver::Title(toolkit::Form& form) {
  return TopLevel(form).windowTitle().toStdString();
}

// Button captions store a literal ampersand doubled; for example, "Fish && Chips" is reported as
// "Fish & Chips". Any widget that is not a label, push button or frame throws.
std::string QtDriver::Text(toolkit::Form& form, std::string_view control) {
  QWidget& widget = Widget(form, control);
  if (const auto* label = qobject_cast<QLabel*>(&widget)) return label->text().toStdString();
  if (const auto* button = qobject_cast<QPushButton*>(&widget)) {
    return button->text().replace(QStringLiteral("&&"), QStringLiteral("&")).toStdString();
  }
  if (const auto* frame = dynamic_cast<toolkit::qt::FrameWidget*>(&widget)) {
    return frame->caption().toStdString();
  }
  throw std::logic_error(std::string(control) + " shows no text");
}

bool QtDriver::WindowShown(toolkit::Form& form) {
  return form.IsLoaded() && TopLevel(form).isVisible();
}

bool QtDriver::Shown(toolkit::Form& form, std::string_view control) {
  const QWidget& widget = Widget(form, control);
  // visibleRegion is what the widget may paint after its ancestors' clipping.
  return widget.isVisible() && !widget.visibleRegion().isEmpty();
}

double QtDriver::Scale(toolkit::Form& form) {
  return TopLevel(form).devicePixelRatioF();
}

// The width and height come from rounding both edges, not the size alone. Example at 1.25: origin
// x 10 and width 75 give left 13 and right lround(106.25) = 106, so width 93. Neighbouring
// controls therefore meet exactly in device pixels.
PixelRect QtDriver::Geometry(toolkit::Form& form, std::string_view control) {
  const QWidget& widget = Widget(form, control);
  const QPoint origin = widget.mapTo(&Client(form), QPoint(0, 0));
  const double scale = Scale(form);
  const int left = ToDevice(origin.x(), scale);
  const int top = ToDevice(origin.y(), scale);
  return {left, top, ToDevice(origin.x() + widget.width(), scale) - left,
          ToDevice(origin.y() + widget.height(), scale) - top};
}

// The position is the top-level window's geometry origin plus the client's offset inside it,
// converted like Geometry.
PixelRect QtDriver::ClientArea(toolkit::Form& form) {
  const QWidget& top = TopLevel(form);
  const QWidget& client = Client(form);
  const QRect r(top.geometry().topLeft() + client.mapTo(&top, QPoint(0, 0)), client.size());
  const double scale = Scale(form);
  return {ToDevice(r.left(), scale), ToDevice(r.top(), scale), ToDevice(r.width(), scale),
          ToDevice(r.height(), scale)};
}

// Returns, all in device pixels: the text's needed width and height, the room the control gives
// it, and one line's height. Needed sizes are measured in the drawn font's units, divided by
// unitsPerLayoutPixel, then scaled.
TextFit QtDriver::MeasureText(toolkit::Form& form, std::string_view control) {
  QWidget& widget = Widget(form, control);
  // Measured in the font and the units that the text is drawn in.
  const toolkit::qt::DrawnFont drawn(widget.font(), widget);
  const QFontMetrics metrics(drawn.font());
  const double scale = Scale(form);
  const auto device = [&](double units) {
    return ToDevice(units / drawn.unitsPerLayoutPixel(), scale);
  };
  QRect needed;  // in the drawn font's units
  QRect room;    // in layout pixels
  int line = metrics.height();
  if (const auto* label = qobject_cast<QLabel*>(&widget)) {
    const int flags =
        static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    // A height of 1 << 20 leaves wrapping limited only by the label's width.
    const QRect unbounded = drawn.Map(QRect(0, 0, label->width(), 1 << 20));
    needed = metrics.boundingRect(unbounded, flags, label->text());
    if (!label->wordWrap()) {
      // A label kept to one line draws a caption in two columns as the lead, at least a space
      // and the tail (toolkit/rules/padded_caption.h); any other whole, however wide.
      const QByteArray text = label->text().toUtf8();
      const auto padded =
          toolkit::SplitPaddedCaption(std::string_view(text.constData(), text.size()));
      const int advance = static_cast<int>(std::ceil(
          QFontMetricsF(drawn.font())
              .horizontalAdvance(padded ? QString::fromUtf8(std::string(padded->lead) + " " +
                                                            std::string(padded->tail))
                                        : label->text())));
      // A padded caption's width is always its lead, one space and its tail, even if the laid-out
      // text measured wider. Any other text keeps the larger of the two measures.
      needed.setWidth(padded ? advance : std::max(needed.width(), advance));
    }
    // The line height is taken from one "X" under the same flags and area, so it reflects the
    // label's own layout.
    line = metrics.boundingRect(unbounded, flags, QStringLiteral("X")).height();
    room = label->contentsRect();
  } else if (const auto* button = qobject_cast<QPushButton*>(&widget)) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.rect = button->rect();
    room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    needed = QRect(0, 0, metrics.horizontalAdvance(button->text()), line);
  } else if (const auto* frame = dynamic_cast<toolkit::qt::FrameWidget*>(&widget)) {
    // The caption sits on the top edge, as far in from the right edge as from the left.
    const QRect caption = frame->CaptionRect();
    // The room is narrowed by the caption's left inset on both sides, matching the comment above.
    room = QRect(0, 0, frame->width() - 2 * caption.left(), caption.height());
    needed = QRect(0, 0, metrics.horizontalAdvance(frame->caption()), line);
  } else {
    throw std::logic_error(std::string(control) + " shows no text");
  }
  // Bold drawn twice is drawn one unit apart.
  return {device(needed.width() + BoldExtra(widget.font())), device(needed.height()),
          ToDevice(room.width(), scale), ToDevice(room.height(), scale), device(line)};
}

// Throws when the control is not a picture box. Returns 0 when the control holds no QtPicture.
// Otherwise it returns the cache key of the pixmap drawn at the box's ratio, so two boxes with
// equal keys paint from one pixmap.
std::uint64_t QtDriver::PictureShown(toolkit::Form& form, std::string_view control) {
  const QWidget& box = Widget(form, control);
  if (!dynamic_cast<const toolkit::qt::PictureBoxWidget*>(&box)) {
    throw std::logic_error(std::string(control) + " is not a picture box");
  }
  const auto* picture =
      dynamic_cast<const toolkit::qt::QtPicture*>(form.control(control).Picture().get());
  // The pixmap that the box paints from on its screen.
  return picture
             ? static_cast<std::uint64_t>(picture->PixmapFor(box.devicePixelRatioF()).cacheKey())
             : 0;
}

// Counts every live widget, child controls included, not only top-level windows.
int QtDriver::LiveWindows() {
  return static_cast<int>(QApplication::allWidgets().size());
}

// Titles are sorted, so the result does not depend on the order windows were created.
std::vector<std::string> QtDriver::WindowsShown() {
  std::vector<std::string> titles;
  for (const QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible()) titles.push_back(widget->windowTitle().toStdString());
  }
  std::sort(titles.begin(), titles.end());
  return titles;
}

// The grab is at the client's device pixel ratio, so Geometry's device rectangle indexes it
// directly.
Image QtDriver::Grab(toolkit::Form& form, std::string_view control) {
  const PixelRect at = Geometry(form, control);
  // Painted for the screen's density: device pixels, as Geometry counts them.
  const QImage window = Client(form).grab().toImage();
  return ToImage(window, QRect(at.left, at.top, at.width, at.height));
}

Image QtDriver::Grab(toolkit::Form& form) {
  const QImage window = Client(form).grab().toImage();
  return ToImage(window, window.rect());
}

std::unique_ptr<ThemeInUse> QtDriver::UseTheme(Theme theme) {
  switch (theme) {
    case Theme::Dark:
      return std::make_unique<QtThemeInUse>(DarkPalette());
    case Theme::HighContrast:
      return std::make_unique<QtThemeInUse>(HighContrastPalette());
    case Theme::Light:
      break;
  }
  // Light, and any value not listed in the switch, use the style's standard palette.
  return std::make_unique<QtThemeInUse>(QApplication::style()->standardPalette());
}

std::unique_ptr<DensityInUse> QtDriver::UseDensity(double factor) {
  return std::make_unique<QtDensityInUse>(factor);
}

// The Dark and Light roles of the client's palette, in that order, which is how etched lines are
// checked.
EtchShades QtDriver::Shades(toolkit::Form& form) {
  const QPalette& palette = Client(form).palette();
  return {ToColour(palette.color(QPalette::Dark)), ToColour(palette.color(QPalette::Light))};
}

// A frameless window draws its own title bar, so its Minimise button is clicked as a user would
// click it. Otherwise the window is minimised directly.
void QtDriver::Minimise(toolkit::Form& form) {
  if (QAbstractButton* minimise = OwnTitleBarButton(TopLevel(form), "Minimise")) {
    QTest::mouseClick(minimise, Qt::LeftButton);
  } else {
    TopLevel(form).showMinimized();
  }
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
  if (QAbstractButton* close = OwnTitleBarButton(TopLevel(form), "Close")) {
    QTest::mouseClick(close, Qt::LeftButton);
  } else {
    TopLevel(form).close();
  }
}

// The first three fields come from the window flags; the close box needs the system menu hint as
// well. The fourth is true when the minimum and maximum sizes differ. The fifth is true when the
// window has a parent widget or a transient parent window. On frameless windows, the three box
// fields are replaced by which title-bar buttons are shown.
Frame QtDriver::WindowFrame(toolkit::Form& form) {
  const QWidget& top = TopLevel(form);
  const Qt::WindowFlags flags = top.windowFlags();
  const QWindow* handle = top.windowHandle();
  Frame frame{flags.testFlag(Qt::WindowMinimizeButtonHint),
              flags.testFlag(Qt::WindowMaximizeButtonHint),
              flags.testFlag(Qt::WindowCloseButtonHint) && flags.testFlag(Qt::WindowSystemMenuHint),
              top.minimumSize() != top.maximumSize(),
              top.parentWidget() != nullptr || (handle && handle->transientParent() != nullptr)};
  if (flags.testFlag(Qt::FramelessWindowHint)) {
    // Nothing of the system's frame: what the window's own title bar offers.
    const std::vector<std::string> offered = OwnTitleBarButtons(top);
    const auto offers = [&offered](const char* name) {
      return std::find(offered.begin(), offered.end(), name) != offered.end();
    };
    frame.minimiseBox = offers("Minimise");
    frame.maximiseBox = offers("Maximise");
    frame.closeBox = offers("Close");
  }
  return frame;
}

std::vector<std::string> QtDriver::OwnTitleBarButtons(const QWidget& window) {
  std::vector<std::string> names;
  if (!window.windowFlags().testFlag(Qt::FramelessWindowHint)) return names;
  // By their type: qobject_cast does not tell them from the window's own buttons.
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    // Hidden buttons are skipped, and each button is named by its accessible name.
    if (dynamic_cast<const toolkit::qt::TitleBarButton*>(button) && !button->isHidden()) {
      names.push_back(button->accessibleName().toStdString());
    }
  }
  return names;
}

QAbstractButton* QtDriver::OwnTitleBarButton(const QWidget& window, std::string_view name) {
  if (!window.windowFlags().testFlag(Qt::FramelessWindowHint)) return nullptr;
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (dynamic_cast<toolkit::qt::TitleBarButton*>(button) && !button->isHidden() &&
        button->accessibleName() == ToQString(name)) {
      return button;
    }
  }
  return nullptr;
}

// A window takes input when it is enabled and no other widget is the active modal one.
bool QtDriver::TakesInput(toolkit::Form& form) {
  const QWidget& top = TopLevel(form);
  const QWidget* modal = QApplication::activeModalWidget();
  return top.isEnabled() && (!modal || modal == &top);
}

void QtDriver::QueueClick(toolkit::Form& form, std::string_view control) {
  if (!form.IsLoaded()) return;
  auto* button = qobject_cast<QAbstractButton*>(&Widget(form, control));
  if (!button) throw std::logic_error(std::string(control) + " is no button");
  // The queued call runs the click on a later turn of the event loop, after the caller returns. An
  // unloaded form queues nothing.
  QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
}

std::optional<ErrorReport> QtDriver::ErrorReportShown() {
  // Only a QMessageBox that is the active modal widget counts as a report.
  const auto* box = qobject_cast<const QMessageBox*>(QApplication::activeModalWidget());
  if (!box) return std::nullopt;
  return ErrorReport{box->windowTitle().toStdString(), box->text().toStdString()};
}

void QtDriver::AcceptErrorReport() {
  // Does nothing when no message box is the active modal widget.
  if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
}

}  // namespace behaviour
