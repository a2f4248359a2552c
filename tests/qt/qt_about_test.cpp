// The About window on Qt: its widgets, fonts and colours, and what reaches the
// screen while it is built. The behaviour common to both backends is in tests/behaviour.
#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPoint>
#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/behaviour/main_window_fixture.h"
#include "tests/qt/qt_driver.h"
#include "ui/frmAbout.h"

namespace behaviour {
namespace {

// Top-level widgets of the About window; `onScreen`: only those that are shown.
int AboutWidgets(bool onScreen) {
  int count = 0;
  for (const QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "frmAbout" && (!onScreen || widget->isVisible())) ++count;
  }
  return count;
}

// Every title and label text of the About window at the moments the user could see it: when
// it shows, when it paints and when its title changes while shown.
class ScreenWatch final : public QObject {
 public:
  ScreenWatch() { qApp->installEventFilter(this); }
  ~ScreenWatch() override { qApp->removeEventFilter(this); }
  ScreenWatch(const ScreenWatch&) = delete;
  ScreenWatch& operator=(const ScreenWatch&) = delete;

  const std::set<std::string>& seen() const { return seen_; }
  int shows() const { return shows_; }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Paint && type != QEvent::WindowTitleChange) {
      return false;
    }
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || widget->window()->objectName() != "frmAbout") return false;
    QWidget* top = widget->window();
    if (type == QEvent::Show && widget == top) ++shows_;
    if (type == QEvent::WindowTitleChange && !top->isVisible()) return false;
    seen_.insert(top->windowTitle().toStdString());
    for (const QLabel* label : top->findChildren<QLabel*>()) {
      seen_.insert(label->text().toStdString());
    }
    return false;
  }

 private:
  std::set<std::string> seen_;
  int shows_ = 0;
};

using QtAboutTest = MainWindowTest;

TEST_F(QtAboutTest, ASecondAboutShowsTheSameWidgets) {
  ui::frmAbout& about = OpenAbout();
  QWidget* const shown = &QtDriver::TopLevel(about);

  ui::frmAbout& again = OpenAbout();
  EXPECT_EQ(&QtDriver::TopLevel(again), shown);
  EXPECT_EQ(AboutWidgets(/*onScreen=*/false), 1);
}

TEST_F(QtAboutTest, NoPlaceholderIsEverOnTheScreen) {
  const ScreenWatch watch;
  ui::frmAbout& about = OpenAbout();
  about.window().SetCaption("Changed since load");
  about.control("lblVersion").SetCaption("changed");
  driver_.Click(about, "cmdOK");
  ASSERT_FALSE(about.IsLoaded());
  OpenAbout();
  EXPECT_EQ(AboutWidgets(/*onScreen=*/true), 1);

  EXPECT_EQ(watch.shows(), 2);
  EXPECT_TRUE(watch.seen().contains("About Zarnel Slots"));
  EXPECT_TRUE(watch.seen().contains("Version 1.0.0"));
  EXPECT_FALSE(watch.seen().contains("About Zarnel Slots v2"));
  EXPECT_FALSE(watch.seen().contains("v2.0.0"));
}

constexpr const char* kControls[] = {"lblTitle", "lblVersion", "lblDescription", "lblDisclaimer",
                                     "cmdOK"};

TEST_F(QtAboutTest, IsAFixedDialogWithTheWindowFontAndOnlyOKTakesTheFocus) {
  ui::frmAbout& about = OpenAbout();
  QWidget& top = QtDriver::TopLevel(about);
  EXPECT_TRUE(top.isWindow());
  EXPECT_EQ(driver_.ClientArea(about), (PixelRect{156, 129, 289, 191}));
  top.resize(400, 300);
  EXPECT_EQ(top.size(), QSize(289, 191)) << "the window could be resized";

  for (const char* name : kControls) {
    SCOPED_TRACE(name);
    QWidget& widget = QtDriver::Widget(about, name);
    EXPECT_EQ(widget.parentWidget(), &top);
    EXPECT_EQ(widget.font().family(), "MS Sans Serif");
    EXPECT_EQ(widget.font().pointSizeF(), 8.25);
    EXPECT_EQ(widget.font().weight(), QFont::Normal);
    EXPECT_EQ(widget.focusPolicy() != Qt::NoFocus, std::string(name) == "cmdOK");
  }

  // Where the user leaves it does not count: the next opening is at its own place again.
  top.move(300, 250);
  ASSERT_EQ(top.pos(), QPoint(300, 250));
  driver_.Click(about, "cmdOK");
  ASSERT_FALSE(about.IsLoaded());
  EXPECT_EQ(driver_.ClientArea(OpenAbout()), (PixelRect{156, 129, 289, 191}));
}

// Restores the application's palette when it goes.
class SystemPalette {
 public:
  SystemPalette() : saved_(QApplication::palette()) {}
  ~SystemPalette() { QApplication::setPalette(saved_); }
  SystemPalette(const SystemPalette&) = delete;
  SystemPalette& operator=(const SystemPalette&) = delete;

 private:
  QPalette saved_;
};

// Black is set on three labels; the version line keeps the system's text colour, whatever
// that is.
TEST_F(QtAboutTest, ThreeLabelsAreBlackAndTheVersionFollowsTheSystemsTextColour) {
  ui::frmAbout& about = OpenAbout();
  const SystemPalette restore;
  QPalette blue = QApplication::palette();
  blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
  QApplication::setPalette(blue);
  QCoreApplication::processEvents();  // the widgets hear of it by event

  const QColor black(0, 0, 0);
  for (const char* label : {"lblTitle", "lblDescription", "lblDisclaimer"}) {
    EXPECT_EQ(QtDriver::Widget(about, label).palette().color(QPalette::WindowText), black) << label;
  }
  EXPECT_EQ(QtDriver::Widget(about, "lblVersion").palette().color(QPalette::WindowText),
            QColor(0, 0, 255));
}

}  // namespace
}  // namespace behaviour
