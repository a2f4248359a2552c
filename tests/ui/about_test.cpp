// The About window: one at a time, built anew after each close with its texts from the
// program's identity, closed alike by OK, Enter, Esc, Space and the close box, its frame,
// layout, colours and drawn separators, and the main window playing on beside it.
#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPoint>
#include <QWindow>
#include <array>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/ui/main_window_fixture.h"
#include "ui/frmAbout.h"

namespace uitest {
namespace {

const std::string kDescription = "Idea from Plumtwist, quickly done as an example.";
const std::string kDisclaimer =
    "Warning: May cause some side effects such as runny nose, anxiety, loss of bladder control, "
    "siezures, cancer, and in some rare cases, acute Inflammatory Demyelinating "
    "Polyradiculoneuropathy or death.";
constexpr std::array<const char*, 4> kLabels{"lblTitle", "lblVersion", "lblDescription",
                                             "lblDisclaimer"};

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

class AboutTest : public MainWindowTest {
 protected:
  // A click on the main window's About; the About window object it shows.
  ui::frmAbout& OpenAbout() {
    driver_.Click(window_, "cmdAbout");
    if (!window_.about()) throw std::logic_error("About made no About window");
    return *window_.about();
  }

  void ExpectDefinedTexts(ui::frmAbout& about) {
    EXPECT_TRUE(driver_.WindowShown(about));
    EXPECT_EQ(driver_.Title(about), "About Zarnel Slots");
    EXPECT_EQ(driver_.Text(about, "lblTitle"), "Zarnel Slots");
    EXPECT_EQ(driver_.Text(about, "lblVersion"), "Version 1.0.0");
    EXPECT_EQ(driver_.Text(about, "lblDescription"), kDescription);
    EXPECT_EQ(driver_.Text(about, "lblDisclaimer"), kDisclaimer);
    EXPECT_EQ(driver_.Text(about, "cmdOK"), "OK");
  }

  // Closed and unloaded, the object kept for the next About; the main window plays on, and
  // nothing of the closing reached it.
  void ExpectClosedAlone(ui::frmAbout& about) {
    EXPECT_FALSE(about.IsLoaded());
    EXPECT_EQ(window_.about(), &about);
    EXPECT_EQ(AboutWidgets(/*onScreen=*/true), 0);
    EXPECT_TRUE(driver_.WindowShown(window_));
    EXPECT_FALSE(toolkit_.ended());
    EXPECT_EQ(window_.state().intTokens, 50);
    EXPECT_EQ(Balance(), "You have 50 tokens remaining");
  }
};

TEST_F(AboutTest, ASecondAboutShowsTheOpenWindowWithoutLoadingItAgain) {
  ui::frmAbout& about = OpenAbout();
  QWidget* const shown = &QtDriver::TopLevel(about);
  // Load would write these back.
  about.window().SetCaption("Changed since load");
  about.control("lblVersion").SetCaption("changed");
  about.control("lblTitle").SetCaption("changed too");

  ui::frmAbout& again = OpenAbout();
  EXPECT_EQ(&again, &about);
  EXPECT_EQ(&QtDriver::TopLevel(again), shown);
  EXPECT_TRUE(driver_.WindowShown(again));
  EXPECT_EQ(driver_.Title(again), "Changed since load");
  EXPECT_EQ(driver_.Text(again, "lblVersion"), "changed");
  EXPECT_EQ(driver_.Text(again, "lblTitle"), "changed too");
  EXPECT_EQ(AboutWidgets(/*onScreen=*/false), 1);
}

TEST_F(AboutTest, AboutAfterOKLoadsTheWindowAnewAndNoPlaceholderIsEverShown) {
  const ScreenWatch watch;
  ui::frmAbout& about = OpenAbout();
  ExpectDefinedTexts(about);
  about.window().SetCaption("Changed since load");
  about.control("lblVersion").SetCaption("changed");
  about.control("lblTitle").SetCaption("changed too");

  driver_.Click(about, "cmdOK");
  ExpectClosedAlone(about);

  ui::frmAbout& again = OpenAbout();
  EXPECT_EQ(&again, &about);
  ExpectDefinedTexts(again);
  EXPECT_EQ(AboutWidgets(/*onScreen=*/true), 1);

  EXPECT_EQ(watch.shows(), 2);
  EXPECT_TRUE(watch.seen().contains("About Zarnel Slots"));
  EXPECT_TRUE(watch.seen().contains("Version 1.0.0"));
  EXPECT_FALSE(watch.seen().contains("About Zarnel Slots v2"));
  EXPECT_FALSE(watch.seen().contains("v2.0.0"));
}

struct CloseWay {
  const char* name;
  std::function<void(Driver&, ui::frmAbout&)> close;
};

// Every way out does what OK does, and only that.
TEST_F(AboutTest, EnterEscSpaceAndTheCloseBoxCloseTheWindowAsOKDoes) {
  const CloseWay ways[] = {
      {"click on OK", [](Driver& d, ui::frmAbout& about) { d.Click(about, "cmdOK"); }},
      {"Enter", [](Driver& d, ui::frmAbout& about) { d.Press(about, Key::Enter); }},
      {"Esc", [](Driver& d, ui::frmAbout& about) { d.Press(about, Key::Escape); }},
      {"Space on OK", [](Driver& d, ui::frmAbout& about) { d.Press(about, Key::Space); }},
      {"close box", [](Driver& d, ui::frmAbout& about) { d.CloseBox(about); }},
  };
  Draw({1, 2, 3, 4});  // a key that went on to the main window would pull
  for (const CloseWay& way : ways) {
    SCOPED_TRACE(way.name);
    ui::frmAbout& about = OpenAbout();
    ASSERT_EQ(driver_.Focused(about), "cmdOK");
    way.close(driver_, about);
    ExpectClosedAlone(about);
    EXPECT_EQ(random_.remaining(), 4u);
  }
}

TEST_F(AboutTest, OKHoldsTheFocusWheneverTheWindowIsActive) {
  ui::frmAbout& about = OpenAbout();
  EXPECT_EQ(driver_.Focused(about), "cmdOK");
  driver_.Press(about, Key::Tab);
  EXPECT_EQ(driver_.Focused(about), "cmdOK");
  for (const char* label : kLabels) {
    SCOPED_TRACE(label);
    driver_.Click(about, label);
    EXPECT_EQ(driver_.Focused(about), "cmdOK");
  }
  // Away to the main window, where the clicked About kept the focus, and back.
  EXPECT_EQ(driver_.Focused(window_), "cmdAbout");
  EXPECT_EQ(driver_.Focused(about), "cmdOK");
  // Neither Tab nor a click on a label closed it or ran anything.
  ExpectDefinedTexts(about);

  driver_.Press(about, Key::Escape);
  ASSERT_FALSE(about.IsLoaded());
  EXPECT_EQ(driver_.Focused(OpenAbout()), "cmdOK");
}

struct IdentityCase {
  const char* name;
  ui::ProgramIdentity identity;
  const char* caption;
  const char* version;
};

// Plain decimal: each zero one digit, a leading "-" for a negative number, no widening.
TEST(AboutIdentityTest, CaptionVersionAndTitleLinesComeFromTheIdentity) {
  const IdentityCase cases[] = {
      {"built", {"Zarnel Slots", 1, 0, 0}, "About Zarnel Slots", "Version 1.0.0"},
      {"negative", {"Zarnel Slots", -1, 2, 30}, "About Zarnel Slots", "Version -1.2.30"},
      {"multi-digit", {"Zarnel Slots", 12, 345, 6789}, "About Zarnel Slots", "Version 12.345.6789"},
      {"extremes",
       {"Zarnel Slots", -32768, 32767, 0},
       "About Zarnel Slots",
       "Version -32768.32767.0"},
      {"empty title", {"", 1, 0, 0}, "About ", "Version 1.0.0"},
  };
  toolkit::qt::QtToolkit toolkit;
  QtDriver driver;
  for (const IdentityCase& c : cases) {
    SCOPED_TRACE(c.name);
    ui::frmAbout about(toolkit, c.identity);
    about.Show();
    EXPECT_EQ(driver.Title(about), c.caption);
    EXPECT_EQ(driver.Text(about, "lblVersion"), c.version);
    EXPECT_EQ(driver.Text(about, "lblTitle"), c.identity.strTitle);
  }
}

int Pixels(int twips) {
  return (twips + 7) / 15;
}

struct ControlRow {
  const char* name;
  int left, top, width, height;  // twips
};

constexpr ControlRow kLayout[] = {
    {"lblTitle", 210, 120, 3885, 240},       {"lblVersion", 210, 480, 3885, 225},
    {"lblDescription", 210, 840, 3885, 210}, {"lblDisclaimer", 240, 1320, 3870, 825},
    {"cmdOK", 120, 2400, 4105, 345},
};

TEST_F(AboutTest, OpensAsAFixedDialogAtItsOwnPlaceEveryTime) {
  ui::frmAbout& about = OpenAbout();
  QWidget& top = QtDriver::TopLevel(about);
  EXPECT_TRUE(top.isWindow());
  EXPECT_EQ(driver_.ClientArea(about), (PixelRect{156, 129, 289, 191}));
  const Qt::WindowFlags flags = top.windowFlags();
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(top.minimumSize(), top.maximumSize());
  top.resize(400, 300);
  EXPECT_EQ(top.size(), QSize(289, 191)) << "the window could be resized";

  for (const ControlRow& row : kLayout) {
    SCOPED_TRACE(row.name);
    QWidget& widget = QtDriver::Widget(about, row.name);
    EXPECT_EQ(widget.parentWidget(), &top);
    EXPECT_EQ(
        driver_.Geometry(about, row.name),
        (PixelRect{Pixels(row.left), Pixels(row.top), Pixels(row.width), Pixels(row.height)}));
    EXPECT_EQ(widget.font().family(), "MS Sans Serif");
    EXPECT_EQ(widget.font().pointSizeF(), 8.25);
    EXPECT_EQ(widget.font().weight(), QFont::Normal);
    EXPECT_EQ(widget.focusPolicy() != Qt::NoFocus, std::string(row.name) == "cmdOK");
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
TEST_F(AboutTest, ThreeLabelsAreBlackAndTheVersionFollowsTheSystemsTextColour) {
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

enum class Shade { Background, Gray, White };

struct SurfaceRow {
  int y;
  Shade line;  // what the line in this row draws
  int from;    // first pixel of the line; it ends before x 280 (4200 twips)
};

// Two etched separators read back from a rendering: a gray row with two white rows below it,
// and plain background above, below and either side of them; in the lower pair the white
// starts a pixel right of the gray.
TEST_F(AboutTest, TheSeparatorsLieAtTheirRowsInGrayAndWhite) {
  ui::frmAbout& about = OpenAbout();
  QWidget& top = QtDriver::TopLevel(about);
  const QImage surface = top.grab().toImage();
  ASSERT_EQ(surface.size(), QSize(289, 191));
  const QColor background = top.palette().color(QPalette::Window);
  const QColor gray(128, 128, 128), white(255, 255, 255);
  ASSERT_NE(background, gray);
  ASSERT_NE(background, white);

  const SurfaceRow rows[] = {
      {73, Shade::Background, 0},  {74, Shade::Gray, 16},      {75, Shade::White, 16},
      {76, Shade::White, 16},      {77, Shade::Background, 0}, {146, Shade::Background, 0},
      {147, Shade::Gray, 6},       {148, Shade::White, 7},     {149, Shade::White, 7},
      {150, Shade::Background, 0},
  };
  for (const SurfaceRow& row : rows) {
    std::vector<std::string> wrong;
    for (int x = 0; x < surface.width(); ++x) {
      const bool onLine = row.line != Shade::Background && x >= row.from && x < 280;
      const QColor expected = !onLine ? background : row.line == Shade::Gray ? gray : white;
      const QColor seen = surface.pixelColor(x, row.y);
      if (seen != expected) wrong.push_back(std::to_string(x) + ":" + seen.name().toStdString());
    }
    EXPECT_TRUE(wrong.empty()) << "row " << row.y << ", " << wrong.size() << " pixels off, first "
                               << (wrong.empty() ? "" : wrong.front());
  }
}

TEST_F(AboutTest, TheMainWindowPlaysOnBesideTheOpenAboutWindow) {
  ui::frmAbout& about = OpenAbout();
  // Nobody's child and no transient of the main window: not kept above it, not minimised
  // with it.
  QWidget& top = QtDriver::TopLevel(about);
  EXPECT_EQ(top.parentWidget(), nullptr);
  ASSERT_NE(top.windowHandle(), nullptr);
  EXPECT_EQ(top.windowHandle()->transientParent(), nullptr);

  Draw({2, 2, 2, 1});
  driver_.Click(window_, "cmdPull");
  EXPECT_EQ(driver_.Text(window_, "lblThisTurn"), "You won 10 tokens!");
  EXPECT_EQ(Balance(), "You have 55 tokens remaining");
  EXPECT_NE(driver_.PictureShown(window_, "imgFirst"), 0u);

  // The keyboard too, with the focus back in the main window.
  Draw({1, 2, 3, 4});
  ASSERT_EQ(driver_.Focused(window_), "cmdPull");
  driver_.Press(window_, Key::Space);
  EXPECT_EQ(Balance(), "You have 50 tokens remaining");

  window_.state().intTokens = 5;
  Draw({1, 2, 3, 4});
  driver_.Click(window_, "cmdPull");
  ASSERT_TRUE(NewGameOffered());
  EXPECT_EQ(Balance(), "You have 0 tokens remaining");
  driver_.Click(window_, "cmdNewGame");
  EXPECT_TRUE(PullOffered());
  EXPECT_EQ(Balance(), "You have 50 tokens remaining");
  EXPECT_EQ(random_.remaining(), 0u);

  driver_.Minimise(window_);
  EXPECT_FALSE(driver_.Minimised(about));
  driver_.Restore(window_);

  // The About window saw none of it.
  ExpectDefinedTexts(about);
  EXPECT_EQ(driver_.Focused(about), "cmdOK");
}

}  // namespace
}  // namespace uitest
