// Long use leaves nothing behind: a thousand About windows opened and closed and a thousand
// games played out, inside the event loop as the program runs them. After every cycle the
// widgets alive and the references to the pictures are back where they were; when the
// program ends, LeakSanitizer (the sanitizer build) finds nothing lost.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>
#include <iostream>
#include <string>

#include "tests/behaviour/main_window_fixture.h"
#include "tests/qt/qt_driver.h"

namespace behaviour {
namespace {

class LeakTest : public MainWindowTest {
 protected:
  // Runs `step` from inside the toolkit's event loop, once per turn of the loop, so that what
  // a step unloads is deleted before the next, until it returns false; then Exit ends it all.
  void RunInLoop(const std::function<bool()>& step) {
    EXPECT_EQ(driver_.RunLoop([&] {
      if (!HasFailure() && step()) return true;
      driver_.Click(window_, "cmdExit");
      return false;
    }),
              0);
  }

  static int LiveWidgets() { return static_cast<int>(QApplication::allWidgets().size()); }
};

TEST_F(LeakTest, AThousandAboutWindowsComeAndGoWithoutATrace) {
  const int widgets = LiveWidgets();
  QPointer<QWidget> closed;
  int cycle = 0;
  RunInLoop([&] {
    // The window closed in the last cycle has been deleted with all its widgets.
    EXPECT_TRUE(closed.isNull()) << "cycle " << cycle;
    EXPECT_EQ(LiveWidgets(), widgets) << "cycle " << cycle;
    if (cycle == 1000) return false;

    driver_.Click(window_, "cmdAbout");
    ui::frmAbout& about = *window_.about();
    EXPECT_EQ(driver_.Title(about), "About Zarnel Slots") << "cycle " << cycle;
    closed = &QtDriver::TopLevel(about);
    switch (cycle % 5) {  // every way out of the window in turn
      case 0:
        driver_.Click(about, "cmdOK");
        break;
      case 1:
        driver_.Press(about, Key::Enter);
        break;
      case 2:
        driver_.Press(about, Key::Escape);
        break;
      case 3:
        driver_.Press(about, Key::Space);
        break;
      default:
        driver_.CloseBox(about);
        break;
    }
    EXPECT_FALSE(about.IsLoaded()) << "cycle " << cycle;
    ++cycle;
    return true;
  });
  EXPECT_EQ(cycle, 1000);
}

TEST_F(LeakTest, AThousandGamesLeaveOnlyTheHoldersHoldingThePictures) {
  const int widgets = LiveWidgets();
  std::array<toolkit::PictureRef, 4> pictures;
  for (std::size_t i = 0; i < 4; ++i) pictures[i] = window_.control(kHolders[i]).Picture();
  // References beyond the holders' own and the ones taken here.
  const auto lent = [&pictures] {
    long count = 0;
    for (const toolkit::PictureRef& picture : pictures) count += picture.use_count() - 2;
    return count;
  };

  // Mostly losses, so that games end, with a win of either kind now and then to vary them.
  constexpr std::array<std::array<int, 4>, 7> kPulls{{{1, 2, 3, 4},
                                                      {2, 3, 2, 3},
                                                      {4, 4, 1, 1},
                                                      {3, 1, 2, 2},
                                                      {2, 2, 2, 4},
                                                      {1, 3, 4, 2},
                                                      {3, 3, 3, 3}}};
  int games = 0;
  long pulls = 0;
  RunInLoop([&] {
    if (PullOffered()) {
      const auto& reels = kPulls[static_cast<std::size_t>(pulls++ % 11 % 7)];
      Draw({reels[0], reels[1], reels[2], reels[3]});
      driver_.Click(window_, "cmdPull");
      EXPECT_EQ(lent(), 4) << "the four reel boxes share the holders' pictures, pull " << pulls;
      return true;
    }
    driver_.Click(window_, "cmdNewGame");
    ++games;
    EXPECT_EQ(lent(), 0) << "game " << games;
    EXPECT_EQ(LiveWidgets(), widgets) << "game " << games;
    return games < 1000;
  });
  EXPECT_EQ(games, 1000);
  std::cout << pulls << " pulls in " << games << " games\n";
}

}  // namespace
}  // namespace behaviour
