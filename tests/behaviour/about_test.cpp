// The About window: one at a time, built anew after each close with its texts from the
// program's identity, closed alike by OK, Enter, Esc, Space and the close box, its frame and place,
// layout and drawn separators, and the main window playing on beside it.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "tests/behaviour/main_window_fixture.h"
#include "ui/frmAbout.h"

namespace behaviour {
namespace {

const std::string kDescription = "Idea from Plumtwist, quickly done as an example.";
const std::string kDisclaimer =
    "Warning: May cause some side effects such as runny nose, anxiety, loss of bladder control, "
    "siezures, cancer, and in some rare cases, acute Inflammatory Demyelinating "
    "Polyradiculoneuropathy or death.";
constexpr std::array<const char*, 4> kLabels{"lblTitle", "lblVersion", "lblDescription",
                                             "lblDisclaimer"};
const std::vector<std::string> kMainAlone{"Zarnel Slots v2"};
const std::vector<std::string> kBoth{"About Zarnel Slots", "Zarnel Slots v2"};

class AboutTest : public MainWindowTest {
 protected:
  void ExpectDefinedTexts(ui::frmAbout& about) {
    EXPECT_TRUE(driver_.WindowShown(about));
    EXPECT_EQ(driver_.Title(about), "About Zarnel Slots");
    EXPECT_EQ(driver_.Text(about, "lblTitle"), "Zarnel Slots");
    EXPECT_EQ(driver_.Text(about, "lblVersion"), "Version 1.0.0");
    EXPECT_EQ(driver_.Text(about, "lblDescription"), kDescription);
    EXPECT_EQ(driver_.Text(about, "lblDisclaimer"), kDisclaimer);
    EXPECT_EQ(driver_.Text(about, "cmdOK"), "OK");
  }

  // Closed and unloaded, the object kept for the next About; the main window plays on, has
  // the focus back on the button that last had it, and nothing of the closing reached it.
  void ExpectClosedAlone(ui::frmAbout& about) {
    EXPECT_FALSE(about.IsLoaded());
    EXPECT_EQ(window_.about(), &about);
    EXPECT_EQ(driver_.WindowsShown(), kMainAlone);
    EXPECT_FALSE(driver_.ProgramEnded());
    EXPECT_EQ(StateOf(window_).intTokens, 50);
    EXPECT_EQ(Balance(), "You have 50 tokens remaining");
    EXPECT_EQ(driver_.Focused(window_), "cmdAbout");
  }

  // Marks that a second load would write over.
  void MarkWindow(ui::frmAbout& about) {
    about.window().SetCaption("Changed since load");
    about.control("lblVersion").SetCaption("changed");
    about.control("lblTitle").SetCaption("changed too");
  }
};

TEST_F(AboutTest, ASecondAboutShowsTheOpenWindowWithoutLoadingItAgain) {
  ui::frmAbout& about = OpenAbout();
  MarkWindow(about);

  ui::frmAbout& again = OpenAbout();
  EXPECT_EQ(&again, &about);
  EXPECT_TRUE(driver_.WindowShown(again));
  EXPECT_EQ(driver_.Title(again), "Changed since load");
  EXPECT_EQ(driver_.Text(again, "lblVersion"), "changed");
  EXPECT_EQ(driver_.Text(again, "lblTitle"), "changed too");
  EXPECT_EQ(driver_.WindowsShown(),
            (std::vector<std::string>{"Changed since load", "Zarnel Slots v2"}));
}

// About clicked while the About window is minimised brings it back, not only to the front of
// the task bar.
TEST_F(AboutTest, ASecondAboutRestoresAMinimisedAboutWindow) {
  ui::frmAbout& about = OpenAbout();
  driver_.Minimise(about);
  ASSERT_TRUE(driver_.Minimised(about));
  OpenAbout();
  EXPECT_FALSE(driver_.Minimised(about));
  EXPECT_TRUE(driver_.WindowShown(about));
  EXPECT_EQ(driver_.Focused(about), "cmdOK");
}

TEST_F(AboutTest, AboutAfterOKLoadsTheWindowAnew) {
  ui::frmAbout& about = OpenAbout();
  ExpectDefinedTexts(about);
  EXPECT_EQ(driver_.WindowsShown(), kBoth);
  MarkWindow(about);

  driver_.Click(about, "cmdOK");
  ExpectClosedAlone(about);

  ui::frmAbout& again = OpenAbout();
  EXPECT_EQ(&again, &about);
  ExpectDefinedTexts(again);
  EXPECT_EQ(driver_.WindowsShown(), kBoth);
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
  driver_.Press(about, Key::ShiftTab);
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
  const std::unique_ptr<Driver> driver = MakeDriver();
  for (const IdentityCase& c : cases) {
    SCOPED_TRACE(c.name);
    ui::frmAbout about(driver->Toolkit(), c.identity);
    about.Show();
    driver->Pump();
    EXPECT_EQ(driver->Title(about), c.caption);
    EXPECT_EQ(driver->Text(about, "lblVersion"), c.version);
    EXPECT_EQ(driver->Text(about, "lblTitle"), c.identity.strTitle);
  }
}

// Where the window and its controls lie at 96 dpi, as a ruler on the screen reads them; at
// other densities, scaled.
struct Placement {
  const char* name;
  PixelRect at;
};

constexpr Placement kPlacements[] = {
    {"lblTitle", {14, 8, 259, 16}},        {"lblVersion", {14, 32, 259, 15}},
    {"lblDescription", {14, 56, 259, 14}}, {"lblDisclaimer", {16, 88, 258, 55}},
    {"cmdOK", {8, 160, 274, 23}},
};

constexpr PixelRect kClientArea{156, 129, 289, 191};

// A fixed dialog that only closes, and no child or transient of the main window: not kept
// above it, not minimised with it.
TEST_F(AboutTest, IsAFixedDialogOfItsOwn) {
  EXPECT_EQ(driver_.WindowFrame(OpenAbout()), (Frame{.closeBox = true}));
}

TEST_F(AboutTest, OpensAtItsOwnPlaceWithItsLayoutAtTheScreensScale) {
  ui::frmAbout& about = OpenAbout();
  const double scale = driver_.Scale(about);
  EXPECT_TRUE(LaidOutAt(driver_.ClientArea(about), kClientArea, scale));
  for (const Placement& placement : kPlacements) {
    EXPECT_TRUE(LaidOutAt(driver_.Geometry(about, placement.name), placement.at, scale))
        << placement.name;
  }
  driver_.Click(about, "cmdOK");
  ASSERT_FALSE(about.IsLoaded());
  EXPECT_TRUE(LaidOutAt(driver_.ClientArea(OpenAbout()), kClientArea, scale));
}

enum class Shade { Background, Gray, White };

struct SurfaceRow {
  int y;
  Shade line;  // what the line in this row draws
  int from;    // first pixel of the line; it ends before x 280 (4200 twips)
};

// The shades down one column of the surface, each run of equal pixels once.
std::vector<Shade> ShadesDown(const Image& surface, int x, int from, int to, const Colour& gray,
                              const Colour& white) {
  std::vector<Shade> runs;
  for (int y = from; y < to; ++y) {
    const Colour& pixel = surface.at(x, y);
    const Shade shade = pixel == gray    ? Shade::Gray
                        : pixel == white ? Shade::White
                                         : Shade::Background;
    if (runs.empty() || runs.back() != shade) runs.push_back(shade);
  }
  return runs;
}

// Two etched separators read back from the screen: a gray line with a white one below it,
// plain background above and below them. At 100 % row by row: a gray row with two white rows
// below it, and plain background either side of them; in the lower pair the white starts a
// pixel right of the gray.
TEST_F(AboutTest, TheSeparatorsLieAtTheirRowsInGrayAndWhite) {
  ui::frmAbout& about = OpenAbout();
  const double scale = driver_.Scale(about);
  const Image surface = driver_.Grab(about);
  ASSERT_TRUE(LaidOutAt({0, 0, surface.width, surface.height}, {0, 0, 289, 191}, scale));
  const Colour background = surface.at(2, 2);
  const Colour gray{128, 128, 128}, white{255, 255, 255};
  ASSERT_NE(background, gray);
  ASSERT_NE(background, white);

  // Down the middle, from two rows above each pair to two rows below it (96-dpi rows).
  const int x = static_cast<int>(150 * scale);
  for (const int grayRow : {74, 147}) {
    EXPECT_EQ(ShadesDown(surface, x, static_cast<int>((grayRow - 2) * scale),
                         static_cast<int>((grayRow + 5) * scale), gray, white),
              (std::vector<Shade>{Shade::Background, Shade::Gray, Shade::White, Shade::Background}))
        << "the separator at row " << grayRow;
  }
  if (scale != 1.0) return;

  const SurfaceRow rows[] = {
      {73, Shade::Background, 0},  {74, Shade::Gray, 16},      {75, Shade::White, 16},
      {76, Shade::White, 16},      {77, Shade::Background, 0}, {146, Shade::Background, 0},
      {147, Shade::Gray, 6},       {148, Shade::White, 7},     {149, Shade::White, 7},
      {150, Shade::Background, 0},
  };
  for (const SurfaceRow& row : rows) {
    std::vector<std::string> wrong;
    for (int column = 0; column < surface.width; ++column) {
      const bool onLine = row.line != Shade::Background && column >= row.from && column < 280;
      const Colour expected = !onLine ? background : row.line == Shade::Gray ? gray : white;
      if (surface.at(column, row.y) != expected) wrong.push_back(std::to_string(column));
    }
    EXPECT_TRUE(wrong.empty()) << "row " << row.y << ", " << wrong.size() << " pixels off, first x "
                               << (wrong.empty() ? "" : wrong.front());
  }
}

TEST_F(AboutTest, TheMainWindowPlaysOnBesideTheOpenAboutWindow) {
  ui::frmAbout& about = OpenAbout();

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

  StateOf(window_).intTokens = 5;
  Draw({1, 2, 3, 4});
  driver_.Click(window_, "cmdPull");
  ASSERT_TRUE(NewGameOffered());
  EXPECT_EQ(Balance(), "You have 0 tokens remaining");
  driver_.Click(window_, "cmdNewGame");
  EXPECT_TRUE(PullOffered());
  EXPECT_EQ(Balance(), "You have 50 tokens remaining");
  EXPECT_EQ(random_.remaining(), 0u);

  // Not tied to the main window: it stays up while that one is minimised.
  driver_.Minimise(window_);
  EXPECT_FALSE(driver_.Minimised(about));
  EXPECT_TRUE(driver_.WindowShown(about));
  driver_.Restore(window_);

  // The About window saw none of it.
  ExpectDefinedTexts(about);
  EXPECT_EQ(driver_.Focused(about), "cmdOK");
}

}  // namespace
}  // namespace behaviour
